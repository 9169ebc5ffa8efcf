#include "lzpack/match_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lzpack {

uint16_t index_size = 0;
uint16_t prev_2[block_size];
uint8_t stand_in[(block_size + index_chunk - 1) / index_chunk + max_stand_in / index_chunk + 1];

namespace {

const uint8_t* index_data = nullptr;

inline uint64_t load_64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline uint32_t load_32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Number of equal bytes at a and b, at most limit. Reads up to 15 bytes past
// the limit.
inline unsigned common_length(const uint8_t* a, const uint8_t* b, unsigned limit) {
  // Most compares end in the first 8 bytes; longer ones go 16 bytes a step.
  if (uint64_t diff = load_64(a) ^ load_64(b)) {
    unsigned same = std::endian::native == std::endian::little ? std::countr_zero(diff) / 8
                                                                : std::countl_zero(diff) / 8;
    return std::min(same, limit);
  }
#ifdef __SSE2__
  for (unsigned len = 8; len < limit; len += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + len));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + len));
    if (unsigned differ = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & 0xFFFFu)
      return std::min(len + unsigned(std::countr_zero(differ)), limit);
  }
#else
  for (unsigned len = 8; len < limit; len += 8) {
    if (uint64_t diff = load_64(a + len) ^ load_64(b + len)) {
      unsigned same = std::endian::native == std::endian::little ? std::countr_zero(diff) / 8
                                                                  : std::countl_zero(diff) / 8;
      return std::min(len + same, limit);
    }
  }
#endif
  return limit;
}

// Bit k set for each k < 64 where from[k] and from[k + 1] are the two bytes
// at `pair`. Reads from[0..79].
inline uint64_t pairs_at(const uint8_t* from, const uint8_t* pair) {
  uint64_t bits = 0;
#ifdef __SSE2__
  __m128i first = _mm_set1_epi8(char(pair[0])), second = _mm_set1_epi8(char(pair[1]));
  for (unsigned k = 0; k < 64; k += 16) {
    __m128i x = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)), first);
    __m128i y = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k + 1)), second);
    bits |= uint64_t(unsigned(_mm_movemask_epi8(_mm_and_si128(x, y)))) << k;
  }
#else
  for (unsigned k = 0; k < 64; ++k) bits |= uint64_t(from[k] == pair[0] && from[k + 1] == pair[1]) << k;
#endif
  return bits;
}

// ---------------------------------------------------------------------------
// Positions left out of the chains.
//
// The block is seen in chunks of 8 positions. A chunk is left out, with a
// stand-in distance d (1..max_stand_in), when from each of its positions q at
// least agreement_needed(d) bytes equal those d back. Then the match of q - d
// with any later position is at least as long as that of q, unless the match
// of q reaches past the first byte x at or after q where b[x] != b[x - d] (the
// break of the chunk); and q - d is farther. So q can only win a search at i
// - when q - d has left the window: q is one of the first max_stand_in
//   positions of the window, and those few are tried where their first 2
//   bytes are those at i (found for all 64 at once);
// - or when its match reaches past the break. As x - q >= d, the bytes of i
//   then agree with those d back from offset d up to x - q, and not at x - q:
//   that offset is the first j >= d where b[i + j] != b[i + j - d], and the
//   bytes up to x are those up to i + j. So of every break of distance d,
//   only x - j can win, and only when the bytes before it and at it are
//   those at i + j: the breaks are kept in chains by distance and those bytes.
// Inside a run or a short period every position is left out but those near
// a break; in text or a program image hardly any. A distance found is given
// at once to all the chunks of its zone, and the stretches of positions left
// on the chains are listed, so that building a chain does not visit the
// left-out chunks.
// Chunks that reach the last three positions of the block stay on the chains.
// So a left-out position always has a match of 4 bytes or more (the bytes d
// back), and a search that finds none starts from a position on the chains.

constexpr unsigned chunk = index_chunk;
constexpr unsigned chunk_count = (block_size + chunk - 1) / chunk;
bool index_left_out = false;          // some chunk of the block is left out
bool index_mostly_left_out = false;   // more than half of them

