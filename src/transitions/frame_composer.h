#pragma once
// One frame of a transition, composed without an engine: the outgoing
// picture, the incoming one, an effect and a progress give the frame. No
// thread, lock or window is involved; the engine, the effect preview and the
// benches all compose through here.
#include "base/colour.h"

#include <QImage>
#include <QSize>
#include <cstdint>

namespace mtv {

// The progress-scaled width and height of a W x H picture, measured along its
// longer side so that X : Y keeps W : H.
QSize ProgressScaledSize(int W, int H, int progress);

// A value fixed for one transition and new for the next (the seed of the
// seeded effects and the direction bit of the rotating ones).
uint32_t nextTransitionSeed();

// A picture as the incoming bitmap of a transition: RGB32, its transparent
// parts showing `fill`.
QImage opaqueIncoming(const QImage& picture, ColourValue fill);

// Draws the step of `progress` over `screen`, which holds the outgoing
// picture: the whole incoming picture at 100, effect `style` (1 .. 172)
// between 0 and 100, nothing at 0 or for style 0 (drawn by its owner). The
// effects need both bitmaps RGB32 of one size; other sizes leave the screen.
void drawTransitionStep(QImage& screen, const QImage& incoming, int style, int progress,
                        uint32_t seed);

// The frame of `progress` from `outgoing` (scaled to the incoming picture's
// size when it differs) to `incoming` through effect `style`.
QImage composeTransitionFrame(const QImage& outgoing, const QImage& incoming, int style,
                              int progress, uint32_t seed);

}  // namespace mtv
