// The match search of lzpack over an index of the block.
//
// The code at position i of a block is fixed by one rule: among the start
// positions i-8192..i-1 of the same block, take the longest match with the
// bytes at i (the compared stretch may run into the bytes at and after i),
// capped at 255 and at the block's end; among equally long matches the
// farthest. That match is sent when it is at least 2 bytes long and at most 255
// back, or at least 3 bytes long; otherwise the byte goes out as a literal.
//
// Instead of scanning the whole window at every position, the index chains
// the positions of each 4-byte hash and of each 2-byte value in rising order,
// so a search visits only positions that can match:
// - a position whose nearest earlier 2-byte match is outside the window (the
//   usual case in data that does not repeat) has no match at all;
// - a match of 4 or more bytes starts with the same 4 bytes, so it is on the
//   4-byte chain. That chain is walked from the far end of the window, and a
//   position is taken only when it is strictly longer than the best so far, so
//   the farthest of the longest wins; the walk stops at the cap, as the full
//   scan does, because nothing can then be longer;
// - when no match reaches 4 bytes, the longest is 3 bytes if any is, and the
//   farthest of those is the first position on the 2-byte chain, from the
//   window's far end, whose third byte is the same too;
// - when none reaches 3 bytes, the longest is 2 bytes, and the farthest 2-byte
//   match is the first position of the 2-byte chain inside the window; it is
//   sent only when it lies within 255 bytes (a nearer 2-byte match does not
//   count, because the farthest one is the chosen match).
// Hash collisions only add positions that the byte compares then reject.
#pragma once

#include <cstdint>

#include "lzpack/compressor.h"

namespace lzpack {

inline constexpr uint16_t no_position = 0xFFFF;   // ends a chain; above every position
static_assert(block_size < no_position);

extern uint16_t index_size;          // bytes in the indexed block
extern uint16_t prev_2[block_size];  // nearest earlier position with the same 2 bytes, or no_position

// Builds the index of a block of n bytes (n <= block_size). The block must stay
// in place, and readable up to 8 bytes past its end, until the next call.
void index_block(const uint8_t* block, uint16_t n);

// The search past the first test, out of line so that the common case of a
// byte without any match stays small where it is inlined.
Choice indexed_search_from(uint16_t i, uint16_t low);

// The code at position i (1 <= i < n) of the indexed block; positions must
// rise from one call to the next.
inline Choice indexed_choice(uint16_t i) {
  if (i == 0 || i + 2u > index_size) return {};
  uint16_t low = i > window_size ? uint16_t(i - window_size) : 0;
  uint16_t nearest_2 = prev_2[i];
  if (nearest_2 == no_position || nearest_2 < low) return {};   // not even 2 bytes match
  return indexed_search_from(i, low);
}

inline constexpr MatchSearch indexed_search{index_block, [](uint16_t i) { return indexed_choice(i); }};

}  // namespace lzpack