// The stretches of positions on the chains, in rising order, none empty.
struct Stretch {
  uint16_t from, to;   // to: exclusive
};
Stretch chained[chunk_count + 1];
unsigned chained_count = 0;

// At least d, for the reasoning above, and 4. A higher floor keeps more
// positions before a break on the chains and leaves fewer candidates.
inline unsigned agreement_needed(unsigned d) { return std::max(d, 16u); }

// The number of bytes from `at` on (at most limit) that equal those d back.
inline unsigned agreement(const uint8_t* b, unsigned at, unsigned d, unsigned limit) {
  return common_length(b + at, b + at - d, limit);
}

// The breaks of the block in rising order, linked by key. zone: the first
// position of the left-out chunks that the break ends.
struct Break {
  uint16_t at, zone, next;
  uint8_t distance;
};
Break breaks[chunk_count];
unsigned break_count = 0;
// Of each key, the first break not below the window of the last search (moved
// forward as the window moves).
constexpr unsigned break_key_bits = 12;
uint16_t first_break[1u << break_key_bits];
uint16_t longest_zone[1u << break_key_bits];   // of each key, the most bytes from a zone to its break
// Of each distance, the first and the last break of the block.
uint16_t first_break_of[max_stand_in + 1], last_break[max_stand_in + 1];
uint64_t distances_used = 0;              // bit d - 1 for each distance with a break in the block

// The key of a break at x of distance d: d and the 8 bytes up to x.
inline unsigned break_key(const uint8_t* x, unsigned d) {
  return unsigned(((load_64(x - 7) + d) * 0x9E3779B97F4A7C15u) >> (64 - break_key_bits));
}

// Finds the stand-in distances of the chunks: one at which the bytes agree
// far enough, the distances that worked last tried first. Data that does not
// repeat at short distances has all of them tried less often.
struct DistanceFinder {
  const uint8_t* b;
  unsigned n;
  uint8_t recent[4] = {};   // the distances that worked last, the last first
  unsigned wait = 0;        // chunks until all distances are tried again
  unsigned misses = 0;      // trials of all distances in a row that found none

  // The break of the chunk at `at` for distance t when t works, else 0.
  unsigned break_for(unsigned at, unsigned t) const {
    if (t == 0 || t > at || load_64(b + at) != load_64(b + at - t)) return 0;
    unsigned reach = agreement(b, at, t, n - at);
    return reach >= std::min(chunk - 1 + agreement_needed(t), n - at) ? at + reach : 0;
  }
  unsigned take(unsigned k, unsigned t) {
    std::copy_backward(recent, recent + k, recent + k + 1);
    return recent[0] = uint8_t(t);
  }
  // The distance for the chunk at `at` and its break, or 0. The distance of
  // the last chunk, whose break came too close, is not tried again.
  unsigned find(unsigned at, unsigned last, unsigned& at_break) {
    for (unsigned k = 0; k < std::size(recent); ++k)
      if (recent[k] != last && (at_break = break_for(at, recent[k])) != 0) return take(k, recent[k]);
    if (wait > 0) {
      --wait;
      return 0;
    }
    // Only the distances t at which the 2 bytes at `at` and the 2 bytes 16
    // on are found again t back (bit 64 - t), nearest first.
    uint64_t maybe = at >= max_stand_in ? pairs_at(b + at - 64, b + at) & pairs_at(b + at - 48, b + at + 16) : ~uint64_t(0);
    for (; maybe != 0; maybe &= ~(uint64_t(1) << (63 - std::countl_zero(maybe)))) {
      unsigned t = unsigned(std::countl_zero(maybe)) + 1;
      if (t != last && (at_break = break_for(at, t)) != 0) {
        misses = 0;
        return take(std::size(recent) - 1, t);
      }
    }
    misses = std::min(misses + 1, 4u);
    wait = (1u << misses) - 1;
    return 0;
  }
};

