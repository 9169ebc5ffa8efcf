// The compressed stream of lzpack and the single pass that writes it.
//
// The input is taken in blocks of `block_size` bytes. Each byte of a block goes
// out either as a literal or, together with the bytes after it, as a back
// reference into the same block (at most `window_size` bytes back, at most
// `max_match` bytes long). A stream of flag bits, packed into 16-bit words,
// tells the codes apart:
//
//   literal            1            the byte
//   short match        0 0 L1 L0    offset low byte          length 2..5, offset -1..-255
//   long match 3..9    0 1          b1, b2 | (length - 2)    offset -1..-8192
//   long match 10..255 0 1          b1, b2, length
//   end                0 1          01h 00h 00h
//
// with b1 = offset AND FFh and b2 = (offset >> 5) AND F8h over the offset as a
// 16-bit two's-complement number. Each flag bit enters the word at bit 15 while
// the word shifts right, so the first bit of a word is its bit 0; a word is
// written little-endian as soon as its sixteenth bit is in, followed by the code
// bytes pending at that moment (a code's bits are put before its bytes). The
// stream has no header, no length and no checksum.
#pragma once

#include <cstdint>
#include <cstdio>

namespace lzpack {

inline constexpr uint16_t block_size = 17664;   // 4500h
inline constexpr uint16_t window_size = 8192;
inline constexpr uint16_t max_match = 255;
inline constexpr uint16_t max_short_distance = 255;
inline constexpr uint16_t max_short_length = 5;

// What to send at one position of a block: a literal (length 0) or a match of
// `length` bytes that starts `distance` bytes back.
struct Choice {
  uint16_t length = 0;
  uint16_t distance = 0;
  friend bool operator==(const Choice&, const Choice&) = default;
};

// A way to choose the code at each position. `start_block` is called once per
// block, then `choose` for rising positions 1..n-1 of that block.
struct MatchSearch {
  void (*start_block)(const uint8_t* block, uint16_t n);
  Choice (*choose)(uint16_t i);
};

// Compresses the whole input into the output. Returns the number of bytes
// written, or -1 when a write was short or the input could not be read.
int64_t compress_file(FILE* input, FILE* output, const MatchSearch& search);
int64_t compress_file(FILE* input, FILE* output);   // with the indexed search

}  // namespace lzpack
