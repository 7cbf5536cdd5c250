/*
 * Produces a repeatable stream of numbers from one 64-bit state. Every draw advances that state,
 * so one more or one fewer shifts all later results.
 */
#include "framework/shell/QRandom.h"

QRandom& QRandom::shared() {
    static QRandom generator;
    return generator;
}

void QRandom::seed(uint32_t seed) {
    // Starting from 0 makes the stream depend on the seed alone, not on earlier draws.
    m_state = 0;
    nextBits();
    m_state += 0x853c49e6748fea9bULL + seed;
    nextBits();
}

uint32_t QRandom::nextBits() {
    uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rotation = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for this type, into 0 when rotation is 0.
    return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
}

int32_t QRandom::next(int32_t n) {
    // Returns without a draw, so the stream does not move.
    if (n <= 0) return 0;
    // Rejecting the short top range keeps every value equally likely.
    uint32_t bound = static_cast<uint32_t>(n);
    // This is 2^32 modulo bound. For n = 10 it is 6: bits of 0 to 5 are drawn again, and the
    // 4294967290 values left divide evenly by 10.
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        uint32_t bits = nextBits();
        if (bits >= threshold) return static_cast<int32_t>(bits % bound);
    }
}
