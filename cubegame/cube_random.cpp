// cube_random.cpp - a linear congruential generator that keeps 15 bits of
// each step, so every range scaled from it with x * n / 32768 stays in 0..n-1.
#include "cubegame/cube_random.h"

#include <cstdint>

namespace cubegame {

namespace {
uint32_t g_state = 1;
}

void srand15(unsigned seed) { g_state = seed; }

int rand15() {
    g_state = g_state * 1103515245u + 12345u;
    return int((g_state >> 16) & 0x7FFFu);
}

}  // namespace cubegame
