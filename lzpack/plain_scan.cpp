/*
 * Searches by brute force over a block that plain_start_block only points at, so the block must
 * stay alive and unmoved for as long as plain_choice is asked about it.
 */
#include "lzpack/plain_scan.h"

#include <algorithm>
#include <cstring>

namespace lzpack {

namespace {
const uint8_t* plain_data = nullptr;
uint16_t plain_size = 0;
}  // namespace

void plain_start_block(const uint8_t* block, uint16_t n) {
  plain_data = block;
  plain_size = n;
}

Choice plain_choice(uint16_t i) {
  const uint8_t* b = plain_data;
  unsigned limit = std::min<unsigned>(plain_size - i, max_match);
  unsigned best = 0;
  unsigned best_pos = 0;
  for (unsigned p = i - std::min<unsigned>(i, window_size); p < i; ++p) {
    const void* hit = std::memchr(b + p, b[i], i - p);
    if (hit == nullptr) break;
    p = unsigned(static_cast<const uint8_t*>(hit) - b);
    unsigned len = 0;
    while (len < limit && b[p + len] == b[i + len]) ++len;
    // Only a strictly longer match replaces the best: p climbs towards i, so among equal lengths
    // the farthest one stays.
    if (len > best) {
      best = len;
      best_pos = p;
      if (len == limit) break;
    }
  }
  unsigned distance = i - best_pos;
  if ((distance <= max_short_distance && best >= 2) || best >= 3)
    return {uint16_t(best), uint16_t(distance)};
  return {};
}

}  // namespace lzpack
