// doc_fields.cpp - strict field reading for the document files.
#include "chartbook/document/doc_fields.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace chartbook {

namespace {

// White space as formatted input knows it (the C locale).
bool white(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool digit(char c) { return c >= '0' && c <= '9'; }

// Skips decimal digits; returns how many there were.
int skip_digits(const char*& p) {
    int n = 0;
    while (digit(*p)) ++p, ++n;
    return n;
}

}  // namespace

bool read_word(FILE* stream, char* out, int max_chars) {
    int c;
    do c = std::fgetc(stream);
    while (c != EOF && white(c));
    if (c == EOF) return false;
    int n = 0;
    bool sound = true;
    for (; c != EOF && !white(c); c = std::fgetc(stream)) {
        if (c == 0) sound = false;
        if (n < max_chars) out[n] = char(c);
        ++n;
    }
    // The white space that ended the word stays for the next read, as
    // formatted input leaves it.
    if (c != EOF) std::ungetc(c, stream);
    if (n > max_chars) sound = false;
    out[n < max_chars ? n : max_chars] = 0;
    return sound;
}

bool read_int(FILE* stream, int* value) {
    char word[16];
    if (!read_word(stream, word, 15)) return false;
    const char* p = word;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!digit(*p)) return false;
    long v = 0;
    for (; digit(*p); ++p) {
        v = v * 10 + (*p - '0');
        if (v > 32768) return false;
    }
    if (*p) return false;
    if (negative) v = -v;
    if (v < -32768 || v > 32767) return false;
    *value = int(v);
    return true;
}

bool read_real(FILE* stream, float* value) {
    char word[64];
    if (!read_word(stream, word, 63)) return false;
    const char* p = word;
    if (*p == '+' || *p == '-') ++p;
    int digits = skip_digits(p);
    if (*p == '.') {
        ++p;
        digits += skip_digits(p);
    }
    if (digits == 0) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (skip_digits(p) == 0) return false;
    }
    if (*p) return false;
    const double v = std::strtod(word, nullptr);
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX)) return false;
    *value = float(v);
    return true;
}

void skip_to_next_line(FILE* stream) {
    int c;
    while ((c = std::fgetc(stream)) != EOF && c != '\n') {
        if (!white(c)) {
            std::ungetc(c, stream);  // more on this line: it starts here
            return;
        }
    }
    while ((c = std::fgetc(stream)) == '\n') {
    }
    if (c != EOF) std::ungetc(c, stream);
}

bool read_line(FILE* stream, char* out, int max_chars) {
    constexpr int kLongest = 254;
    if (max_chars > kLongest) max_chars = kLongest;
    int c = std::fgetc(stream);
    if (c == EOF) return false;
    char line[kLongest + 2];
    int n = 0;
    bool sound = true;
    for (; c != EOF && c != '\n'; c = std::fgetc(stream)) {
        if (c == 0) sound = false;
        if (n <= max_chars) line[n] = char(c);
        ++n;
    }
    // The CR of a DOS line end (raw bytes, or stray ones before it) is no part of the line.
    while (n > 0 && n <= max_chars + 1 && line[n - 1] == '\r') --n;
    if (!sound || n > max_chars) return false;
    std::memcpy(out, line, size_t(n));
    out[n] = 0;
    return true;
}

bool doc_word_ok(const char* name) {
    const size_t len = std::strlen(name);
    if (len < 1 || len > size_t(kDocNameChars)) return false;
    for (size_t n = 0; n < len; ++n) {
        const unsigned char c = static_cast<unsigned char>(name[n]);
        if (c <= ' ' || c == 127) return false;
    }
    return true;
}

}  // namespace chartbook
