#pragma once
// Lyric times are signed 32-bit values that wrap on overflow, as the files'
// original readers computed them. Doing the arithmetic in 64 bits and wrapping
// once keeps absurd inputs from being undefined behaviour.
#include <cstdint>

namespace mtv {

constexpr int32_t wrap32(int64_t value) { return int32_t(uint32_t(uint64_t(value))); }

// |value| in 32 bits: the most negative value stays itself.
constexpr int32_t abs32(int64_t value) { return wrap32(value < 0 ? -value : value); }

}  // namespace mtv
