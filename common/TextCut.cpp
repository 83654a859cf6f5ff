#include "common/TextCut.h"

#include <QTextBoundaryFinder>

namespace common {
namespace {

// The position after the first count characters (grapheme clusters), or -1 when the text is shorter.
qsizetype endOfCharacters(const QString& text, int count) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int seen = 0;
  while (finder.toNextBoundary() >= 0) {
    if (++seen == count) return finder.position();
  }
  return -1;
}

}  // namespace

int CharacterCount(const QString& text) {
  if (text.isEmpty()) return 0;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() >= 0) ++count;
  return count;
}

QString LeftCharacters(const QString& text, int count) {
  if (count <= 0) return QStringLiteral("");
  const qsizetype end = endOfCharacters(text, count);
  return end < 0 ? text : text.left(end);
}

}  // namespace common
