// text.h - code page 866 and the compile-time "..."_cp literal.
//
// Programs hold, show, read and write CP866 bytes. A Russian literal in the
// source is UTF-8 and becomes CP866 at compile time:
//     pc::write("Меню режимов"_cp);       // const char* to static CP866 bytes
// ASCII (0..127, control characters included) passes unchanged; the PC
// pictographs (☺ ☻ ♥ ... ↑ ↓ → ← ▲ ▼, ⌂) in a literal become codes 1..31 and
// 127; a character with no CP866 code is a compile error.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// CP866 code -> Unicode code point, for display: codes 0..31 and 127 are the
// PC pictographs (0 shows as a blank, U+0020).
extern const std::array<char32_t, 256> kCp866Glyphs;

namespace detail {
inline constexpr char32_t kCp866High[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};
inline constexpr char32_t kCp866Pictographs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
inline constexpr char32_t kHouse = 0x2302;  // code 127

// Unicode -> CP866 for a source literal; -1 when there is no code.
constexpr int cp866_from_unicode(char32_t u) {
    if (u < 0x80) return int(u);
    for (int i = 0; i < 128; ++i)
        if (kCp866High[i] == u) return 0x80 + i;
    for (int i = 1; i < 32; ++i)
        if (kCp866Pictographs[i] == u) return i;
    if (u == kHouse) return 127;
    return -1;
}

template <size_t N>
struct FixedUtf8 {
    char bytes[N]{};
    consteval FixedUtf8(const char (&s)[N]) {
        for (size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

void cp_literal_error();  // not constexpr: calling it in a constant expression is the error

template <size_t N>
consteval std::array<char, N> utf8_to_cp866(const char (&in)[N]) {
    std::array<char, N> out{};
    size_t o = 0;
    for (size_t i = 0; i + 1 < N;) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        char32_t u;
        int len;
        if (c < 0x80) { u = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { u = c & 0x07; len = 4; }
        else { cp_literal_error(); return out; }
        for (int k = 1; k < len; ++k) u = (u << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
        int code = cp866_from_unicode(u);
        if (code < 0) cp_literal_error();
        out[o++] = static_cast<char>(code);
        i += size_t(len);
    }
    out[o] = 0;
    return out;
}

template <FixedUtf8 S>
struct CpLiteral {
    static constexpr std::array<char, sizeof(S.bytes)> value = utf8_to_cp866(S.bytes);
};
}  // namespace detail

inline namespace literals {
// "Текст"_cp: a pointer to static zero-terminated CP866 bytes.
template <detail::FixedUtf8 S>
consteval const char* operator""_cp() {
    return detail::CpLiteral<S>::value.data();
}
}  // namespace literals

// Run-time conversions.
std::string cp866_to_utf8(std::string_view cp, bool pictographs = false);  // pictographs: codes 0..31, 127 as glyphs
std::string utf8_to_cp866(std::string_view utf8, char replacement = '?');
// One Unicode code point -> CP866 code, or -1.
int cp866_code(char32_t u);
// Upper-case of a CP866 byte as DOS does for names (ASCII and Cyrillic).
unsigned char cp866_upper(unsigned char c);

}  // namespace pc