// Returns the number of chunks left out.
unsigned find_stand_ins(const uint8_t* b, unsigned n) {
  std::fill(std::begin(last_break), std::end(last_break), 0);
  distances_used = 0;
  break_count = 0;
  DistanceFinder finder{b, n};
  unsigned chunks = n >= chunk + 3 ? (n - chunk - 3) / chunk + 1 : 0;
  unsigned left_out = 0, last = 0;   // last: the distance of the last chunk, 0 when chained
  unsigned chained_from = 0;         // the start of the last stretch on the chains
  chained_count = 0;
  for (unsigned c = 0; c < chunks;) {
    unsigned at = c * chunk, at_break;
    unsigned d = last = finder.find(at, last, at_break);
    if (d == 0) {
      stand_in[c++] = 0;
      continue;
    }
    if (at_break < n && at_break != last_break[d]) {
      breaks[break_count++] = {uint16_t(at_break), uint16_t(at), no_position, uint8_t(d)};
      if (last_break[d] == 0) first_break_of[d] = uint16_t(at_break);
      last_break[d] = uint16_t(at_break);
      distances_used |= uint64_t(1) << (d - 1);
    }
    // This chunk and those after it whose positions all agree far enough
    // before the break (or up to the block's end).
    unsigned zone_end = at_break == n ? chunks : std::min(chunks, (at_break - (chunk - 1 + agreement_needed(d))) / chunk + 1);
    // Eight chunks a store (zones are short in data that breaks often); the
    // chunks written past the zone are written again after it, and stand_in
    // has room for them past the last chunk.
    uint64_t eight = 0x0101010101010101u * d;
    for (unsigned k = c; k < zone_end; k += 8) std::memcpy(stand_in + k, &eight, sizeof eight);
    left_out += zone_end - c;
    if (chained_from < at) chained[chained_count++] = {uint16_t(chained_from), uint16_t(at)};
    c = zone_end;
    chained_from = c * chunk;
  }
  if (chained_from < n) chained[chained_count++] = {uint16_t(chained_from), uint16_t(n)};
  std::fill(stand_in + chunks, std::end(stand_in), 0);
  // The breaks come in the order of their zones. A zone ends less than
  // max_stand_in + 2 chunks before its break, and every later zone starts
  // after that end, so a break comes after at most a few that it precedes.
  for (unsigned e = 1; e < break_count; ++e) {
    Break x = breaks[e];
    unsigned f = e;
    for (; f > 0 && breaks[f - 1].at > x.at; --f) breaks[f] = breaks[f - 1];
    breaks[f] = x;
  }
  std::fill(std::begin(first_break), std::end(first_break), no_position);
  std::fill(std::begin(longest_zone), std::end(longest_zone), 0);
  uint16_t last_of_key[1u << break_key_bits];
  for (unsigned e = 0; e < break_count; ++e) {
    unsigned k = break_key(b + breaks[e].at, breaks[e].distance);
    longest_zone[k] = std::max<uint16_t>(longest_zone[k], uint16_t(breaks[e].at - breaks[e].zone));
    (first_break[k] == no_position ? first_break[k] : breaks[last_of_key[k]].next) = uint16_t(e);
    last_of_key[k] = uint16_t(e);
  }
  return left_out;
}

// Calls f(p) for every position p of the chains of K bytes (those not left
// out, with K bytes before the block's end), falling or rising.
template <unsigned K, bool rising = false, class F>
inline void for_chained_positions(unsigned n, F f) {
  if (n < K) return;
  unsigned end = n - K + 1;
  for (unsigned k = 0; k < chained_count; ++k) {
    const Stretch& s = chained[rising ? k : chained_count - 1 - k];
    unsigned last = std::min<unsigned>(s.to, end);
    if (rising)
      for (unsigned p = s.from; p < last; ++p) f(uint16_t(p));
    else
      for (unsigned p = last; p-- > s.from;) f(uint16_t(p));
  }
}

// ---------------------------------------------------------------------------
// Chains.
//
// Backward chains link every chained position to the nearest earlier one
// with the same first 2 bytes (prev_2, built for every block) or 3 bytes (by
// a hash, built on the first search that needs it). A search whose backward
// chain holds only a few positions inside the window just tries them.
//
// Rising chains serve the searches where that chain is long. head[k] is the
// first position of chain k not below the window of the last search (moved
// forward as the window moves), next[p] the next position of p's chain. Those
// of 3 and 4 bytes are built on the first search that needs them, those of 8
// and 12 bytes once walks on the chain below have visited enough positions
// that the longer chain would have skipped.

