// Helpers of the lzpack tests: compressing a byte string and a decoder of the
// stream written from its description. The generated inputs are those of the
// benchmark corpus (lzpack/bench/corpus.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lzpack/compressor.h"

namespace lzpack::test {

using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const std::string& text);

// Runs compress_file over the bytes (through temporary files); the result of
// compress_file goes to *result when given.
Bytes compress_bytes(const Bytes& input, const MatchSearch& search, int64_t* result = nullptr);
Bytes compress_bytes(const Bytes& input);

// One decoded code: a literal (length 1, distance 0) or a match.
struct Code {
  size_t at;          // position in the output
  uint16_t length;
  uint16_t distance;
  bool short_form;
};

struct Decoded {
  std::string error;   // empty when the stream was read to its end code
  Bytes data;
  std::vector<Code> codes;
  size_t consumed = 0;   // stream bytes read up to and including the end code
};

// Decodes a stream and checks the rules a correct writer keeps: no match
// reaches before or past its own block, short offsets are -1..-255, length
// bytes are used for 10..255 only.
Decoded decode(const Bytes& stream);

// The code that starts at output position `at`, or nullptr.
const Code* code_at(const Decoded& d, size_t at);

}  // namespace lzpack::test
