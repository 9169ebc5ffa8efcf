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

// The corpus with files of `size` bytes (smaller ones for the tests).
std::vector<CorpusFile> corpus(size_t size = corpus_file_size);

}  // namespace lzpack::bench
