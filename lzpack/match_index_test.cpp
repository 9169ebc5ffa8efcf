#include "lzpack/match_index.h"

#include <gtest/gtest.h>

#include <ostream>

#include "lzpack/plain_scan.h"
#include "lzpack/test_support.h"

namespace lzpack {

void PrintTo(const Choice& c, std::ostream* os) {
  *os << "{length " << c.length << ", distance " << c.distance << "}";
}

namespace {

using test::Bytes;

// Compares the two searches at every position of one block, not only where
// the greedy parse stops, so each query of the index is checked.
void expect_same_choices(Bytes block) {
  uint16_t n = uint16_t(block.size());
  block.resize(block.size() + 8);
  index_block(block.data(), n);
  plain_start_block(block.data(), n);
  for (uint16_t i = 1; i < n; ++i) {
    Choice plain = plain_choice(i);
    ASSERT_EQ(indexed_choice(i), plain) << "at " << i << " of " << n;
  }
}

TEST(LzpackSearch, ChoosesAsThePlainScanAtEveryPosition) {
  // 9000 bytes reach past the window, so heads move on as it slides.
  const size_t sizes[] = {2, 3, 40, 300, 9000};
  uint32_t seed = 100;
  for (test::Kind kind : test::all_kinds) {
    for (size_t size : sizes) {
      SCOPED_TRACE(std::string(test::kind_name(kind)) + " " + std::to_string(size));
      expect_same_choices(test::generate(kind, size, seed++));
    }
  }
  SCOPED_TRACE("zeros");
  expect_same_choices(Bytes(block_size, 0));
}

TEST(LzpackSearch, WritesTheSameStreamAsThePlainScan) {
  // Several blocks of mixed content, so the index is rebuilt between blocks.
  Bytes input;
  uint32_t seed = 500;
  for (test::Kind kind : test::all_kinds) {
    Bytes part = test::generate(kind, 11000, seed++);
    input.insert(input.end(), part.begin(), part.end());
  }
  EXPECT_EQ(test::compress_bytes(input, indexed_search), test::compress_bytes(input, plain_search));
}

}  // namespace
}  // namespace lzpack
