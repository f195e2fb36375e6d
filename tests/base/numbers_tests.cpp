// The number rules: rounding, MulDiv, reading and writing numbers.
#include "base/error.h"
#include "base/numbers.h"

#include <gtest/gtest.h>

namespace mtv {
namespace {

// Ties go to the even neighbour for both signs, so 2.5 gives 2 and -1.5 gives -2, while values
// just off a tie, such as 2.4999 and 2.5001, go to the nearest. 1e12 + 0.5 is held exactly in a
// double, so it checks a tie far from zero, where 1000000000000 is the even neighbour.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, int64_t> cases[] = {{0.5, 0},
                                                {1.5, 2},
                                                {2.5, 2},
                                                {-0.5, 0},
                                                {-1.5, -2},
                                                {-2.5, -2},
                                                {2.4999, 2},
                                                {2.5001, 3},
                                                {4500.0, 4500},
                                                {98.0, 98},
                                                {1e12 + 0.5, 1000000000000}};
    for (auto [value, expected] : cases) EXPECT_EQ(roundHalfEven(value), expected) << value;
}

// A half rounds away from zero: 10 * 3 / 4 = 7.5 gives 8, and the negative forms give -8. Other
// fractions go to the nearest, so 7 / 3 gives 2. A zero divisor and a result past 32 bits, such as
// (1 << 30) * 4 = 2^32, both give -1. 100000 * 100000 = 10^10 overflows 32 bits, yet the quotient
// 100000 comes out exact.
TEST(MulDiv, RoundsToNearestWith64BitIntermediate) {
    const struct {
        int32_t a, b, c, expected;
    } cases[] = {
        {10, 3, 4, 8},  // 7.5 rounds away from zero
        {-10, 3, 4, -8},
        {10, 3, -4, -8},
        {5, 5, 2, 13},                     // 12.5
        {7, 1, 3, 2},                      // 2.33
        {100000, 100000, 100000, 100000},  // the product needs 64 bits
        {1, 1, 0, -1},                     // division by zero
        {1 << 30, 4, 1, -1},               // beyond 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

// -7 / 2 = -3.5 gives -3 rather than -4, and a zero divisor gives 0 instead of failing.
TEST(DivTruncate, TruncatesTowardZero) {
    EXPECT_EQ(divTruncate(-7, 2), -3);
    EXPECT_EQ(divTruncate(7, 2), 3);
    EXPECT_EQ(divTruncate(5, 0), 0);
}

// Leading blanks are skipped but trailing ones refuse the text. A sign is allowed, and '$' and
// '0x' both start hexadecimal. 2147483648, one past INT32_MAX, is refused while -2147483648 fits.
// Full-width digits do not count as digits.
TEST(ParseInt, AcceptsWholeNumbersOnly) {
    const struct {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"12", 12},
        {" 12", 12},
        {"12 ", std::nullopt},
        {"-5", -5},
        {"+7", 7},
        {"$FF", 255},
        {"0x10", 16},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
        {"１２", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInt32(c.text), c.value) << "'" << c.text << "'";
    EXPECT_EQ(parseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(parseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(parseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(parseInt32Or("x", 18), 18);
}

TEST(ParseInt, RequiredNumberNamesTheText) {
    try {
        requireInt32("12a");
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("12a"), std::string::npos);
    }
}

// Unlike parseInt32, blanks on both sides are accepted, and exponents and a leading point are
// read. Infinities, NaN, a decimal comma, hexadecimal and trailing letters each refuse the text.
TEST(ParseDecimal, ReadsPlainDecimals) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"25.000", 25.0},
        {" 29.97 ", 29.97},
        {"1e3", 1000.0},
        {"-4.5", -4.5},
        {".5", 0.5},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << "'" << c.text << "'";
}

// At most fifteen significant digits and no trailing zeros: 1/3 gives fifteen threes and 2/3
// rounds its last digit to 7. A 15-digit integer stays plain while 1e15 turns into 1E15, and
// 0.00001 stays plain while 0.000001 becomes 1E-6, with a capital E.
TEST(FormatGeneral, WritesTheShortestFormWith15Digits) {
    const std::pair<double, const char*> cases[] = {
        {205.123, "205.123"},
        {25, "25"},
        {29.97, "29.97"},
        {0, "0"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-2.5, "-2.5"},
        {59.999, "59.999"},
        {2.0 / 3, "0.666666666666667"},
        {1.5e-7, "1.5E-7"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(formatGeneral(value), text) << value;
}

TEST(FormatFixed2, WritesTwoDecimals) {
    EXPECT_EQ(formatFixed2(245), "245.00");
    EXPECT_EQ(formatFixed2(3.03), "3.03");
    EXPECT_EQ(formatFixed2(0), "0.00");
    EXPECT_EQ(formatFixed2(1.005), "1.00");  // 1.005 is stored a little below
}

// Characters up to the blank are cut from the ends only, so inner blanks stay. The UTF-8 bytes of
// Chinese text lie above that range and are kept, and a text of blanks alone ends up empty.
TEST(TrimControl, RemovesEveryCharacterUpToBlank) {
    EXPECT_EQ(trimControl("\t a b \r\n"), "a b");
    EXPECT_EQ(trimControl("\x01x\x1f"), "x");
    EXPECT_EQ(trimControl(" 中文 "), "中文");
    EXPECT_EQ(trimControl("  "), "");
}

}  // namespace
}  // namespace mtv