inline unsigned key_2(const uint8_t* p) { return unsigned(p[0]) << 8 | p[1]; }

constexpr unsigned hash_bits = 14;

template <unsigned K>
inline unsigned key_of(const uint8_t* p) {
  constexpr uint64_t m = 0x9E3779B97F4A7C15u;
  if constexpr (K == 3)
    return ((load_32(p) & 0xFFFFFFu) * 2654435761u) >> (32 - hash_bits);
  else if constexpr (K == 4)
    return (load_32(p) * 2654435761u) >> (32 - hash_bits);
  else if constexpr (K == 8)
    return unsigned((load_64(p) * m) >> (64 - hash_bits));
  else
    return unsigned(((load_64(p) ^ load_32(p + 8) * 0xC2B2AE3D27D4EB4Fu) * m) >> (64 - hash_bits));
}

// Whether the K bytes at a and b are the same (K = 8 or 12).
template <unsigned K>
inline bool same_key(const uint8_t* a, const uint8_t* b) {
  if constexpr (K == 8)
    return load_64(a) == load_64(b);
  else
    return load_64(a) == load_64(b) && load_32(a + 8) == load_32(b + 8);
}

// The last position of each chain while the backward chains are built, with
// the number of the block in the high half, so that the entries of earlier
// blocks need no reset.
uint32_t last_2[1u << 16];
uint32_t block_number = 0;

struct BackChains {
  bool built;
  uint16_t last[1u << hash_bits];
  uint16_t prev[block_size];   // like prev_2
};

BackChains back_3;

// Builds prev_2.
void build_backward_chains() {
  const uint8_t* b = index_data;
  if (++block_number == 1u << 16) {   // the numbers wrapped around
    std::fill(std::begin(last_2), std::end(last_2), 0);
    block_number = 1;
  }
  uint32_t number = block_number << 16;
  for_chained_positions<2, true>(index_size, [&](uint16_t p) {
    unsigned k = key_2(b + p);
    uint32_t last = last_2[k];
    prev_2[p] = (last & 0xFFFF0000u) == number ? uint16_t(last) : no_position;
    last_2[k] = number | p;
  });
}

// Builds the backward chains of 3 bytes unless they are built.
void use_back_3() {
  if (back_3.built) return;
  std::fill(std::begin(back_3.last), std::end(back_3.last), no_position);
  const uint8_t* b = index_data;
  for_chained_positions<3, true>(index_size, [&](uint16_t p) {
    unsigned k = key_of<3>(b + p);
    back_3.prev[p] = back_3.last[k];
    back_3.last[k] = p;
  });
  back_3.built = true;
}

struct Chains {
  bool built;
  unsigned longer_would_save;   // steps of walks on these chains that the longer ones would skip
  uint16_t head[1u << hash_bits];
  uint16_t next[block_size];
};

Chains chains_3, chains_4, chains_8, chains_12;

// From the end, so that every chain runs in rising order: the head found when
// p is added is the next position of p's chain.
template <unsigned K>
void build_chains(Chains& ch) {
  std::fill(std::begin(ch.head), std::end(ch.head), no_position);
  const uint8_t* b = index_data;
  for_chained_positions<K>(index_size, [&](uint16_t p) {
    unsigned k = key_of<K>(b + p);
    ch.next[p] = ch.head[k];
    ch.head[k] = p;
  });
  ch.built = true;
}

// ---------------------------------------------------------------------------
// The search.

struct Match {
  unsigned length = 0;   // 0: none
  uint16_t pos = no_position;
};

// Of two matches the longer, of equally long ones the farther.
inline Match better(Match a, Match b) {
  if (a.length != b.length) return a.length > b.length ? a : b;
  return a.pos <= b.pos ? a : b;
}

