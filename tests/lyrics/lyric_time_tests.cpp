#include "base/error.h"
#include "lyrics/lyric_time.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

struct TimeCase {
    const char* text;
    int32_t ms;
};

TEST(ParseTime, ReadsKscTimes) {
    const TimeCase cases[] = {
        {"00:10.500", 10500},
        {"00:12.34", 12034},  // the fraction counts milliseconds whatever its digits
        {"00:12.5", 12005},
        {"12.500", 500},  // no colon: only the fraction
        {"01:02:03.004", 3723004},
        {"  00:01.000  ", 1000},  // blanks around
        {"", 0},                  // an empty time
        {"05:30", 330000},
        {".5", 0},                  // a point in first place is no fraction
        {"35792:00", -2147447296},  // beyond 32 bits it wraps
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTime(c.text), c.ms) << c.text;
}

TEST(ParseTime, RejectsPartsThatAreNotWholeNumbers) {
    for (const char* text : {"00:12.", "0a:01.000", "00:1x.000", "00:01.5x", "1::2", "00 :01"})
        EXPECT_THROW(ParseTime(text), ConversionError) << text;
}

TEST(LrcTimeToMs, ReadsTagTexts) {
    const TimeCase cases[] = {
        {"01:23.45", 83450},  // two fraction digits are hundredths
        {"00:12.34", 12340},
        {"00:12.345", 12345},  // otherwise milliseconds
        {"00:12.5", 12005},
        {"1:02:03.50", 3723500},
        {"00:05", 5000},
        {"1:05.00", 65000},
        {"2:30.00", 150000},
        {"75:10.00", 0},  // minutes beyond "59" by byte order: only the
                          // fraction
        {"75:10.25", 250},
        {"5:30.00", 0},  // "5:" sorts after "59"
        {"xx", 0},       // a letter tag
        {"re:a tool", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LrcTimeToMs(c.text), c.ms) << c.text;
}

TEST(LrcTimeToMs, RejectsMalformedNumbers) {
    for (const char* text : {"00:5.00", "00:12.ab", "00:.50", "Chorus.x", "00:12."})
        EXPECT_THROW(LrcTimeToMs(text), ConversionError) << text;
}

}  // namespace
}  // namespace mtv
