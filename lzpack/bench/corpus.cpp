#include "lzpack/bench/corpus.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

namespace lzpack::bench {

namespace {

// Only the raw output of the engine is used: its sequence is fixed by the
// standard, unlike that of the distributions.
struct Rng {
  explicit Rng(uint32_t seed) : engine(seed) {}
  uint32_t operator()() { return engine(); }
  uint32_t below(uint32_t n) { return engine() % n; }
  std::mt19937 engine;
};

}  // namespace

Bytes random_over(const char* alphabet, size_t size, uint32_t seed) {
  Rng rng(seed);
  uint32_t n = uint32_t(std::strlen(alphabet));
  Bytes out(size);
  for (uint8_t& b : out) b = uint8_t(alphabet[rng.below(n)]);
  return out;
}

Bytes random_bytes(size_t size, uint32_t seed) {
  Rng rng(seed);
  Bytes out(size);
  for (uint8_t& b : out) b = uint8_t(rng() >> 24);
  return out;
}

namespace {

const char* const words[] = {
    "the", "of", "and", "to", "a", "in", "is", "it", "you", "that", "he", "was", "for", "on",
    "are", "with", "as", "his", "they", "be", "at", "one", "have", "this", "from", "or",
    "had", "by", "hot", "word", "but", "what", "some", "we", "can", "out", "other", "were",
    "all", "there", "when", "up", "use", "your", "how", "said", "an", "each", "she", "which",
    "do", "their", "time", "if", "will", "way", "about", "many", "then", "them", "write",
    "would", "like", "so", "these", "her", "long", "make", "thing", "see", "him", "two",
    "has", "look", "more", "day", "could", "go", "come", "did", "number", "sound", "no",
    "most", "people", "my", "over", "know", "water", "than", "call", "first", "who", "may",
    "down", "side", "been", "now", "find", "any", "new", "work", "part", "take", "get",
    "place", "made", "live", "where", "after", "back", "little", "only", "round", "man",
    "year", "came", "show", "every", "good", "me", "give", "our", "under", "name", "very",
    "through", "just", "form", "sentence", "great", "think", "say", "help", "low", "line",
    "differ", "turn", "cause", "much", "mean", "before", "move", "right", "boy", "old",
    "too", "same", "tell", "does", "set", "three", "want", "air", "well", "also", "play",
    "small", "end", "put", "home", "read", "hand", "port", "large", "spell", "add", "even",
    "land", "here", "must", "big", "high", "such", "follow", "act", "why", "ask", "men",
    "change", "went", "light", "kind", "off", "need", "house", "picture", "try", "us",
    "again", "animal", "point", "mother", "world", "near", "build", "self", "earth",
    "father", "head", "stand", "own", "page", "should", "country", "found", "answer",
    "school", "grow", "study", "still", "learn", "plant", "cover", "food", "sun", "four",
    "between", "state", "keep", "eye", "never", "last", "let", "thought", "city", "tree",
    "cross", "farm", "hard", "start", "might", "story", "saw", "far", "sea", "draw", "left",
    "late", "run", "while", "press", "close", "night", "real", "life", "few", "north"};
constexpr uint32_t word_count = sizeof words / sizeof words[0];

}  // namespace

// Sentences of words drawn with Zipf-like frequencies (the k-th word about
// 1/k as often as the first), in lines of up to 70 characters.
Bytes text(size_t size, uint32_t seed) {
  Rng rng(seed);
  std::vector<uint32_t> cumulative(word_count);
  uint32_t total = 0;
  for (uint32_t k = 0; k < word_count; ++k) cumulative[k] = total += 1000000 / (k + 1);
  std::string out;
  size_t line = 0;
  bool capital = true;
  while (out.size() < size) {
    uint32_t r = rng.below(total);
    std::string w = words[std::upper_bound(cumulative.begin(), cumulative.end(), r) - cumulative.begin()];
    if (capital) w[0] = char(w[0] - 'a' + 'A');
    capital = false;
    if (rng.below(9) == 0) {
      w += rng.below(4) == 0 ? "," : ".";
      capital = w.back() == '.';
    }
    if (line + w.size() + 1 > 70) {
      out += '\n';
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out += w;
    line += w.size();
  }
  out.resize(size);
  return Bytes(out.begin(), out.end());
}

namespace {

// Instruction encodings of a 64-bit program: hex bytes, with `d` a stack
// displacement, `i` a small immediate, `j` a short jump, `c` a call to one of
// the program's functions and `m` a data address.
const char* const instructions[] = {
    "48 8B 45 d", "48 89 45 d", "8B 45 d", "89 45 d", "48 8D 45 d", "48 8B 7D d",
    "48 89 C7", "48 89 C6", "48 89 D7", "48 89 E5", "48 01 D0", "48 29 C2", "31 C0", "31 D2",
    "85 C0", "48 85 C0", "84 C0", "39 C2", "48 39 C2", "83 F8 i", "48 83 C0 i", "48 83 E8 i",
    "83 C0 01", "83 E8 01", "B8 i 00 00 00", "BA i 00 00 00", "BE i 00 00 00", "74 j", "75 j",
    "7E j", "7F j", "EB j", "0F 84 j 00 00 00", "0F 85 j 00 00 00", "E8 c", "E8 c", "E8 c",
    "48 8B 05 m", "48 8D 05 m", "48 8D 3D m", "8B 05 m", "0F B6 45 d", "0F B6 C0", "89 C7",
    "5B", "41 5C", "41 5D", "53", "41 54", "41 55", "48 63 D0", "48 C1 E0 03", "C1 E8 i",
    "48 8B 04 C5 m", "66 0F EF C0", "F2 0F 10 45 d", "F2 0F 11 45 d", "F2 0F 59 C1", "90"};
constexpr uint32_t instruction_count = sizeof instructions / sizeof instructions[0];

void put_le(Bytes& out, uint64_t v, int n) {
  for (int k = 0; k < n; ++k) out.push_back(uint8_t(v >> (8 * k)));
}

}  // namespace

// A program image: functions of machine code padded to 16 bytes, now and then
// a table of pointers, of offsets or of names.
Bytes binary(size_t size, uint32_t seed) {
  Rng rng(seed);
  Bytes out;
  std::vector<uint32_t> functions{0};
  auto instruction = [&](const char* pattern) {
    for (const char* p = pattern; *p;) {
      if (*p == ' ') {
        ++p;
        continue;
      }
      switch (*p) {
        case 'd': out.push_back(uint8_t(-8 * int(1 + rng.below(12)))); ++p; break;
        case 'i': out.push_back(uint8_t(rng.below(4) == 0 ? rng() : rng.below(16))); ++p; break;
        case 'j': out.push_back(uint8_t(4 + rng.below(60))); ++p; break;
        case 'c': {
          uint32_t target = functions[rng.below(std::min<uint32_t>(uint32_t(functions.size()), 400))];
          put_le(out, uint32_t(target - (out.size() + 4)), 4);
          ++p;
          break;
        }
        case 'm': put_le(out, 0x200000u + 8 * rng.below(4096) - (out.size() + 4), 4); ++p; break;
        default:
          out.push_back(uint8_t(std::stoul(std::string(p, 2), nullptr, 16)));
          p += 2;
      }
    }
  };
  while (out.size() < size) {
    uint32_t kind = rng.below(10);
    if (kind < 8) {
      functions.push_back(uint32_t(out.size()));
      instruction("55 48 89 E5 48 83 EC");
      out.push_back(uint8_t(16 * (1 + rng.below(8))));
      for (uint32_t n = 8 + rng.below(120); n > 0; --n) instruction(instructions[rng.below(instruction_count)]);
      instruction("C9 C3");
      while (out.size() % 16 != 0) out.push_back(0xCC);
    } else if (kind == 8) {
      uint64_t address = 0x400000 + uint64_t(out.size());
      for (uint32_t n = 16 + rng.below(200); n > 0; --n) put_le(out, address += 16 * (1 + rng.below(40)), 8);
    } else {
      for (uint32_t n = 8 + rng.below(100); n > 0; --n) {
        for (uint32_t parts = 1 + rng.below(3); parts > 0; --parts) {
          const char* w = words[rng.below(word_count)];
          out.insert(out.end(), w, w + std::strlen(w));
          out.push_back(parts > 1 ? '_' : 0);
        }
      }
    }
  }
  out.resize(size);
  return out;
}

Bytes runs(size_t size, uint32_t seed) {
  Rng rng(seed);
  Bytes out;
  while (out.size() < size) out.insert(out.end(), 1 + rng.below(64u << rng.below(7)), uint8_t(rng()));
  out.resize(size);
  return out;
}

Bytes repeated(const char* period, size_t size) {
  size_t n = std::strlen(period);
  Bytes out(size);
  for (size_t k = 0; k < size; ++k) out[k] = uint8_t(period[k % n]);
  return out;
}

Bytes periodic(size_t period, uint32_t change_one_in, size_t size, uint32_t seed) {
  Rng rng(seed);
  Bytes pattern(period);
  for (uint8_t& b : pattern) b = uint8_t(rng() >> 24);
  Bytes out(size);
  for (size_t k = 0; k < size; ++k) out[k] = rng.below(change_one_in) == 0 ? uint8_t(rng() >> 24) : pattern[k % period];
  return out;
}

// The Fibonacci word over 'a' and 'b' (a -> ab, b -> a from "a").
Bytes fibonacci_word(size_t size) {
  Bytes out{'a'}, before;
  while (out.size() < size) {
    Bytes next = out;
    next.insert(next.end(), before.begin(), before.end());
    if (before.empty()) next = {'a', 'b'};
    before = std::move(out);
    out = std::move(next);
  }
  out.resize(size);
  return out;
}

Bytes random_with_zero_runs(size_t size, uint32_t seed) {
  Rng rng(seed);
  Bytes out = random_bytes(size, seed);
  for (size_t at = 0; at < size; at += 32768) {
    size_t from = at + rng.below(32768 - 400);
    std::fill(out.begin() + std::ptrdiff_t(std::min(from, size)), out.begin() + std::ptrdiff_t(std::min(from + 400, size)), 0);
  }
  return out;
}

Bytes segments(size_t size, uint32_t seed) {
  Rng rng(seed);
  Bytes out;
  out.reserve(size + 1500);
  while (out.size() < size) {
    switch (rng.below(4)) {
      case 0: {
        const uint32_t lengths[] = {1 + rng.below(20), 28 + rng.below(12), 250 + rng.below(40), 500 + rng.below(1500)};
        out.insert(out.end(), lengths[rng.below(4)], uint8_t(rng.below(3)));
        break;
      }
      case 1: {
        const uint32_t periods[] = {2, 3, 4, 5, 6, 7, 12, 13, 24};
        Bytes pattern(periods[rng.below(9)]);
        for (auto& b : pattern) b = uint8_t(rng.below(4));
        for (uint32_t k = 0, n = 20 + rng.below(1500); k < n; ++k) out.push_back(pattern[k % pattern.size()]);
        break;
      }
      case 2:
        if (!out.empty()) {
          size_t from = out.size() - 1 - rng.below(uint32_t(std::min<size_t>(out.size(), 9000)));
          for (uint32_t k = 0, n = 3 + rng.below(300); k < n; ++k) out.push_back(out[from + k]);
          if (rng.below(2) == 0) out.back() = uint8_t(rng.below(4));
        }
        break;
      default:
        for (uint32_t k = 0, n = 1 + rng.below(100); k < n; ++k)
          out.push_back(uint8_t(rng.below(2) ? rng.below(4) : rng()));
    }
  }
  out.resize(size);
  return out;
}

// Pieces of the other kinds in turn, 32 in all (64 KB each in a 2 MB file).
Bytes mixed(size_t size, uint32_t seed) {
  size_t piece = std::max<size_t>(size / 32, 1);
  const std::function<Bytes(uint32_t)> kinds[] = {
      [=](uint32_t s) { return text(piece, s); },
      [=](uint32_t s) { return binary(piece, s); },
      [=](uint32_t s) { return random_bytes(piece, s); },
      [=](uint32_t) { return Bytes(piece, 0); },
      [=](uint32_t s) { return runs(piece, s); },
      [=](uint32_t s) { return random_over("0123456789abcdef", piece, s); },
      [=](uint32_t) { return repeated("abc", piece); },
  };
  Bytes out;
  for (uint32_t k = 0; out.size() < size; ++k) {
    Bytes part = kinds[k % std::size(kinds)](seed + k);
    out.insert(out.end(), part.begin(), part.end());
  }
  out.resize(size);
  return out;
}

std::vector<CorpusFile> corpus(size_t n, uint32_t seed) {
  uint32_t s = seed;
  std::vector<CorpusFile> files;
  files.push_back({"random2", "random bytes 'a' and 'b'", random_over("ab", n, s + 2)});
  files.push_back({"random4", "random bytes over 'acgt'", random_over("acgt", n, s + 4)});
  files.push_back({"random16", "random hexadecimal digits", random_over("0123456789abcdef", n, s + 16)});
  files.push_back({"random256", "random bytes", random_bytes(n, s + 256)});
  files.push_back({"text", "English-like text", text(n, s + 1)});
  files.push_back({"binary", "a program image", binary(n, s + 3)});
  files.push_back({"mixed", "pieces of the other kinds", mixed(n, s + 5)});
  files.push_back({"zeros", "zero bytes", Bytes(n, 0)});
  files.push_back({"abc", "\"abc\" repeated", repeated("abc", n)});
  files.push_back({"runs", "runs of 1 to 4096 equal bytes", runs(n, s + 6)});
  files.push_back({"abcde", "\"abcde\" repeated", repeated("abcde", n)});
  files.push_back({"period5", "period 5, 1 byte in 500 changed", periodic(5, 500, n, s + 7)});
  files.push_back({"period7", "period 7, 1 byte in 500 changed", periodic(7, 500, n, s + 8)});
  files.push_back({"fibonacci", "the Fibonacci word", fibonacci_word(n)});
  files.push_back({"zeroruns", "random, 400 zeros per 32 KB", random_with_zero_runs(n, s + 9)});
  files.push_back({"segments", "runs, periods, copies, random", segments(n, s + 10)});
  return files;
}

}  // namespace lzpack::bench
