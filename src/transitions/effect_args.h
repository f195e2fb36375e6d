#pragma once
// What every transition effect routine receives. An effect draws one frame of
// a transition into the screen D, which holds the outgoing picture on entry,
// from the incoming picture I; it writes nothing else.
#include <QImage>
#include <cstdint>

namespace mtv {

struct EffectArgs {
    QImage& D;        // the screen (Format_RGB32, W x H): the only output
    const QImage& I;  // the incoming picture (Format_RGB32, W x H), read only
    int W, H;         // size of both
    int X, Y;         // the progress-scaled width and height (see progressScaledSize)
    int P;            // progress, 1 ... 99
    // Fixed for the whole of one transition and different between transitions:
    // the seed of the seeded effects and, in its lowest bit, the direction of
    // the rotating ones.
    uint32_t transitionSeed;

    int cx() const { return W / 2; }
    int cy() const { return H / 2; }
    bool directionBit() const { return (transitionSeed & 1u) != 0; }
};

using EffectProc = void (*)(const EffectArgs&);

// One routine of a family with the effect number it serves.
struct NumberedEffect {
    int number;
    EffectProc routine;
};

}  // namespace mtv
