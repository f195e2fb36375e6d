/*
 * Seeds the shared generator from the steady clock's nanoseconds, cut to 32 bits, and keeps one
 * function-local instance.
 */
#include "base/app_random.h"

#include <chrono>

namespace mtv {

void AppRandom::randomize() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    seed_ = uint32_t(std::chrono::duration_cast<std::chrono::nanoseconds>(ticks).count());
}

AppRandom& appRandom() {
    static AppRandom generator;
    return generator;
}

}  // namespace mtv
