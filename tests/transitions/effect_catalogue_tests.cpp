// Properties every effect of the catalogue must have, checked across all 172.
#include "base/app_random.h"
#include "effect_pictures.h"
#include "transitions/effect_preview.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace mtv::test {
namespace {

// Effects that make new colours: blends and the shaded rolls.
bool mixesColours(int style, int progress) {
    // These styles blend both pictures into new colours at every progress; style 168 does so only
    // in its middle range, 41 to 59.
    switch (style) {
    case 14:
    case 15:
    case 31:
    case 32:
    case 119:
    case 172:
        return true;
    case 168:
        return progress >= 41 && progress <= 59;
    default:
        return false;
    }
}

// Parameterised by style number.
class EveryEffect : public ::testing::TestWithParam<int> {};

// Drives the view by hand. After Start the screen is the outgoing picture, progress 0 after a
// drawn frame must restore it exactly, and progress 100 gives exactly the incoming picture.
TEST_P(EveryEffect, EndsShowTheOutgoingAndIncomingPicturesExactly) {
    const int style = GetParam();
    const QImage outgoing = patternPicture(61, 37, 1), incoming = patternPicture(61, 37, 2);
    TTransitionView view;
    view.SetManual(true);
    view.SetStyle(style);
    view.SetDisplayAnimate(outgoing);
    view.SetPicture(incoming);
    view.Start();
    EXPECT_EQ(view.displayAnimate(), outgoing);
    view.SetProgress(50);
    view.SetProgress(0);
    EXPECT_EQ(view.displayAnimate(), outgoing) << "progress 0 after a frame";
    view.SetProgress(100);
    EXPECT_EQ(view.displayAnimate(), incoming);
}

TEST_P(EveryEffect, WritesOnlyTheScreenAndInventsNoPixels) {
    const int style = GetParam();
    // A wide size and a tall size, both with odd sides.
    for (const QSize size : {QSize(61, 37), QSize(23, 58)}) {
        const QImage outgoing = patternPicture(size.width(), size.height(), 1);
        const QImage incoming = patternPicture(size.width(), size.height(), 2);
        // copy() makes a detached image, so the check at the end compares against the pixels as
        // they were before any frame.
        const QImage incomingBefore = incoming.copy();
        // A pixel counts as invented when its colour is in neither picture.
        std::set<QRgb> known = coloursOf(outgoing);
        known.merge(coloursOf(incoming));
        for (int progress : {1, 13, 37, 50, 63, 88, 99}) {
            const QImage frame = runEffect(style, outgoing, incoming, progress);
            ASSERT_EQ(frame.size(), size);
            ASSERT_EQ(frame.format(), QImage::Format_RGB32);
            // Blending styles may create colours, so for them only the size and format are
            // checked.
            if (mixesColours(style, progress)) continue;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    ASSERT_TRUE(known.count(frame.pixel(x, y)))
                        << "style " << style << " progress " << progress << " invents pixel " << x
                        << "," << y;
        }
        // The effect must not have written into the incoming picture.
        EXPECT_EQ(incoming, incomingBefore);
    }
}

TEST_P(EveryEffect, SurvivesTinyPictures) {
    const int style = GetParam();
    // Sizes go down to a single pixel and one-wide strips; every progress from 1 to 99 must run
    // and keep the size.
    for (const QSize size : {QSize(1, 1), QSize(2, 1), QSize(1, 3), QSize(3, 2), QSize(7, 5)}) {
        const QImage outgoing = patternPicture(size.width(), size.height(), 1);
        const QImage incoming = patternPicture(size.width(), size.height(), 2);
        for (int progress = 1; progress <= 99; ++progress)
            ASSERT_EQ(runEffect(style, outgoing, incoming, progress).size(), size);
    }
}

// Range excludes its end, so styles 1 through StyleCount run, named Style1, Style2 and so on.
INSTANTIATE_TEST_SUITE_P(AllStyles, EveryEffect, ::testing::Range(1, StyleCount + 1),
                         [](const auto& info) { return "Style" + std::to_string(info.param); });

// Each effect is its own: no two rows share a routine or a formula slip. (At
// exactly 50 some rows meet by their formulas: the two-half bar rows are at
// their turning point and the rotating rectangles at a half turn.)
TEST(EffectCatalogue, FramesTellEveryEffectApart) {
    const QImage outgoing = patternPicture(64, 48, 1), incoming = patternPicture(64, 48, 2);
    std::map<QByteArray, int> seen;
    for (int style = 1; style <= StyleCount; ++style) {
        // The raw pixel bytes of three frames, joined together, serve as the style's fingerprint.
        QByteArray frames;
        bool midway = false;  // some frame shows parts of both pictures
        for (int progress : {30, 50, 70}) {
            const QImage frame = renderTransitionFrame(outgoing, incoming, style, progress);
            midway = midway || (frame != outgoing && frame != incoming);
            frames.append(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
        }
        EXPECT_TRUE(midway) << "style " << style;
        // emplace keeps the first style for a given fingerprint, so a duplicate also names the
        // earlier style.
        const auto [it, inserted] = seen.emplace(frames, style);
        EXPECT_TRUE(inserted) << "styles " << it->second << " and " << style
                              << " give the same frames";
    }
}

// Dissolve, the random bars and the random squares restart their sequence on
// every frame of a transition: the same progress repeats exactly and a pixel
// once shown stays shown.
class SeededEffect : public ::testing::TestWithParam<int> {};

TEST_P(SeededEffect, RepeatsAndNeverHidesWhatItShowed) {
    const int style = GetParam();
    const QImage black = solidPicture(80, 60, 0xFF000000u),
                 white = solidPicture(80, 60, 0xFFFFFFFFu);
    QImage before;
    // Progress 1, 8, 15 and so on up to 99.
    for (int progress = 1; progress <= 99; progress += 7) {
        const QImage frame = runEffect(style, black, white, progress, 777);
        // The same seed and progress must give an identical frame.
        EXPECT_EQ(frame, runEffect(style, black, white, progress, 777)) << "progress " << progress;
        if (!before.isNull()) {
            // A pixel that was white in the previous frame already shows the incoming picture and
            // must stay white.
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 80; ++x)
                    if (before.pixel(x, y) == white.pixel(0, 0)) {
                        ASSERT_EQ(frame.pixel(x, y), white.pixel(0, 0))
                            << "progress " << progress << " hides " << x << "," << y;
                    }
        }
        before = frame;
    }
    // Seeds 777 and 778 must give different frames at the same progress.
    EXPECT_NE(runEffect(style, black, white, 50, 777), runEffect(style, black, white, 50, 778))
        << "another transition draws another pattern";
}

TEST(EffectCatalogue, SeededEffectsLeaveTheApplicationSequenceAlone) {
    // The list includes 172, which is checked here for the seed but is not part of the
    // SeededEffect suite.
    for (int style : {128, 169, 170, 171, 172}) {
        appRandom().setSeed(4242);
        runEffect(style, patternPicture(30, 20, 1), patternPicture(30, 20, 2), 50);
        // The shared sequence's seed must be unchanged after the effect.
        EXPECT_EQ(appRandom().seed(), 4242u) << "style " << style;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeded, SeededEffect, ::testing::Values(128, 169, 170, 171),
                         [](const auto& info) { return "Style" + std::to_string(info.param); });

TEST(EffectCatalogue, ShredsDrawTheirEdgesFromTheApplicationSequence) {
    const QImage outgoing = patternPicture(200, 120, 1), incoming = patternPicture(200, 120, 2);
    for (int style : {65, 66, 67, 68, 76, 77, 78, 79, 100, 109, 124, 127}) {
        // The seed is reset to 99 before each style. The effect must advance the shared sequence,
        // a second run without a reset must differ, and a reset must reproduce the first frame.
        appRandom().setSeed(99);
        const QImage first = runEffect(style, outgoing, incoming, 40);
        EXPECT_NE(appRandom().seed(), 99u) << "style " << style;
        EXPECT_NE(first, runEffect(style, outgoing, incoming, 40))
            << "style " << style << " repeats its edge";
        appRandom().setSeed(99);
        EXPECT_EQ(first, runEffect(style, outgoing, incoming, 40)) << "style " << style;
    }
}

TEST(StyleTable, NamesAreTheKnownOnesMisspellingsIncluded) {
    const std::map<int, std::string> names = {
        {1, "Expand from right"},
        {51, "Appear and Contract to middle"},
        {76, "Unven shred from bottom"},
        {119, "Fade"},
        {135, "Push and sqeeze down"},
        {136, "Push and sqeeze up"},
        {146, "Rectangles apear from left and disapear to right"},
        {149, "Rectangles apear from bottom and disapear to up"},
        {172, "Channel Mix"}};
    // Each listed name, misspellings included, must match the table exactly.
    for (const auto& [style, name] : names) EXPECT_EQ(styleNameOf(style), name);
    // 0 is the custom entry; 173 lies past the table and has no name.
    EXPECT_EQ(styleNameOf(0), "Custom");
    EXPECT_EQ(styleNameOf(173), "");
}

TEST(StyleTable, NamesSelectTheirNumbersWhateverTheCase) {
    struct Case {
        const char* name;
        std::optional<int> style;
    };
    // Lookup ignores letter case. A name found in two rows gives the lower number, and unknown or
    // empty names give no number.
    const Case cases[] = {
        {"Custom", 0},
        {"cUSTOM", 0},
        {"fade", 119},
        {"Expand from bottom", 18},  // also row 33: the first row wins
        {"EXPAND IN FROM TOP", 25},  // also row 34
        {"Channel Mix", 172},
        {"No such effect", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(styleNumberOf(c.name), c.style) << c.name;
}

}  // namespace
}  // namespace mtv::test
