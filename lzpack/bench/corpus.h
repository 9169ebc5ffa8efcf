// The benchmark corpus of lzpack: files of the kinds a compressor meets, the
// easy ones next to those that make a longest-match search work hardest. The
// same bytes on every run and every machine (fixed seeds, no outside files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lzpack::bench {

struct CorpusFile {
  std::string name;
  std::string what;
  std::vector<uint8_t> bytes;
};

inline constexpr size_t corpus_file_size = 2u << 20;   // 2 MB each

// The corpus with files of `size` bytes (smaller ones for the tests); another
// seed gives other files of the same kinds.
std::vector<CorpusFile> corpus(size_t size = corpus_file_size, uint32_t seed = 0);

// The kinds, the same bytes for the same arguments.
using Bytes = std::vector<uint8_t>;
Bytes random_over(const char* alphabet, size_t size, uint32_t seed);
Bytes random_bytes(size_t size, uint32_t seed);
// Sentences of words drawn with Zipf-like frequencies, in lines.
Bytes text(size_t size, uint32_t seed);
// A program image: functions of machine code, tables of pointers and names.
Bytes binary(size_t size, uint32_t seed);
// Runs of one byte value, 1 to 4096 bytes long, most of them long.
Bytes runs(size_t size, uint32_t seed);
Bytes repeated(const char* period, size_t size);
// A random pattern of `period` bytes repeated, with one byte in `change_one_in`
// (on average) replaced by a random one.
Bytes periodic(size_t period, uint32_t change_one_in, size_t size, uint32_t seed);
Bytes fibonacci_word(size_t size);
// Random bytes with a run of 400 zero bytes somewhere in every 32 KB.
Bytes random_with_zero_runs(size_t size, uint32_t seed);
// Runs of a few byte values (short, about 32 long and longer than a match),
// stretches of short periods, copies of earlier stretches and random bytes in
// turn, so that a search meets every kind of candidate at the window's far end.
Bytes segments(size_t size, uint32_t seed);
// Pieces of the other kinds in turn, 32 in all.
Bytes mixed(size_t size, uint32_t seed);

}  // namespace lzpack::bench
