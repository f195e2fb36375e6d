/*
 * Builds the preview picture of one LRC lyric line. DrawLrcLine copies the background into a
 * media-layer image and makes a text object from the style. drawLrcText measures the text and
 * places it with lrcTextPosition, then draws it. The image is converted back to a QImage, and both
 * handles are freed. ShowLrcLine draws only while a photo is selected.
 */
#include "lyrics/lrc_line_drawing.h"

#include "base/numbers.h"

namespace mtv {

MclTextHandle makeLrcTextObject(const LyricStyle& style) {
    MclTextHandle text = MclTextCreate();
    MclTextSetFont(*text, style.FontName, style.FontSize, 1, 1);
    MclTextSetColor(*text, style.Colour, style.OutlineColour, LrcShadowColour, -1);
    MclTextShadow(*text, 2, 1, 1);
    return text;
}

QPoint lrcTextPosition(int pictureWidth, int pictureHeight, int textWidth,
                       const LyricStyle& style) {
    // Example: a 640-pixel picture and a 301-pixel text give 339 / 2 = 169.5, which rounds half to
    // even to 170; with height 480, font size 24 and offset 10, the top lands at 446.
    return QPoint(int(roundHalfEven((pictureWidth - textWidth) / 2.0)),
                  pictureHeight - style.FontSize - style.VerticalOffset);
}

void drawLrcText(MclImage& image, const MclText& textObject, const std::string& text,
                 const LyricStyle& style) {
    int width = 0, height = 0;
    MclTextGetExtents(textObject, text, width, height);
    const QPoint at = lrcTextPosition(image.pixels.width(), image.pixels.height(), width, style);
    MclImgText(image, textObject, at.x(), at.y(), text);
}

QImage DrawLrcLine(const QImage& previewBackground, const std::string& text,
                   const LyricStyle& style) {
    MclImageHandle image = MclImgCreate();
    MclDIBToImg(*image, previewBackground);
    MclTextHandle textObject = makeLrcTextObject(style);
    drawLrcText(*image, *textObject, text, style);
    QImage picture = MclImgToDIB(*image);
    // The handles are freed only after MclImgToDIB has produced the picture, because the
    // conversion reads the image.
    MclTextFree(textObject);
    MclImgFree(image);
    return picture;
}

std::optional<QImage> ShowLrcLine(bool photoSelected, const QImage& previewBackground,
                                  const std::string& text, const LyricStyle& style) {
    if (!photoSelected) return std::nullopt;
    return DrawLrcLine(previewBackground, text, style);
}

}  // namespace mtv
