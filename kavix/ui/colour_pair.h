// colour_pair.h - the colours of kavix.
//
// Every colour of the program is a pair of attribute bytes: [0] is used on a
// colour display, [1] on a monochrome one. The kit picks the half once, when
// it learns the display kind (colour_index, window_kit.h).
#pragma once
#include <cstdint>

namespace kavix {

struct ColourPair {
    uint8_t attr[2];  // [0] colour display, [1] monochrome display
};

// 0 on a colour display, 1 on a monochrome one.
extern uint8_t colour_index;

// The attribute of a pair on this display (0 for a null pair).
inline uint8_t attr_of(const ColourPair* colours) { return colours ? colours->attr[colour_index & 1] : 0; }

}  // namespace kavix
