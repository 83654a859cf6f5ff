#pragma once
// The look the shell's small windows share: one tab "SSTab1" holding one page, with the window's
// picture (a painted tile, "Image1") in the page's top-left corner.
#include <QColor>
#include <QString>

#include "common/ui/Controls.h"

class QTabWidget;
class QWidget;

namespace team {

// The tab at `at` (twips) with its one page captioned `caption`; returns the page.
QWidget* SingleTabPage(QWidget* window, const QString& caption, common::Twips at, const QColor& colour,
                       const QString& glyph);

}  // namespace team
