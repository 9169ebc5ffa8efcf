#include "lzpack/compressor.h"

#include "lzpack/match_index.h"

namespace lzpack {

namespace {

// The current block, with room for the match search to read past its end.
uint8_t block[block_size + index_slack];

// The stream being written by one run of compress_file. A code's bytes go
// straight into the buffer, behind a gap kept for the flag word that holds the
// code's first flag bit; the word fills the gap once its sixteenth bit is in.
// That gives the order of writing each word, when complete, with the bytes
// added since the previous one (at most 25: the bytes of a code whose bits
// completed the previous word, then those of the codes begun in this one).
// Complete words and their bytes go to the file in large pieces: a call of
// fwrite for every flag word would cost more than the whole match search on
// data that does not repeat.
struct Output {
  FILE* file;
  uint16_t flag_word = 0;      // bits put so far, the newest at bit 15
  unsigned flag_count = 0;     // how many bits flag_word holds (0..15)
  size_t word_at = 0;          // the gap of flag_word in the buffer
  size_t used = 2;             // bytes in the buffer
  int64_t bytes_written = 0;   // complete words and their bytes so far
};

constexpr size_t out_capacity = 1 << 16;
constexpr size_t out_reserve = 64;   // room for a word and its bytes, with margin
uint8_t out_buffer[out_capacity];

// Out of line and given only the file, so that the Output of a run can stay
// in registers.
int write_out(FILE* file, size_t size) { return std::fwrite(out_buffer, 1, size, file) == size ? 0 : -1; }

// Fills the gap of the complete flag word and opens the gap of the next one,
// after handing the buffer to the file when it is nearly full.
inline int complete_word(Output& out, uint16_t word) {
  out_buffer[out.word_at] = uint8_t(word & 0xFF);
  out_buffer[out.word_at + 1] = uint8_t(word >> 8);
  out.bytes_written += int64_t(out.used - out.word_at);
  out.flag_word = 0;
  out.flag_count = 0;
  if (out.used + out_reserve > out_capacity) {
    if (write_out(out.file, out.used) < 0) return -1;
    out.used = 0;
  }
  out.word_at = out.used;
  out.used += 2;
  return 0;
}

// Adds one flag bit (bit 0 of `bit`); the sixteenth bit of a word completes it,
// and its bytes follow it. 0, or -1 when a write was short.
inline int put_flag_bit(Output& out, unsigned bit) {
  out.flag_word = uint16_t(out.flag_word >> 1 | (bit & 1u) << 15);
  if (++out.flag_count < 16) return 0;
  return complete_word(out, out.flag_word);
}

// Completes the last, partial flag word (its first bit brought to bit 0, 0000h
// when it holds none) and writes everything still held back. 0, or -1 when a
// write was short.
inline int flush_flags(Output& out) {
  uint16_t word = out.flag_count == 0 ? 0 : uint16_t(out.flag_word >> (16 - out.flag_count));
  if (complete_word(out, word) < 0) return -1;
  // The gap just opened holds no word: it is not written.
  return write_out(out.file, out.word_at);
}

inline void add_byte(Output& out, uint8_t byte) { out_buffer[out.used++] = byte; }

inline int put_literal(Output& out, uint8_t byte) {
  if (put_flag_bit(out, 1) < 0) return -1;
  add_byte(out, byte);
  return 0;
}

// Adds `count` flag bits, the first in bit 0 of `bits`: at once while they
// fit in the current word, else one by one.
inline int put_flag_bits(Output& out, unsigned bits, unsigned count) {
  if (out.flag_count + count < 16) {
    out.flag_word = uint16_t(out.flag_word >> count | bits << (16 - count));
    out.flag_count += count;
    return 0;
  }
  for (unsigned k = 0; k < count; ++k)
    if (put_flag_bit(out, bits >> k) < 0) return -1;
  return 0;
}

inline int put_match(Output& out, Choice match) {
  uint16_t offset = uint16_t(-match.distance);   // 16-bit two's complement
  uint8_t low = uint8_t(offset & 0xFF);
  if (match.length <= max_short_length && match.distance <= max_short_distance) {
    // 0, 0, then (length - 2) high bit first.
    unsigned code = match.length - 2u;
    if (put_flag_bits(out, (code >> 1) << 2 | (code & 1u) << 3, 4) < 0) return -1;
    add_byte(out, low);
    return 0;
  }
  if (put_flag_bits(out, 0b10, 2) < 0) return -1;   // 0, 1
  uint8_t high = uint8_t((offset >> 5) & 0xF8);
  add_byte(out, low);
  if (match.length <= 9) {
    add_byte(out, uint8_t(high | (match.length - 2)));
  } else {
    add_byte(out, high);
    add_byte(out, uint8_t(match.length));
  }
  return 0;
}

inline int put_end(Output& out) {
  if (put_flag_bits(out, 0b10, 2) < 0) return -1;   // 0, 1
  add_byte(out, 0x01);
  add_byte(out, 0x00);
  add_byte(out, 0x00);
  return 0;
}

template <class Choose>
int compress_block(Output& out, uint16_t n, Choose choose) {
  if (put_literal(out, block[0]) < 0) return -1;
  for (uint16_t i = 1; i < n;) {
    Choice c = choose(i);
    if (c.length == 0) {
      if (put_literal(out, block[i]) < 0) return -1;
      ++i;
    } else {
      if (put_match(out, c) < 0) return -1;
      i = uint16_t(i + c.length);
    }
  }
  return 0;
}

template <class Start, class Choose>
int64_t compress_blocks(FILE* input, FILE* output, Start start, Choose choose) {
  Output out{output};
  for (;;) {
    size_t n = std::fread(block, 1, block_size, input);
    // A failed read is not the end of the input: stop rather than close a
    // stream that silently lacks the rest of the file.
    if (std::ferror(input)) return -1;
    if (n == 0) break;
    start(block, uint16_t(n));
    if (compress_block(out, uint16_t(n), choose) < 0) return -1;
  }
  if (put_end(out) < 0 || flush_flags(out) < 0) return -1;
  return out.bytes_written;
}

}  // namespace

int64_t compress_file(FILE* input, FILE* output, const MatchSearch& search) {
  return compress_blocks(input, output, search.start_block, search.choose);
}

int64_t compress_file(FILE* input, FILE* output) {
  // The indexed search called directly, so that it is inlined into the loop.
  return compress_blocks(input, output, index_block, [](uint16_t i) { return indexed_choice(i); });
}

}  // namespace lzpack
