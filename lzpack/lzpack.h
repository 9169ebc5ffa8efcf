// lzpack IN OUT: compresses the file IN into the file OUT. Prints nothing.
// Exit codes: 0 when done, also when the arguments are wrong or a file cannot
// be opened; 255 when a write (or the final close) fell short or the input
// could not be read.
#pragma once

#include "lzpack/compressor.h"

namespace lzpack {

// Opens the input, then the output (created or truncated), compresses, closes
// both and returns the exit code. An output that is the input itself is
// refused like one that cannot be opened, before anything is truncated.
// Compresses with the indexed search, or with `search` when given.
int run_lzpack(const char* input_name, const char* output_name,
               const MatchSearch* search = nullptr);

}  // namespace lzpack
