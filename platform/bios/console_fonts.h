// console_fonts.h - the console font tables generated at build time (pc_fonts):
// 256 glyphs in code page 866 order, one byte per row, bit 7 the left pixel.
#pragma once
#include <cstdint>

namespace pc {
extern const uint8_t font8x16[256][16];
extern const uint8_t font8x8[256][8];
}  // namespace pc
