#pragma once
// Number rules shared by every subsystem: rounding, MulDiv, reading numbers
// from texts and writing them back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mtv {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int64_t roundHalfEven(double value);

// a * b / c with a 64-bit intermediate, rounded to the nearest integer (halves
// away from zero). c == 0 or a result beyond 32 bits gives -1.
int32_t mulDiv(int32_t a, int32_t b, int32_t c);

// Integer division truncating toward zero that never traps: x div 0 is 0.
int64_t divTruncate(int64_t a, int64_t b);

// A whole number: optional leading blanks, an optional sign, then decimal
// digits, or hexadecimal after "$" or "0x". Anything else, trailing blanks
// included, or a value beyond the type is not a number.
std::optional<int32_t> parseInt32(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);
int32_t parseInt32Or(std::string_view text, int32_t fallback);

// Like parseInt32, but a conversion failure throws mtv::ConversionError naming
// the text, for the operations that stop on a text that is not a number.
int32_t requireInt32(std::string_view text);

// A decimal number with "." as the decimal point and an optional exponent;
// blanks around it are allowed.
std::optional<double> parseDecimal(std::string_view text);
double parseDecimalOr(std::string_view text, double fallback);

// The general format: the shortest decimal form with at most 15 significant
// digits (205.123, 25, 29.97, 1E20).
std::string formatGeneral(double value);

// Two decimals, as "%.2f" writes them.
std::string formatFixed2(double value);

// Removes every character of code 32 or below from both ends.
std::string_view trimControl(std::string_view text);

}  // namespace mtv