// The farthest of the longest matches with i among candidates offered
// farthest first: longer than `floor` (which must be below `cap`), at most
// `cap` long.
struct Longest {
  uint16_t i;
  unsigned best;   // the floor until a match is taken
  unsigned cap;
  uint16_t pos = no_position;

  // Tries p; true when nothing later can be better.
  bool take(uint16_t p) {
    const uint8_t* b = index_data;
    if (b[p + best] != b[i + best]) return false;   // cannot be longer than the best
    unsigned len = common_length(b + p, b + i, cap);
    if (len <= best) return false;
    best = len;
    pos = p;
    return len == cap;
  }
  Match result() const { return pos == no_position ? Match{} : Match{best, pos}; }
};

// Moves the head of a chain past the positions before `low` and returns it.
inline uint16_t first_in_window(Chains& ch, unsigned k, uint16_t low) {
  uint16_t p = ch.head[k];
  while (p < low) p = ch.next[p];
  ch.head[k] = p;
  return p;
}

// What a walk along a chain saw.
struct Walked {
  unsigned steps = 0;    // positions visited
  unsigned longer = 0;   // of those, the ones that share the first `Longer` bytes with i
};

// Walks a chain from the far end of the window up to `end` (exclusive).
template <unsigned Longer = 0>
inline Walked walk(Chains& ch, unsigned k, uint16_t low, uint16_t end, Longest& l) {
  const uint8_t* b = index_data;
  Walked w;
  for (uint16_t p = first_in_window(ch, k, low); p < end; p = ch.next[p]) {
    ++w.steps;
    if constexpr (Longer != 0) w.longer += same_key<Longer>(b + p, b + l.i);
    if (l.take(p)) break;
  }
  return w;
}

// The farthest of the longest matches of 2 bytes or more among the left-out
// positions whose stand-in has left the window.
Match left_out_near_edge(uint16_t i, uint16_t low, unsigned limit) {
  static_assert(max_stand_in == 64);
  const uint8_t* b = index_data;
  Longest l{i, 1, limit};
  // Bit p - low for each p that starts with the bytes at i.
  uint64_t m = pairs_at(b + low, b + i);
  if (i - low < int(max_stand_in)) m &= (uint64_t(1) << (i - low)) - 1;
  while (m != 0) {
    unsigned p = low + unsigned(std::countr_zero(m));
    if (p < low + stand_in[p / chunk]) {
      if (l.take(uint16_t(p))) break;
      m &= m - 1;
    } else {
      // Neither p nor the rest of its chunk.
      unsigned next_chunk = (p / chunk + 1) * chunk - low;
      m = next_chunk < 64 ? m & ~((uint64_t(1) << next_chunk) - 1) : 0;
    }
  }
  return l.result();
}

// The farthest of the longest matches with i among the left-out positions
// whose match with i reaches past their chunk's break.
Match break_candidates(uint16_t i, uint16_t low, unsigned limit) {
  const uint8_t* b = index_data;
  Match found;
  // For a distance d below 15, j >= 16 >= d + 2: the first 2 bytes of i
  // are found again d bytes on.
  constexpr uint64_t below_15 = (uint64_t(1) << 14) - 1;
  for (uint64_t m = distances_used & (pairs_at(b + i + 1, b + i) | ~below_15); m != 0; m &= m - 1) {
    unsigned d = unsigned(std::countr_zero(m)) + 1;
    // No break that a match from the window reaches past.
    if (d >= limit || last_break[d] < low + agreement_needed(d) || first_break_of[d] >= i + limit) continue;
    unsigned j = d + common_length(b + i + d, b + i, limit - d);
    if (j >= limit || j < agreement_needed(d)) continue;
    unsigned k = break_key(b + i + j, d);
    if (longest_zone[k] < j) continue;
    Longest l{i, j, limit};
    uint16_t e = first_break[k];
    while (e != no_position && breaks[e].at < low) e = breaks[e].next;
    first_break[k] = e;
    // Past a match of the greatest length, only farther ones count.
    unsigned end = found.length == limit ? found.pos + j : i + j;
    for (; e != no_position && breaks[e].at < end; e = breaks[e].next) {
      const Break& x = breaks[e];
      if (x.distance == d && x.at >= x.zone + j && x.at >= low + j && l.take(uint16_t(x.at - j))) break;
    }
    found = better(found, l.result());
  }
  return found;
}

