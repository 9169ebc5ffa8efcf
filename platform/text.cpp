// Code page 866 <-> Unicode at run time, and the upper-case rule DOS uses.
#include "platform/text.h"

namespace pc {

namespace {
constexpr std::array<char32_t, 256> make_glyphs() {
    std::array<char32_t, 256> g{};
    for (int i = 0; i < 32; ++i) g[size_t(i)] = detail::kCp866Pictographs[i];
    for (int i = 32; i < 127; ++i) g[size_t(i)] = char32_t(i);
    g[127] = detail::kHouse;
    for (int i = 0; i < 128; ++i) g[size_t(128 + i)] = detail::kCp866High[i];
    return g;
}

// Appends u as one to four UTF-8 bytes, the lead byte carrying the top bits: U+0416 becomes D0 96.
void put_utf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}
}  // namespace

// The initializer is a constant expression, so the table is filled before any constructor of a
// static object runs.
const std::array<char32_t, 256> kCp866Glyphs = make_glyphs();

std::string cp866_to_utf8(std::string_view cp, bool pictographs) {
    std::string out;
    out.reserve(cp.size() * 2);
    for (unsigned char c : cp) {
        // Without pictographs, codes below 80h pass through, so line ends and tabs survive. With
        // them, even CR and LF turn into glyphs.
        if (c >= 0x80 || (pictographs && (c < 32 || c == 127)))
            put_utf8(out, kCp866Glyphs[c]);
        else
            out += char(c);
    }
    return out;
}

int cp866_code(char32_t u) {
    // The same table the compile-time literal uses.
    return detail::cp866_from_unicode(u);
}

std::string utf8_to_cp866(std::string_view utf8, char replacement) {
    std::string out;
    // Each round consumes at least one byte and appends exactly one, so the result never outgrows
    // the input.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t u = 0;
        size_t len = 0;
        if (c < 0x80) { u = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { u = c & 0x07; len = 4; }
        // A len of 0 means c cannot start a sequence. The length test must come before the loop,
        // which reads up to utf8[i + len - 1].
        bool ok = len != 0 && i + len <= utf8.size();
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else u = (u << 6) | (cc & 0x3F);
        }
        if (!ok) {  // a broken sequence: one replacement per bad lead byte
            out += replacement;
            // Stepping one byte, not len, gives the following byte its own chance: D0 41 yields
            // the replacement and then 'A'.
            ++i;
            continue;
        }
        int code = cp866_code(u);
        out += code < 0 ? replacement : char(code);
        i += len;
    }
    return out;
}

// CP866 splits the lower-case Cyrillic letters around the box-drawing codes B0h..DFh, hence two
// distances: A0h becomes 80h, E0h becomes 90h.
unsigned char cp866_upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xA0 && c <= 0xAF) return static_cast<unsigned char>(c - 0x20);  // а..п
    if (c >= 0xE0 && c <= 0xEF) return static_cast<unsigned char>(c - 0x50);  // р..я
    if (c == 0xF1 || c == 0xF3 || c == 0xF5 || c == 0xF7) return static_cast<unsigned char>(c - 1);  // ё є ї ў
    return c;
}

}  // namespace pc
