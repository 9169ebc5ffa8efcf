// text_case.h - upper and lower case of code page 866 text.
#pragma once
#include <cstdint>

#include "platform/text.h"

namespace kavix {

// The lower-case form of a character: A-Z, and the Cyrillic capitals
// 80h-8Fh (to A0h-AFh) and 90h-9Fh (to E0h-EFh), Ё (F0h) to ё (F1h).
inline char cp866_lower(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
    if (c >= 0x80 && c <= 0x8F) return char(c + 0x20);
    if (c >= 0x90 && c <= 0x9F) return char(c + 0x50);
    if (c == 0xF0) return char(0xF1);
    return char(c);
}

inline char cp866_upper_char(uint8_t c) { return char(pc::cp866_upper(c)); }

}  // namespace kavix
