// Writes the benchmark corpus of lzpack: 16 MB in 1 MB pieces taking turns
// between English-like text, a program binary, zeros and random bytes. The same
// bytes on every run (fixed seeds; the binary is read from a file).
//
//   lzpack_corpus OUT [BINARY]     BINARY defaults to /usr/bin/cmake
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t piece = 1 << 20;
constexpr size_t pieces_per_kind = 4;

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
constexpr size_t word_count = sizeof words / sizeof words[0];

// Sentences of words drawn with Zipf-like frequencies, in lines of about 70.
std::string text_piece(std::mt19937& rng) {
  std::vector<double> weights(word_count);
  for (size_t k = 0; k < word_count; ++k) weights[k] = 1.0 / double(k + 1);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  std::string out;
  size_t line = 0;
  bool capital = true;
  while (out.size() < piece) {
    std::string w = words[pick(rng)];
    if (capital) w[0] = char(w[0] - 'a' + 'A');
    capital = false;
    if (rng() % 9 == 0) {
      w += rng() % 4 == 0 ? "," : ".";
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
  out.resize(piece);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: lzpack_corpus OUT [BINARY]\n");
    return 2;
  }
  const char* binary_name = argc == 3 ? argv[2] : "/usr/bin/cmake";
  std::vector<char> binary;
  if (FILE* f = std::fopen(binary_name, "rb")) {
    binary.resize(piece * pieces_per_kind);
    binary.resize(std::fread(binary.data(), 1, binary.size(), f));
    std::fclose(f);
  }
  if (binary.size() < piece * pieces_per_kind) {
    std::fprintf(stderr, "lzpack_corpus: %s must hold at least %zu bytes\n", binary_name,
                 piece * pieces_per_kind);
    return 1;
  }
  FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::mt19937 text_rng(1), random_rng(2);
  std::string zeros(piece, '\0');
  bool ok = true;
  for (size_t k = 0; k < pieces_per_kind; ++k) {
    std::string text = text_piece(text_rng);
    std::string random(piece, '\0');
    for (char& c : random) c = char(random_rng());
    ok = ok && std::fwrite(text.data(), 1, piece, out) == piece;
    ok = ok && std::fwrite(binary.data() + k * piece, 1, piece, out) == piece;
    ok = ok && std::fwrite(zeros.data(), 1, piece, out) == piece;
    ok = ok && std::fwrite(random.data(), 1, piece, out) == piece;
  }
  if (std::fclose(out) != 0 || !ok) {
    std::fprintf(stderr, "lzpack_corpus: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
