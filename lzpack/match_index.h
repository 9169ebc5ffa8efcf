// The match search of lzpack over an index of the block.
//
// The code at position i of a block is fixed by one rule: among the start
// positions i-8192..i-1 of the same block, take the longest match with the
// bytes at i (the compared stretch may run into the bytes at and after i),
// capped at 255 and at the block's end; among equally long matches the
// farthest. That match is sent when it is at least 2 bytes long and at most 255
// back, or at least 3 bytes long; otherwise the byte goes out as a literal.
//
// Instead of scanning the whole window at every position, the index keeps
// chains of the positions that share their first bytes, so a search visits
// only positions that can match:
// - backward chains of 2 bytes (exactly) and of 3 (by a hash) link each
//   position to the nearest earlier one. A position whose nearest 2-byte match
//   lies outside the window (the usual case in data that does not repeat) has
//   no match at all; when a backward chain holds only a few positions inside
//   the window, those are tried;
// - rising chains of 4, 8 and 12 bytes (by a hash) serve the searches whose
//   backward chains are long. A match of K or more bytes starts with the same
//   K bytes, so it is on the K chain. The chains are searched from the longest
//   K down: on each, from the far end of the window, a position is taken only
//   when it is strictly longer than the best so far, so the farthest of the
//   longest wins, and the walk stops as soon as a match is as long as any can
//   still be (the cap, or one less than the K of the chain above, which found
//   nothing);
// - with no match of 4 bytes, the farthest true 3-byte match is the one; with
//   none of 3 bytes, the farthest 2-byte match, sent only when it lies within
//   255 bytes (a nearer 2-byte match does not count, because the farthest one
//   is the chosen match).
// Only the backward chains of 2 bytes are built for every block; the others
// when a search first needs them, those of 8 and 12 bytes once the steps they
// would save have added up. So data with few repeats does not pay for them.
//
// Positions inside repeats are left out of the chains, which makes runs,
// short periods and other repetitive data cheap to index: a position q whose
// next bytes equal those d back (d <= max_stand_in), up to its "break" where
// they stop doing so, has q - d as a stand-in that matches every later
// position at least as long and is farther, unless the match runs past the
// break. So q can only win when q - d has left the window (q is among the
// first max_stand_in positions of the window, which are tried where their
// first 2 bytes are those of the search), or when the match reaches past the
// break; then the later position repeats at distance d for exactly as long,
// which leaves one candidate per break, found through chains of the breaks.
// Hash collisions only add positions that the byte compares then reject.

#pragma once

#include <cstdint>
#include <cstring>

#include "lzpack/compressor.h"

namespace lzpack {

inline constexpr uint16_t no_position = 0xFFFF;   // ends a chain; above every position
static_assert(block_size < no_position);

extern uint16_t index_size;   // bytes in the indexed block
// For each chunk of index_chunk positions, 0 when its positions are on the
// chains, else the distance of their stand-ins (at most max_stand_in).
inline constexpr unsigned index_chunk = 8, max_stand_in = 64;
extern uint8_t stand_in[];

// Whether some position of low..low + max_stand_in - 1 is left out (stand_in
// is readable that far past the last chunk).
inline bool left_out_near(uint16_t low) {
  const uint8_t* c = stand_in + low / index_chunk;
  uint64_t eight;
  std::memcpy(&eight, c, sizeof eight);
  return (eight | c[8]) != 0;
}

// For each position on the chains, the nearest earlier one with the same 2
// bytes, or no_position.
extern uint16_t prev_2[block_size];

// Builds the index of a block of n bytes (n <= block_size). The block must stay
// in place, and readable up to index_slack bytes past its end, until the next
// call.
inline constexpr unsigned index_slack = 80;
void index_block(const uint8_t* block, uint16_t n);

// The search past the first test, out of line so that the common case of a
// byte without any match stays small where it is inlined.
Choice indexed_search_from(uint16_t i, uint16_t low);

// The code at position i (1 <= i < n) of the indexed block; positions must
// rise from one call to the next.
inline Choice indexed_choice(uint16_t i) {
  if (i == 0 || i + 2u > index_size) return {};
  uint16_t low = i > window_size ? uint16_t(i - window_size) : 0;
  // i on the chains, and no stand-in that has left the window.
  if (stand_in[i / index_chunk] == 0 && !left_out_near(low)) {
    uint16_t nearest_2 = prev_2[i];
    if (nearest_2 == no_position || nearest_2 < low) return {};   // not even 2 bytes match
  }
  return indexed_search_from(i, low);
}

inline constexpr MatchSearch indexed_search{index_block, [](uint16_t i) { return indexed_choice(i); }};

}  // namespace lzpack
