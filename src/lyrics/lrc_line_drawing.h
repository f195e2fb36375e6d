#pragma once
// An LRC line drawn with the media layer's text object: centred, its top the
// font size plus the vertical offset above the bottom edge, in the lyric
// colours with a grey soft shadow.
#include "lyrics/lyric_style.h"
#include "media/mcl.h"

#include <QImage>
#include <QPoint>
#include <optional>
#include <string>

namespace mtv {

constexpr ColourValue LrcShadowColour = 0x808080;

// A text object set up from the style; the generator makes one per frame.
MclTextHandle makeLrcTextObject(const LyricStyle& style);

// Where a line `textWidth` pixels wide starts on a picture: centred (a half to
// the even neighbour); its top the font size plus the vertical offset above
// the bottom edge, the font size standing in for the text's height.
QPoint lrcTextPosition(int pictureWidth, int pictureHeight, int textWidth, const LyricStyle& style);

// Draws `text` (UTF-8) into the image with the text object.
void drawLrcText(MclImage& image, const MclText& textObject, const std::string& text,
                 const LyricStyle& style);

// The preview picture: a copy of the background with the line drawn on it.
QImage DrawLrcLine(const QImage& previewBackground, const std::string& text,
                   const LyricStyle& style);

// The preview's LRC line, drawn only while a photo is selected.
std::optional<QImage> ShowLrcLine(bool photoSelected, const QImage& previewBackground,
                                  const std::string& text, const LyricStyle& style);

}  // namespace mtv