// The code for the longest match found: a match of 3 bytes or more, or of 2
// bytes within 255; otherwise a literal.
inline Choice choice_of(uint16_t i, Match m) {
  if (m.length >= 3 || (m.length == 2 && i - m.pos <= max_short_distance))
    return {uint16_t(m.length), uint16_t(i - m.pos)};
  return {};
}

// A shortcut that is tried while it works at least one time in four in the
// block: a success earns three more tries, a failure costs one.
struct Shortcut {
  int credit = 16;
  bool worth_trying() const { return credit > 0; }
  bool note(bool worked) {
    credit = worked ? std::min(credit + 3, 64) : credit - 1;
    return worked;
  }
};

// The backward chains are followed while they hold at most this many
// positions inside the window.
constexpr unsigned few_on_2_chain = 4, few_on_3_chain = 16;
Shortcut near_on_2, near_on_3;
uint16_t near_positions[window_size];

// The positions of a backward chain inside the window, nearest first, into
// near_positions, when there are at most `max` of them.
inline bool few_near(const uint16_t* prev, uint16_t i, uint16_t low, unsigned max, unsigned& count) {
  count = 0;
  for (uint16_t q = prev[i]; q != no_position && q >= low; q = prev[q]) {
    if (count == max) return false;
    near_positions[count++] = q;
  }
  return true;
}

// The farthest of the longest matches with i among the `count` positions
// found by few_near.
inline Match longest_near(uint16_t i, unsigned floor, unsigned limit, unsigned count) {
  Longest l{i, floor, limit};
  while (count > 0 && !l.take(near_positions[--count])) {
  }
  return l.result();
}

// The longer chains are built once the walks on these in the block have
// visited more positions that are not on the longer ones than an eighth of
// the block (about a quarter of what building them costs).
constexpr unsigned worth_building_longer = 8;

// The floor of a search for matches of k bytes or more when the positions
// left out of the chains offer `edge`: what is found must be a longer match,
// or one as long and farther.
inline unsigned floor_for(unsigned k, Match edge) { return std::max(k - 1, edge.length > 0 ? edge.length - 1 : 0u); }

// The search on one rising chain of K bytes or more: true when the longest
// match is found, in `found`. Otherwise no match reaches K bytes, and `cap`
// drops below K.
template <unsigned K, unsigned Longer = 0>
bool search_chains(Chains& ch, Chains* longer, uint16_t i, uint16_t low, Match edge, unsigned& cap,
                   Match& found) {
  if (cap < K || !ch.built) return false;
  Longest l{i, floor_for(K, edge), cap};
  uint16_t end = edge.length >= cap ? edge.pos : i;
  unsigned k = key_of<K>(index_data + i);
  if (longer != nullptr && !longer->built) {
    Walked w = walk<Longer>(ch, k, low, end, l);
    ch.longer_would_save += w.steps - w.longer;
    if (ch.longer_would_save > index_size / worth_building_longer) build_chains<Longer>(*longer);
  } else {
    walk(ch, k, low, end, l);
  }
  found = better(l.result(), edge);
  if (found.length >= K) return true;
  cap = K - 1;
  return false;
}

// With no match of 4 bytes, the farthest 3-byte match along the backward
// chain of i (which is on the chains then).
Match farthest_3_back(uint16_t i, uint16_t low, unsigned& steps) {
  const uint8_t* b = index_data;
  uint16_t farthest = no_position;
  for (uint16_t q = back_3.prev[i]; q != no_position && q >= low; q = back_3.prev[q]) {
    ++steps;
    if (b[q] == b[i] && b[q + 1] == b[i + 1] && b[q + 2] == b[i + 2]) farthest = q;
  }
  return farthest == no_position ? Match{} : Match{3, farthest};
}

// Until walks along the backward chains of 3 bytes in this block have
// visited half as many positions as the block has, the rising ones are not
// built.
unsigned three_back_steps = 0;

