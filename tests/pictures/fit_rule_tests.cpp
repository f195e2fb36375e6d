// The fit rule that pre-processing and the previews rely on.
#include "media/image_fit.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

TEST(FitRule, KeepsTheAspectRatioAndFillsOneSide) {
    const struct {
        QSize picture, box, fitted;
    } cases[] = {
        {{3000, 2000}, {720, 576}, {720, 480}},  // wide: full width
        {{400, 600}, {720, 576}, {384, 576}},    // small and tall: enlarged to full height
        {{720, 480}, {720, 576}, {720, 480}},    // a pre-processed photo fits a DVD frame as it is
        {{720, 480}, {352, 288}, {352, 235}},    // MulDiv rounds 234.67 up
        {{800, 640}, {720, 576}, {720, 576}},    // same ratio: the second branch, exact
        {{1, 100000}, {720, 576}, {1, 576}},     // a sliver keeps one pixel across
        {{4000, 3000}, {320, 240}, {320, 240}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(media::fitInside(c.picture, c.box), c.fitted)
            << c.picture.width() << "x" << c.picture.height();
}

TEST(FitRule, EmptyPictureOrBoxFitsToNothing) {
    EXPECT_TRUE(media::fitInside({0, 100}, {720, 576}).isEmpty());
    EXPECT_TRUE(media::fitInside({100, 100}, {0, 576}).isEmpty());
}

}  // namespace
}  // namespace mtv
