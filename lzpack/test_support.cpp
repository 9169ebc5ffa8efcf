#include "lzpack/test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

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
      c.length = uint16_t(2 + 2 * l1 + l0);
      c.distance = uint16_t(256 - low);
      c.short_form = true;
    } else {
      int b1 = r.byte();
      int b2 = r.byte();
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

Bytes generate(Kind kind, size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  auto below = [&](uint32_t n) { return uint32_t(rng() % n); };
  Bytes out;
  out.reserve(size + 300);
  static const char* const words[] = {
      "the", "of", "and", "to", "in", "a", "is", "that", "for", "it", "as", "was", "with",
      "be", "by", "on", "not", "he", "this", "are", "or", "his", "from", "at", "which",
      "but", "have", "an", "had", "they", "you", "were", "their", "one", "all", "we",
      "can", "her", "has", "there", "been", "if", "more", "when", "will", "would", "who",
      "so", "no", "block", "window", "match", "offset", "length", "literal", "stream"};
  constexpr uint32_t word_count = sizeof words / sizeof words[0];
  switch (kind) {
    case Kind::random:
      while (out.size() < size) out.push_back(uint8_t(rng()));
      break;
    case Kind::few_letters: {
      uint32_t letters = 2 + seed % 3;
      while (out.size() < size) out.push_back(uint8_t('a' + below(letters)));
      break;
    }
    case Kind::text:
      while (out.size() < size) {
        // Frequent words far more often than rare ones.
        uint32_t w = below(below(word_count) + 1);
        for (const char* p = words[w]; *p; ++p) out.push_back(uint8_t(*p));
        out.push_back(below(12) == 0 ? '\n' : ' ');
      }
      break;
    case Kind::runs:
      // Runs of 1..600 equal bytes, some longer than a match can be.
      while (out.size() < size) out.insert(out.end(), 1 + below(below(4) == 0 ? 600 : 20), uint8_t(below(6)));
      break;
    case Kind::periodic: {
      // A pattern repeated with rare changes, so many far matches tie.
      Bytes pattern(1 + below(40));
      for (auto& b : pattern) b = uint8_t(below(256));
      for (size_t k = 0; out.size() < size; ++k) {
        out.push_back(pattern[k % pattern.size()]);
        if (below(500) == 0) pattern[below(uint32_t(pattern.size()))] = uint8_t(below(256));
      }
      break;
    }
    case Kind::segments:
      while (out.size() < size) {
        switch (below(4)) {
          case 0: {
            const uint32_t lengths[] = {1 + below(20), 28 + below(12), 250 + below(40), 500 + below(1500)};
            out.insert(out.end(), lengths[below(4)], uint8_t(below(3)));
            break;
          }
          case 1: {
            const uint32_t periods[] = {2, 3, 4, 5, 6, 7, 12, 13, 24};
            Bytes pattern(periods[below(9)]);
            for (auto& b : pattern) b = uint8_t(below(4));
            for (uint32_t k = 0, n = 20 + below(1500); k < n; ++k) out.push_back(pattern[k % pattern.size()]);
            break;
          }
          case 2:
            if (!out.empty()) {
              size_t from = out.size() - 1 - below(uint32_t(std::min<size_t>(out.size(), 9000)));
              for (uint32_t k = 0, n = 3 + below(300); k < n; ++k) out.push_back(out[from + k]);
              if (below(2) == 0) out.back() = uint8_t(below(4));
            }
            break;
          default:
            for (uint32_t k = 0, n = 1 + below(100); k < n; ++k) out.push_back(uint8_t(below(2) ? below(4) : rng()));
        }
      }
      break;
  }
  out.resize(size);
  return out;
}

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::random: return "random";
    case Kind::few_letters: return "few_letters";
    case Kind::text: return "text";
    case Kind::runs: return "runs";
    case Kind::periodic: return "periodic";
    case Kind::segments: return "segments";
  }
  return "?";
}

}  // namespace lzpack::test
