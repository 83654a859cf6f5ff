/*
 * Creates a QTabWidget named SSTab1 on the window at the given twip rectangle, adds one captioned
 * page, puts the colour-and-glyph tile Image1 in its corner and returns the page for the caller's
 * controls.
 */
#include "team/shell/ui/SingleTabPage.h"

#include <QTabWidget>

#include "platform/ui/Twips.h"

namespace team {

QWidget* SingleTabPage(QWidget* window, const QString& caption, common::Twips at, const QColor& colour,
                       const QString& glyph) {
  auto* tabs = common::Named(new QTabWidget(window), QStringLiteral("SSTab1"));
  tabs->setGeometry(platform::TwipsRect(at.left, at.top, at.width, at.height));
  auto* page = new QWidget(tabs);
  tabs->addTab(page, caption);
  common::Picture(page, QStringLiteral("Image1"), {240, 240, 900, 900}, common::IconTile(colour, glyph, 60));
  return page;
}

}  // namespace team
