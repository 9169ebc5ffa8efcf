// The match search done the plain way, as the reference for the indexed one:
// at every position the whole window is scanned, farthest first, for the first
// byte, and each hit is compared byte by byte. Used by the tests and the
// benchmark only.
#pragma once

#include "lzpack/compressor.h"

namespace lzpack {

void plain_start_block(const uint8_t* block, uint16_t n);
Choice plain_choice(uint16_t i);

inline constexpr MatchSearch plain_search{plain_start_block, plain_choice};

}  // namespace lzpack
