#pragma once
// The application's one random generator. Its sequence is part of the
// program's behaviour (seeded draws must repeat exactly), so it is a fixed
// linear congruential generator: seed := seed * 134775813 + 1 (mod 2^32),
// and a draw below n is (seed * n) >> 32 taken on the new seed.
#include <cstdint>

namespace mtv {

class AppRandom {
public:
    explicit AppRandom(uint32_t seed = 0) : seed_(seed) {}

    uint32_t seed() const { return seed_; }
    void setSeed(uint32_t seed) { seed_ = seed; }
    // Seeds from the clock.
    void randomize();

    // A whole number in [0, n); 0 when n <= 0.
    int32_t below(int32_t n) {
        step();
        if (n <= 0) return 0;
        return int32_t((uint64_t(seed_) * uint64_t(n)) >> 32);
    }
    // A fraction in [0, 1).
    double fraction() {
        step();
        return double(seed_) / 4294967296.0;
    }

private:
    void step() { seed_ = seed_ * 134775813u + 1u; }
    uint32_t seed_;
};

// The generator the whole program shares (used on the main thread only).
AppRandom& appRandom();

// Saves the shared generator's seed and restores it when leaving the scope, for
// work that draws numbers without disturbing the program's sequence.
class PreserveAppRandom {
public:
    PreserveAppRandom() : saved_(appRandom().seed()) {}
    ~PreserveAppRandom() { appRandom().setSeed(saved_); }
    PreserveAppRandom(const PreserveAppRandom&) = delete;
    PreserveAppRandom& operator=(const PreserveAppRandom&) = delete;

private:
    uint32_t saved_;
};

}  // namespace mtv
