#pragma once
// The style sample the main window shows on the preview picture while the
// lyric settings are edited, and the outlined centred text it is drawn with.
#include "base/colour.h"
#include "lyrics/lyric_style.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <string>

class QPainter;

namespace mtv {

constexpr const char* StyleSampleText = "歌词字体样式";

// A text centred in an area `areaWidth` wide with its top at y, with a
// one-pixel outline.
void DrawOutlinedCentred(QPainter& canvas, int areaWidth, int y, const QFont& font,
                         ColourValue colour, ColourValue outlineColour, const QString& text);

// The KSC sample: the text in the lyric font, centred, the height of "国M"
// plus the vertical offset above the bottom edge.
QImage DrawKscSample(const QImage& previewBackground, const std::string& text,
                     const LyricStyle& style);

// The sample for the lyric kind of `lyricPath`, which it sets first: KSC draws
// the KSC sample, any other kind (LRC or none) an LRC line.
QImage drawStyleSample(const QImage& previewBackground, const std::string& lyricPath,
                       const LyricStyle& style, int& lyricKind);

}  // namespace mtv