// No match of 3 bytes: the farthest 2-byte match counts only within 255
// bytes. i is on the chains here, so prev_2 leads back from it.
Choice two_byte_choice(uint16_t i, uint16_t low, Match edge) {
  unsigned near_end = i > max_short_distance ? i - max_short_distance : 0;
  uint16_t farthest = no_position;
  uint16_t q = prev_2[i];
  for (; q != no_position && q >= low && q >= near_end; q = prev_2[q]) farthest = q;
  if (q != no_position && q >= low) farthest = q;   // one farther than 255
  return choice_of(i, better(farthest == no_position ? Match{} : Match{2, farthest}, edge));
}

// The search along the rising chains, from the longest down, with `edge` the
// best match among the positions left out of them. Out of line, so that the
// common searches that end on a short backward chain stay small.
[[gnu::noinline]] Choice search_rising_chains(uint16_t i, uint16_t low, unsigned limit, Match edge) {
  if (!chains_4.built) build_chains<4>(chains_4);
  unsigned cap = limit;   // no match can be longer
  Match found;
  if (search_chains<12>(chains_12, nullptr, i, low, edge, cap, found) ||
      search_chains<8, 12>(chains_8, &chains_12, i, low, edge, cap, found) ||
      search_chains<4, 8>(chains_4, &chains_8, i, low, edge, cap, found))
    return choice_of(i, found);
  if (cap >= 3) {
    // No match of 4 bytes: the farthest true 3-byte match is the one.
    Match m;
    if (chains_3.built) {
      Longest l{i, floor_for(3, edge), 3};
      walk(chains_3, key_of<3>(index_data + i), low, edge.length >= 3 ? edge.pos : i, l);
      m = l.result();
    } else {
      use_back_3();
      unsigned steps = 0;
      m = farthest_3_back(i, low, steps);
      three_back_steps += steps;
      if (three_back_steps > index_size / 2) build_chains<3>(chains_3);
    }
    found = better(m, edge);
    if (found.length >= 3) return choice_of(i, found);
  }
  return two_byte_choice(i, low, edge);
}

}  // namespace

void index_block(const uint8_t* block, uint16_t n) {
  index_data = block;
  index_size = std::min(n, block_size);
  unsigned left_out = find_stand_ins(block, index_size);
  index_left_out = left_out > 0;
  index_mostly_left_out = left_out > index_size / chunk / 2;
  back_3.built = false;
  for (Chains* ch : {&chains_3, &chains_4, &chains_8, &chains_12}) {
    ch->built = false;
    ch->longer_would_save = 0;
  }
  near_on_2 = near_on_3 = Shortcut{};
  three_back_steps = 0;
  build_backward_chains();
}

Choice indexed_search_from(uint16_t i, uint16_t low) {
  unsigned limit = std::min<unsigned>(index_size - i, max_match);
  Match edge;
  if (index_left_out) {
    edge = break_candidates(i, low, limit);
    if (left_out_near(low)) edge = better(left_out_near_edge(i, low, limit), edge);
    if (stand_in[i / chunk] != 0) return search_rising_chains(i, low, limit, edge);
  }
  // Few candidates on a backward chain: try them, farthest first.
  unsigned count;
  if (near_on_2.worth_trying() && near_on_2.note(few_near(prev_2, i, low, few_on_2_chain, count)))
    return choice_of(i, better(longest_near(i, 1, limit, count), edge));
  // Where most of the block is left out, most searches start on the rising
  // chains anyway: building the backward chains of 3 bytes would not pay.
  if (limit >= 3 && near_on_3.worth_trying() && !index_mostly_left_out) {
    use_back_3();
    if (near_on_3.note(few_near(back_3.prev, i, low, few_on_3_chain, count))) {
      Match found = better(longest_near(i, floor_for(3, edge), limit, count), edge);
      if (found.length >= 3) return choice_of(i, found);
      return two_byte_choice(i, low, edge);
    }
  }
  return search_rising_chains(i, low, limit, edge);
}

}  // namespace lzpack
