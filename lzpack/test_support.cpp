/*
 * Runs the compressor on bytes in memory and decodes its stream again for the tests. decode pulls
 * everything through one Reader, whose flag bits and code bytes share a single position, so both
 * must be taken in exactly the order they were written. The output is rebuilt along the way
 * because matches copy from it, and a broken rule is reported in the error text.
 */
#include "lzpack/test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "lzpack/match_index.h"

namespace lzpack::test {

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes compress_bytes(const Bytes& input, const MatchSearch& search, int64_t* result) {
  FILE* in = std::tmpfile();
  FILE* out = std::tmpfile();
  if (in == nullptr || out == nullptr) std::abort();
  if (!input.empty()) std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  int64_t r = compress_file(in, out, search);
  if (result != nullptr) *result = r;
  std::rewind(out);
  Bytes stream;
  uint8_t chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) stream.insert(stream.end(), chunk, chunk + n);
  std::fclose(in);
  std::fclose(out);
  return stream;
}

Bytes compress_bytes(const Bytes& input) { return compress_bytes(input, indexed_search); }

namespace {

struct Reader {
  const Bytes& s;
  size_t pos = 0;
  uint16_t word = 0;
  int bits_left = 0;
  // Stays set once a read passes the end; byte then yields 0, and decode gives up at its next
  // check.
  bool failed = false;

  int byte() {
    if (pos >= s.size()) {
      failed = true;
      return 0;
    }
    return s[pos++];
  }
  void next_word() {
    int lo = byte();
    int hi = byte();
    word = uint16_t(lo | hi << 8);
    bits_left = 16;
  }
  // The next flag word is fetched as soon as the current one is used up,
  // before any further code byte.
  unsigned bit() {
    unsigned b = word & 1u;
    word >>= 1;
    if (--bits_left == 0) next_word();
    return b;
  }
};

}  // namespace

Decoded decode(const Bytes& stream) {
  Decoded d;
  Reader r{stream};
  r.next_word();
  while (!r.failed) {
    size_t at = d.data.size();
    if (r.bit() == 1) {
      d.data.push_back(uint8_t(r.byte()));
      d.codes.push_back({at, 1, 0, false});
      continue;
    }
    Code c{at, 0, 0, false};
    if (r.bit() == 0) {
      unsigned l1 = r.bit();
      unsigned l0 = r.bit();
      int low = r.byte();
      if (low == 0) {
        d.error = "short offset 0 at " + std::to_string(at);
        return d;
      }
      // Two bits give lengths 2 to 5: l1 = 1 with l0 = 0 is 4.
      c.length = uint16_t(2 + 2 * l1 + l0);
      c.distance = uint16_t(256 - low);
      c.short_form = true;
    } else {
      int b1 = r.byte();
      int b2 = r.byte();
      // The 13 stored bits, five of them from b2, are the low part of a negative offset: b1 = FFh,
      // b2 = F8h gives FFFFh, distance 1; all zero gives E000h, distance 8192.
      uint16_t offset = uint16_t(0xE000 | (b2 & 0xF8) << 5 | b1);
      c.distance = uint16_t(-offset);
      if ((b2 & 7) != 0) {
        c.length = uint16_t((b2 & 7) + 2);
      } else {
        int len = r.byte();
        if (r.failed) break;
        if (len == 0) {
          d.consumed = r.pos;
          return d;   // end code
        }
        // Lengths 3 to 9 fit the three bits of b2, so the extra byte has to start at 10.
        if (len < 10) {
          d.error = "length byte " + std::to_string(len) + " at " + std::to_string(at);
          return d;
        }
        c.length = uint16_t(len);
      }
    }
    if (r.failed) break;
    size_t block_start = at - at % block_size;
    if (c.distance > at - block_start || at + c.length > block_start + block_size) {
      d.error = "match leaves its block at " + std::to_string(at);
      return d;
    }
    // Copies one byte at a time, because a distance shorter than the length reads bytes this same
    // loop has just added.
    for (unsigned k = 0; k < c.length; ++k) d.data.push_back(d.data[at - c.distance + k]);
    d.codes.push_back(c);
  }
  d.error = "stream ends without the end code";
  return d;
}

const Code* code_at(const Decoded& d, size_t at) {
  for (const Code& c : d.codes)
    if (c.at == at) return &c;
  return nullptr;
}

}  // namespace lzpack::test
