#include "lzpack/compressor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "lzpack/bench/corpus.h"
#include "lzpack/match_index.h"
#include "lzpack/plain_scan.h"
#include "lzpack/test_support.h"

namespace lzpack {
namespace {

using test::Bytes;
using test::bytes_of;
using test::compress_bytes;
using test::decode;

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes range(uint8_t first, uint8_t last) {
  Bytes out;
  for (unsigned b = first; b <= last; ++b) out.push_back(uint8_t(b));
  return out;
}

// Bytes 10h..FFh repeating every 240 bytes: matches only itself, 240 back, so
// a code always starts where it ends and nothing in it matches bytes below 10h.
Bytes fill(size_t n) {
  Bytes out(n);
  for (size_t i = 0; i < n; ++i) out[i] = uint8_t(0x10 + (7 * i) % 240);
  return out;
}

// "ab", then every byte value but 61h and 62h, then "abab": the only 2-byte
// matches of the final "ab" are 258 back (the farthest, too far for 2 bytes)
// and 2 back, so it goes out as literals.
Bytes far_pair_input() {
  Bytes middle;
  for (unsigned b = 0; b < 256; ++b)
    if (b != 'a' && b != 'b') middle.push_back(uint8_t(b));
  return cat({bytes_of("ab"), middle, bytes_of("abab")});
}

struct Vector {
  const char* name;
  Bytes input;
  Bytes head;       // the whole stream; with a tail or a size, how it starts
  Bytes tail = {};  // how it ends
  size_t size = 0;  // its size, when not 0
};

void PrintTo(const Vector& v, std::ostream* os) { *os << v.name; }

class LzpackStream : public ::testing::TestWithParam<Vector> {};

TEST_P(LzpackStream, CompressesToExpectedBytes) {
  const Vector& v = GetParam();
  Bytes out = compress_bytes(v.input);
  EXPECT_EQ(out, compress_bytes(v.input, plain_search));
  if (v.tail.empty() && v.size == 0) {
    EXPECT_EQ(out, v.head);
    return;
  }
  if (v.size != 0) {
    EXPECT_EQ(out.size(), v.size);
  }
  ASSERT_GE(out.size(), v.head.size() + v.tail.size());
  EXPECT_EQ(Bytes(out.begin(), out.begin() + v.head.size()), v.head);
  EXPECT_EQ(Bytes(out.end() - v.tail.size(), out.end()), v.tail);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, LzpackStream,
    ::testing::Values(
        Vector{"empty", {}, {0x02, 0x00, 0x01, 0x00, 0x00}},
        Vector{"one_byte", bytes_of("A"), {0x05, 0x00, 0x41, 0x01, 0x00, 0x00}},
        Vector{"short_match", bytes_of("AAAA"), {0x51, 0x00, 0x41, 0xFF, 0x01, 0x00, 0x00}},
        Vector{"long_match_3_to_9", bytes_of("abcabcabc"),
               {0x57, 0x00, 0x61, 0x62, 0x63, 0xFD, 0xFC, 0x01, 0x00, 0x00}},
        Vector{"long_match_with_length_byte", Bytes(20, 'A'),
               {0x15, 0x00, 0x41, 0xFF, 0xF8, 0x13, 0x01, 0x00, 0x00}},
        // The sixteenth literal's byte follows the second flag word.
        Vector{"sixteen_literals", range('A', 'P'),
               cat({{0xFF, 0xFF}, range('A', 'O'), {0x02, 0x00, 'P', 0x01, 0x00, 0x00}})},
        // The end code completes the first word; its bytes follow an empty word.
        Vector{"end_code_completes_word", range('A', 'N'),
               cat({{0xFF, 0xBF}, range('A', 'N'), {0x00, 0x00, 0x01, 0x00, 0x00}})},
        // Of the equally long matches of "ab" the farthest is taken.
        Vector{"farthest_of_equal_matches", bytes_of("xabyabzab"),
               {0x0F, 0x41, 0x78, 0x61, 0x62, 0x79, 0xFD, 0x7A, 0xFA, 0x01, 0x00, 0x00}},
        // After the first 255 A's the farthest match is 256 back (long form).
        Vector{"run_longer_than_a_match", Bytes(300, 'A'),
               {0x55, 0x00, 0x41, 0xFF, 0xF8, 0xFF, 0x00, 0xF8, 0x2C, 0x01, 0x00, 0x00}},
        Vector{"farthest_pair_too_far", far_pair_input(), {0xFF, 0xFF, 0x61, 0x62, 0x00, 0x01},
               {0xFD, 0xFE, 0x2F, 0x00, 0xFF, 0x61, 0x62, 0x61, 0x62, 0x01, 0x00, 0x00}, 297},
        // Each block starts with a literal, though the last one ended in A's;
        // the first block's last matches are 8192 back.
        Vector{"second_block_starts_with_literal", Bytes(17668, 'A'),
               {0x55, 0x55, 0x41, 0xFF, 0xF8, 0xFF},
               {0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x44, 0x41, 0x0A, 0x00, 0xFF, 0x01, 0x00, 0x00},
               236},
        Vector{"match_at_window_edge", cat({{1, 2, 3}, fill(8189), {1, 2, 3}}), {},
               {0x00, 0x01, 0x01, 0x00, 0x00}, 0},
        Vector{"match_beyond_window_edge", cat({{1, 2, 3}, fill(8190), {1, 2, 3}}), {},
               {0x01, 0x02, 0x03, 0x01, 0x00, 0x00}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The code sent for a repeat of `length` bytes `distance` back, with nothing
// else that could match in between.
struct Distance {
  uint16_t length;
  uint16_t distance;
  enum Form { literal, short_form, long_form } form;
};

class LzpackDistance : public ::testing::TestWithParam<Distance> {};

TEST_P(LzpackDistance, SendsTheRightCode) {
  const Distance& t = GetParam();
  Bytes x = range(1, uint8_t(t.length));
  Bytes input = cat({x, fill(t.distance - t.length), x});
  Bytes stream = compress_bytes(input);
  EXPECT_EQ(stream, compress_bytes(input, plain_search));
  test::Decoded d = decode(stream);
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.data, input);
  const test::Code* c = test::code_at(d, t.distance);
  ASSERT_NE(c, nullptr);
  if (t.form == Distance::literal) {
    EXPECT_EQ(c->length, 1);
    EXPECT_EQ(c->distance, 0);
  } else {
    EXPECT_EQ(c->length, t.length);
    EXPECT_EQ(c->distance, t.distance);
    EXPECT_EQ(c->short_form, t.form == Distance::short_form);
  }
}

INSTANTIATE_TEST_SUITE_P(Repeats, LzpackDistance,
                         ::testing::Values(Distance{2, 255, Distance::short_form},
                                           Distance{2, 256, Distance::literal},
                                           Distance{5, 255, Distance::short_form},
                                           Distance{6, 255, Distance::long_form},
                                           Distance{4, 256, Distance::long_form},
                                           Distance{9, 300, Distance::long_form},
                                           Distance{10, 300, Distance::long_form},
                                           Distance{3, 8192, Distance::long_form},
                                           Distance{3, 8193, Distance::literal}),
                         [](const auto& info) {
                           return "length_" + std::to_string(info.param.length) + "_at_" +
                                  std::to_string(info.param.distance);
                         });

TEST(LzpackRoundTrip, RestoresEveryKindAndSize) {
  const size_t sizes[] = {0, 1, 2, 3, 255, 256, 8193, 17663, 17664, 17665, 2 * 17664 + 1, 100000};
  uint32_t seed = 1;
  for (size_t size : sizes) {
    for (const bench::CorpusFile& f : bench::corpus(size, seed++)) {
      SCOPED_TRACE(f.name + " " + std::to_string(size));
      const Bytes& input = f.bytes;
      int64_t written = 0;
      Bytes stream = compress_bytes(input, indexed_search, &written);
      EXPECT_EQ(written, int64_t(stream.size()));
      test::Decoded d = decode(stream);
      ASSERT_EQ(d.error, "");
      EXPECT_EQ(d.consumed, stream.size());
      ASSERT_EQ(d.data, input);
      // Every block starts with a literal.
      for (size_t at = 0; at < size; at += block_size) {
        const test::Code* c = test::code_at(d, at);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->length, 1);
      }
    }
  }
}

TEST(LzpackErrors, ShortWriteAndUnreadableInputReturnMinusOne) {
  Bytes input = bench::random_bytes(50000, 7);
  FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  std::setvbuf(full, nullptr, _IONBF, 0);   // the first write already fails
  EXPECT_EQ(compress_file(in, full), -1);
  std::fclose(full);
  std::fclose(in);

  FILE* dir = std::fopen("/", "rb");   // opens, but every read fails
  ASSERT_NE(dir, nullptr);
  FILE* out = std::tmpfile();
  EXPECT_EQ(compress_file(dir, out), -1);
  std::fclose(out);
  std::fclose(dir);
}

}  // namespace
}  // namespace lzpack
