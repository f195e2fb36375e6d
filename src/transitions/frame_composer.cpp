/*
 * Composes one transition frame from two pictures without an engine. composeTransitionFrame
 * converts the incoming picture to RGB32, stretches the outgoing one to its size, and passes both
 * to drawTransitionStep. drawTransitionStep checks progress, style and sizes, derives the
 * progress-scaled sizes and runs the style table's routine for that style on the screen.
 * nextTransitionSeed gives each transition a new seed from a shared atomic counter.
 */
#include "transitions/frame_composer.h"

#include "base/numbers.h"
#include "transitions/pixel_blit.h"
#include "transitions/pixel_rows.h"
#include "transitions/style_table.h"

#include <QPainter>
#include <algorithm>
#include <atomic>

namespace mtv {

// For example, W 200, H 100 and progress 50 give X 100, then Y = mulDiv(100, 100, 200) = 50.
QSize ProgressScaledSize(int W, int H, int progress) {
    if (W <= 0 || H <= 0) return QSize(0, 0);
    if (H > W) {
        const int Y = mulDiv(H, progress, 100);
        return QSize(mulDiv(Y, W, H), Y);
    }
    const int X = mulDiv(W, progress, 100);
    return QSize(X, mulDiv(X, H, W));
}

uint32_t nextTransitionSeed() {
    // A counter scrambled so that its bits vary, as a bitmap handle's would.
    static std::atomic<uint64_t> counter{0};
    // The multiply and xor-shift steps spread each counter step over all bits; the atomic
    // increment keeps calls from different threads distinct.
    uint64_t z = (++counter) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t(z ^ (z >> 31));
}

QImage opaqueIncoming(const QImage& picture, ColourValue fill) {
    // Pictures with alpha are painted over the fill colour so their transparent parts show it.
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    QImage incoming = filledPicture(picture.width(), picture.height(), pixelOf(fill));
    QPainter painter(&incoming);
    painter.drawImage(0, 0, picture);
    return incoming;
}

void drawTransitionStep(QImage& screen, const QImage& incoming, int style, int progress,
                        uint32_t seed) {
    // At 100 the whole incoming picture is copied whatever the style, even an out-of-range one.
    if (progress >= 100) return copyWhole(screen, incoming);
    if (progress <= 0 || style < 1 || style > StyleCount) return;
    const int W = screen.width(), H = screen.height();
    // (an event handler of the engine may have swapped a bitmap for one of another size)
    if (incoming.size() != screen.size() || W <= 0 || H <= 0) return;
    const QSize scaled = ProgressScaledSize(W, H, progress);
    const EffectArgs args{screen, incoming, W, H, scaled.width(), scaled.height(), progress, seed};
    // Style numbers start at 1, so style 1 is entry 0.
    StyleTable()[size_t(style - 1)].routine(args);
}

QImage composeTransitionFrame(const QImage& outgoing, const QImage& incoming, int style,
                              int progress, uint32_t seed) {
    const QImage next = incoming.convertToFormat(QImage::Format_RGB32);
    QImage screen =
        (outgoing.size() == next.size()
             ? outgoing
             : outgoing.scaled(next.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
            .convertToFormat(QImage::Format_RGB32);
    // The screen may share pixel data with the caller's outgoing picture; detaching keeps the raw
    // row writes off it.
    screen.detach();
    // Out-of-range progress takes the nearest end, so 120 draws the whole incoming picture.
    drawTransitionStep(screen, next, style, std::clamp(progress, 0, 100), seed);
    return screen;
}

}  // namespace mtv
