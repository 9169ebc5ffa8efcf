#include "lzpack/match_index.h"

#include <gtest/gtest.h>

#include <ostream>

#include "lzpack/bench/corpus.h"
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
  block.resize(block.size() + index_slack);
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
  for (size_t size : sizes) {
    for (const bench::CorpusFile& f : bench::corpus(size, seed++)) {
      SCOPED_TRACE(f.name + " " + std::to_string(size));
      expect_same_choices(f.bytes);
    }
  }
  SCOPED_TRACE("zeros");
  expect_same_choices(Bytes(block_size, 0));
}

TEST(LzpackSearch, ChoosesAsThePlainScanOnPeriodsWithRareChanges) {
  // Periods up to the longest stand-in distance and past it, with changes
  // often or rarely, so that breaks lie at every distance from the positions
  // left out; past the window, so that it slides over them.
  for (size_t period : {1, 5, 13, 17, 33, 64, 65}) {
    for (uint32_t change_one_in : {40, 500}) {
      SCOPED_TRACE(std::to_string(period) + " " + std::to_string(change_one_in));
      expect_same_choices(bench::periodic(period, change_one_in, 9500, uint32_t(period)));
    }
  }
  SCOPED_TRACE("fibonacci");
  expect_same_choices(bench::fibonacci_word(block_size));
}

TEST(LzpackSearch, ChoosesAsThePlainScanOnWholeBlocksOfMixedSegments) {
  // Runs and short periods reach the window's far end from every side.
  for (uint32_t seed : {1, 2, 3, 4}) {
    SCOPED_TRACE(seed);
    expect_same_choices(bench::segments(block_size, seed));
  }
}

TEST(LzpackSearch, FindsTheFarthestMatchAtTheWindowsFarEndInsideARepeat) {
  // A long stretch of one period, bytes that match nothing of it, then copies
  // of the period: for the searches in the copies the window's far end lies
  // in the first stretch, and the farthest of the longest matches sits there
  // (or at a run's last bytes, for a period of 1). The copies are 49 bytes
  // apart, so that from copy to copy that match is at every distance from
  // the window's far end in turn.
  for (size_t period : {1, 2, 3, 5, 12, 24}) {
    SCOPED_TRACE(period);
    Bytes pattern = bench::random_bytes(period, uint32_t(period));
    for (uint8_t& b : pattern) b &= 0x3F;
    Bytes filler = bench::random_bytes(7000, 9);
    for (uint8_t& b : filler) b |= 0x80;
    Bytes block;
    for (size_t k = 0; k < 1500; ++k) block.push_back(pattern[k % period]);
    block.insert(block.end(), filler.begin(), filler.end());
    for (size_t copy = 0; copy < 24; ++copy) {
      for (size_t k = 0; k < 48; ++k) block.push_back(pattern[k % period]);
      block.push_back(uint8_t(0x80 + copy));   // ends each copy differently
    }
    expect_same_choices(block);
  }
}

TEST(LzpackSearch, ChoosesAsThePlainScanOnTheBenchmarkKinds) {
  for (const bench::CorpusFile& f : bench::corpus(12000)) {
    SCOPED_TRACE(f.name);
    expect_same_choices(f.bytes);
  }
}

TEST(LzpackSearch, WritesTheSameStreamAsThePlainScan) {
  // Several blocks of mixed content, so the index is rebuilt between blocks.
  Bytes input;
  for (const bench::CorpusFile& f : bench::corpus(11000, 500)) input.insert(input.end(), f.bytes.begin(), f.bytes.end());
  EXPECT_EQ(test::compress_bytes(input, indexed_search), test::compress_bytes(input, plain_search));
  for (const bench::CorpusFile& f : bench::corpus(3 * block_size + 1000)) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(test::compress_bytes(f.bytes, indexed_search), test::compress_bytes(f.bytes, plain_search));
  }
}

}  // namespace
}  // namespace lzpack
