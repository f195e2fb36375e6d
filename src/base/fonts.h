#pragma once
// Fonts as the project names them. Sizes are points at 96 dots per inch, as on
// the desktop the project's files were made on: pixel size = round(points * 96 / 72).
#include <QFont>
#include <string_view>

namespace mtv {

int pixelSizeForPoints(int points);

// A font of the given face (a project name such as "楷体_GB2312" works) at a
// size in points by the rule above.
QFont projectFont(std::string_view faceUtf8, int points, bool bold = false);

// Maps the Windows face names the project stores to installed faces: the Kai
// faces to AR PL UKai CN, Arial to Liberation Sans, the Song and Hei faces to
// WenQuanYi Zen Hei; Chinese glyphs missing from a Latin face fall back to
// WenQuanYi Zen Hei. Idempotent.
void installFontSubstitutes();

}  // namespace mtv
