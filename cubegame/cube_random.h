// cube_random.h - the run-time library's random numbers: 15 bits, 0..32767.
#pragma once

namespace cubegame {

void srand15(unsigned seed);
int rand15();

}  // namespace cubegame
