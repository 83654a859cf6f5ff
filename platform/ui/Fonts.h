#pragma once
// The two Chinese typefaces the window layouts name (宋体 and 黑体), with the Noto CJK faces that
// stand in for them where the Windows fonts are not installed.
#include <QFont>

namespace platform {

QFont SongTi(double points, bool bold = false);
QFont HeiTi(double points, bool bold = false);

}  // namespace platform
