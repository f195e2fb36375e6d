/*
 * Implements the shared number rules: rounding, a MulDiv that reports failure as -1, integer and
 * decimal parsing that reject anything but the exact accepted forms, and the general and
 * two-decimal formats. The parsers report failure as an empty optional, which the Or and require
 * variants turn into a fallback or a ConversionError.
 */
#include "base/numbers.h"

#include "base/error.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace mtv {

// nearbyint follows the current rounding mode, which by default sends halves to the even
// neighbour.
int64_t roundHalfEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

int32_t mulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const int64_t product = int64_t(a) * int64_t(b);
    int64_t quotient = product / c;
    const int64_t remainder = product % c;
    // Round half away from zero: compare twice the remainder with the divisor.
    if (2 * std::llabs(remainder) >= std::llabs(int64_t(c)))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<int32_t>::max() ||
        quotient < std::numeric_limits<int32_t>::min())
        return -1;
    return int32_t(quotient);
}

int64_t divTruncate(int64_t a, int64_t b) { return b == 0 ? 0 : a / b; }

namespace {

template <typename T>
std::optional<T> parseInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The sign comes before a base prefix, so "-$10" is -16.
    unsigned base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, a lone sign or a bare prefix such as "$" or "0x" is not a number.
    if (i >= text.size()) return std::nullopt;
    // Magnitudes up to the type's maximum + 1 (its minimum's magnitude) fit
    // in an unsigned 64-bit accumulator for both 32- and 64-bit results.
    uint64_t magnitude = 0;
    const uint64_t limit = uint64_t(std::numeric_limits<T>::max()) + 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
        else return std::nullopt;
        // Rejects any step whose result would pass limit; for int32, limit is 2147483648.
        if (magnitude > (limit - digit) / base) return std::nullopt;
        magnitude = magnitude * base + digit;
    }
    if (!negative && magnitude == limit) return std::nullopt;
    // Only a negative number may reach limit, so "-2147483648" gives INT32_MIN and "2147483648" is
    // rejected. Subtracting 1 before negating keeps the arithmetic within int64.
    if (negative) return T(-int64_t(magnitude - 1) - 1);
    return T(magnitude);
}

}  // namespace

std::optional<int32_t> parseInt32(std::string_view text) { return parseInteger<int32_t>(text); }
std::optional<int64_t> parseInt64(std::string_view text) { return parseInteger<int64_t>(text); }

int32_t parseInt32Or(std::string_view text, int32_t fallback) {
    return parseInt32(text).value_or(fallback);
}

int32_t requireInt32(std::string_view text) {
    if (auto v = parseInt32(text)) return *v;
    throw ConversionError(quotedText(text) + "不是有效的整数");
}

std::optional<double> parseDecimal(std::string_view text) {
    const std::string_view t = trimControl(text);
    if (t.empty()) return std::nullopt;
    // Only plain decimal notation: no "inf", "nan" or hexadecimal floats.
    for (char c : t) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }
    // strtod needs a terminated string and must consume all of it. "1e" or "1-2" pass the filter
    // but fail here, and so does "1e999", which overflows to infinity. strtod reads the decimal
    // point of LC_NUMERIC.
    const std::string copy(t);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

double parseDecimalOr(std::string_view text, double fallback) {
    return parseDecimal(text).value_or(fallback);
}

std::string formatGeneral(double value) {
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? "0" : (std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF"));
    // 15 significant digits, then the shortest form: fixed notation for decimal
    // exponents from -5 to 14, scientific (1E20, 1.5E-7) beyond.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14E", value);
    const std::string s(buffer);
    const bool negative = s[0] == '-';
    const size_t e = s.find('E');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // The exponent is read from the printed text, so a value that rounds up to the next power of
    // ten, such as 9.999999999999999 printing as 1.00000000000000E+01, is placed correctly.
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string out = negative ? "-" : "";
    if (exponent < -5 || exponent >= 15) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        // 0.001 has exponent -3 and becomes "0." plus two zeros plus 1.
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else {
        // 205.123 prints as 2.05123000000000E+02, giving digits 205123 and exponent 2, and three
        // integer digits make 205.123; 100 has the single digit 1 and is padded to 100.
        const size_t intDigits = size_t(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return out;
}

std::string formatFixed2(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string_view trimControl(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return text.substr(b, e - b);
}

}  // namespace mtv
