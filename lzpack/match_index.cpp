#include "lzpack/match_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace lzpack {

uint16_t index_size = 0;
uint16_t prev_2[block_size];

namespace {

constexpr unsigned hash_bits = 14;

const uint8_t* index_data = nullptr;

// head_N[k]: the first position of chain k inside the window of the last
// search (moved forward as the window moves); next_N[p]: the next position of
// p's chain.
uint16_t head_4[1u << hash_bits], next_4[block_size];
uint16_t head_2[1u << 16], next_2[block_size];

inline unsigned key_2(const uint8_t* p) { return unsigned(p[0]) << 8 | p[1]; }

inline unsigned key_4(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return (v * 2654435761u) >> (32 - hash_bits);
}

// Number of equal bytes at a and b, at most limit. Reads up to 7 bytes past
// the limit.
inline unsigned common_length(const uint8_t* a, const uint8_t* b, unsigned limit) {
  for (unsigned len = 0; len < limit; len += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + len, sizeof x);
    std::memcpy(&y, b + len, sizeof y);
    if (uint64_t diff = x ^ y) {
      unsigned same = std::endian::native == std::endian::little ? std::countr_zero(diff) / 8
                                                                  : std::countl_zero(diff) / 8;
      return std::min(len + same, limit);
    }
  }
  return limit;
}

// Moves the head of a chain past the positions before `low` and returns it.
inline uint16_t first_in_window(uint16_t* head, const uint16_t* next, unsigned k, uint16_t low) {
  uint16_t p = head[k];
  while (p < low) p = next[p];
  head[k] = p;
  return p;
}

}  // namespace

void index_block(const uint8_t* block, uint16_t n) {
  index_data = block;
  index_size = std::min(n, block_size);
  std::fill(std::begin(head_4), std::end(head_4), no_position);
  std::fill(std::begin(head_2), std::end(head_2), no_position);
  // From the end, so that every chain runs in rising order. The head found
  // when p is added is the next position of p's chain, and p is the nearest
  // earlier position of that one.
  for (int p = int(index_size) - 2; p >= 0; --p) {
    uint16_t pos = uint16_t(p);
    unsigned k = key_2(block + p);
    uint16_t q = head_2[k];
    next_2[p] = q;
    prev_2[p] = no_position;
    if (q != no_position) prev_2[q] = pos;
    head_2[k] = pos;
    if (p + 4 <= index_size) {
      unsigned h = key_4(block + p);
      next_4[p] = head_4[h];
      head_4[h] = pos;
    }
  }
}

Choice indexed_search_from(uint16_t i, uint16_t low) {
  const uint8_t* b = index_data;
  unsigned limit = std::min<unsigned>(index_size - i, max_match);

  if (limit >= 4) {
    unsigned best = 3;
    uint16_t best_pos = no_position;
    for (uint16_t p = first_in_window(head_4, next_4, key_4(b + i), low); p < i; p = next_4[p]) {
      if (b[p + best] != b[i + best]) continue;   // cannot be longer than the best
      unsigned len = common_length(b + p, b + i, limit);
      if (len > best) {
        best = len;
        best_pos = p;
        if (len == limit) break;
      }
    }
    if (best_pos != no_position) return {uint16_t(best), uint16_t(i - best_pos)};
  }
  // No match of 4 bytes. The first 2-byte match inside the window is the
  // farthest; the first one on from there with the same third byte is the
  // farthest 3-byte match.
  uint16_t farthest = first_in_window(head_2, next_2, key_2(b + i), low);
  if (limit >= 3) {
    for (uint16_t p = farthest; p < i; p = next_2[p])
      if (b[p + 2] == b[i + 2]) return {3, uint16_t(i - p)};
  }
  if (i - farthest <= max_short_distance) return {2, uint16_t(i - farthest)};
  return {};
}

}  // namespace lzpack
