#include "lzpack/compressor.h"

#include <algorithm>

#include "lzpack/match_index.h"

namespace lzpack {

uint16_t flag_word = 0;
uint16_t flag_count = 0;
uint8_t pending_bytes[max_pending];
uint16_t pending_count = 0;
int64_t bytes_written = 0;

namespace {

// The current block, with room for the match search to read a word past its end.
uint8_t block[block_size + 8];

// Writes a flag word and the pending bytes, then empties the buffer.
int write_word(FILE* output, uint16_t word) {
  uint8_t out[2 + max_pending];
  out[0] = uint8_t(word & 0xFF);
  out[1] = uint8_t(word >> 8);
  std::copy(pending_bytes, pending_bytes + pending_count, out + 2);
  size_t size = 2u + pending_count;
  pending_count = 0;
  if (std::fwrite(out, 1, size, output) != size) return -1;
  bytes_written += int64_t(size);
  return 0;
}

// Code bytes are always added after their code's flag bits. The buffer cannot
// overflow (a word carries at most 25 bytes); the guard keeps it so if that
// reasoning is ever broken.
inline void add_byte(uint8_t byte) {
  if (pending_count < max_pending) pending_bytes[pending_count++] = byte;
}

int put_literal(FILE* output, uint8_t byte) {
  if (put_flag_bit(output, 1) < 0) return -1;
  add_byte(byte);
  return 0;
}

int put_match(FILE* output, Choice match) {
  uint16_t offset = uint16_t(-match.distance);   // 16-bit two's complement
  uint8_t low = uint8_t(offset & 0xFF);
  if (match.length <= max_short_length && match.distance <= max_short_distance) {
    unsigned code = match.length - 2u;
    if (put_flag_bit(output, 0) < 0 || put_flag_bit(output, 0) < 0 ||
        put_flag_bit(output, code >> 1) < 0 || put_flag_bit(output, code) < 0)
      return -1;
    add_byte(low);
    return 0;
  }
  if (put_flag_bit(output, 0) < 0 || put_flag_bit(output, 1) < 0) return -1;
  uint8_t high = uint8_t((offset >> 5) & 0xF8);
  add_byte(low);
  if (match.length <= 9) {
    add_byte(uint8_t(high | (match.length - 2)));
  } else {
    add_byte(high);
    add_byte(uint8_t(match.length));
  }
  return 0;
}

int put_end(FILE* output) {
  if (put_flag_bit(output, 0) < 0 || put_flag_bit(output, 1) < 0) return -1;
  add_byte(0x01);
  add_byte(0x00);
  add_byte(0x00);
  return 0;
}

template <class Choose>
int compress_block(FILE* output, uint16_t n, Choose choose) {
  if (put_literal(output, block[0]) < 0) return -1;
  for (uint16_t i = 1; i < n;) {
    Choice c = choose(i);
    if (c.length == 0) {
      if (put_literal(output, block[i]) < 0) return -1;
      ++i;
    } else {
      if (put_match(output, c) < 0) return -1;
      i = uint16_t(i + c.length);
    }
  }
  return 0;
}

template <class Start, class Choose>
int64_t compress_blocks(FILE* input, FILE* output, Start start, Choose choose) {
  flag_word = 0;
  flag_count = 0;
  pending_count = 0;
  bytes_written = 0;
  for (;;) {
    size_t n = std::fread(block, 1, block_size, input);
    // A failed read is not the end of the input: stop rather than close a
    // stream that silently lacks the rest of the file.
    if (std::ferror(input)) return -1;
    if (n == 0) break;
    start(block, uint16_t(n));
    if (compress_block(output, uint16_t(n), choose) < 0) return -1;
  }
  if (put_end(output) < 0 || flush_flags(output) < 0) return -1;
  return bytes_written;
}

}  // namespace

int put_flag_bit(FILE* output, unsigned bit) {
  flag_word = uint16_t(flag_word >> 1 | (bit & 1u) << 15);
  if (++flag_count < 16) return 0;
  uint16_t word = flag_word;
  flag_word = 0;
  flag_count = 0;
  return write_word(output, word);
}

int flush_flags(FILE* output) {
  uint16_t word = flag_count == 0 ? 0 : uint16_t(flag_word >> (16 - flag_count));
  flag_word = 0;
  flag_count = 0;
  return write_word(output, word);
}

int64_t compress_file(FILE* input, FILE* output, const MatchSearch& search) {
  return compress_blocks(input, output, search.start_block, search.choose);
}

int64_t compress_file(FILE* input, FILE* output) {
  // The indexed search called directly, so that it is inlined into the loop.
  return compress_blocks(input, output, index_block, [](uint16_t i) { return indexed_choice(i); });
}

}  // namespace lzpack
