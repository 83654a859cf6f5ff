/*
 * Encodes the text into RTF bytes one UTF-16 unit at a time, after a fixed header that declares
 * code page 936 and a single CJK font.
 */
#include "views/RtfWriter.h"

namespace views {

QByteArray RtfDocument(const QString& text) {
  QByteArray out =
      "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 Noto Sans CJK "
      "SC;}}\r\n\\pard\\f0\\fs20 ";
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text.at(i).unicode();
    if (unit == u'\r' || unit == u'\n') {
      // A CR directly followed by LF is consumed as one break, so CR LF gives one paragraph, not
      // two.
      if (unit == u'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
      out += "\\par\r\n";
    } else if (unit == u'\t') {
      out += "\\tab ";
    } else if (unit == u'\\' || unit == u'{' || unit == u'}') {
      out += '\\';
      out += char(unit);
    } else if (unit < 0x20 || unit == 0x7f) {
      continue;
    } else if (unit < 0x80) {
      out += char(unit);
    } else {
      // Signed 16-bit, as RTF readers expect; the '?' is what a reader without Unicode shows.
      out += "\\u" + QByteArray::number(int(int16_t(unit))) + '?';
    }
  }
  out += "}\r\n";
  return out;
}

}  // namespace views
