#pragma once
// A plain text as a rich-text (RTF) document, in ASCII only: every character beyond ASCII as a
// UTF-16 escape (\uN?), the RTF specials \ { } escaped, so no text can carry control words of its
// own. Line breaks (CR LF, LF or CR) become paragraphs; other control characters but TAB are dropped.
#include <QByteArray>
#include <QString>

namespace views {

QByteArray RtfDocument(const QString& text);

}  // namespace views
