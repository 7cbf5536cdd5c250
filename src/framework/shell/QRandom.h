#pragma once

#include <cstdint>

// The game's one general-purpose random generator (a PCG32). The AI and the
// effects draw from it; it is seeded from the clock, or from a fixed seed so
// that a scripted run repeats exactly. Nothing else draws random numbers.
class QRandom {
public:
    static QRandom& shared();

    explicit QRandom(uint32_t seed = 0) { this->seed(seed); }
    void seed(uint32_t seed);
    // A uniformly distributed integer in [0, n); 0 when n <= 0.
    int32_t next(int32_t n);
    uint32_t nextBits();

private:
    uint64_t m_state = 0;
};
