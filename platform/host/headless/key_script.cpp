// Parsing key scripts into BIOS key words and host events.
#include "platform/host/headless/key_script.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/text.h"

namespace pc::host {

namespace {

// Each row holds the finished BIOS words of one key. key_from_name reads a single column, chosen
// by the strongest prefix, so a new row needs all four values.
struct Named {
    const char* name;
    uint16_t plain, shift, ctrl, alt;  // 0 = no code with that prefix
};

// The keys that have no character of their own, or a name in scripts.
constexpr Named kNamed[] = {
    {"Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {"Esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {"Tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"Space", 0x3920, 0x3920, 0x3920, 0x3920},
    {"Up", 0x4800, 0x4800, 0x8D00, 0x9800},
    {"Down", 0x5000, 0x5000, 0x9100, 0xA000},
    {"Left", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {"Right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"Home", 0x4700, 0x4700, 0x7700, 0x9700},
    {"End", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"PgUp", 0x4900, 0x4900, 0x8400, 0x9900},
    {"PgDn", 0x5100, 0x5100, 0x7600, 0xA100},
    {"Ins", 0x5200, 0x5200, 0x9200, 0xA200},
    {"Del", 0x5300, 0x5300, 0x9300, 0xA300},
    {"F11", 0x8500, 0x8700, 0x8900, 0x8B00},
    {"F12", 0x8600, 0x8800, 0x8A00, 0x8C00},
};

// Bits of the shift-state byte. Prefixes are combined with OR, so Ctrl-Alt- gives 0x04 | 0x08 =
// 12.
constexpr uint8_t kShiftBit = 0x02, kCtrlBit = 0x04, kAltBit = 0x08;

// Scan codes of the printable ASCII keys, unshifted and shifted rows.
constexpr const char* kRowChars[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
// Must match kRowChars position for position: the same row and index mean the same key. That is
// how '!' gets the scan code of '1' and how a shifted character is looked up in char_key.
constexpr const char* kRowShifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
// Scan codes run without a gap inside a row, so one start per row is enough: '/' is at index 10 of
// the last row, 0x2B + 10 = 0x35. The third row ends at 0x1E + 11 = 0x29 and the next starts at
// 0x2B, so the two cannot be joined.
constexpr uint8_t kRowFirstScan[] = {0x02, 0x10, 0x1E, 0x2B};

// Searches both rows, so either character of a key finds it. 0 means that no key has the
// character: char_key then fails, while key_for_char keeps 0 as the scan code.
uint8_t ascii_scan(char c) {
    if (c == ' ') return 0x39;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; kRowChars[row][i]; ++i)
            if (kRowChars[row][i] == c || kRowShifted[row][i] == c) return uint8_t(kRowFirstScan[row] + i);
    return 0;
}

// The Russian layout: each Cyrillic letter sits on the key of a Latin one.
constexpr struct { char32_t letter; char key; } kCyrillic[] = {
    {U'й', 'q'}, {U'ц', 'w'}, {U'у', 'e'}, {U'к', 'r'}, {U'е', 't'}, {U'н', 'y'}, {U'г', 'u'}, {U'ш', 'i'},
    {U'щ', 'o'}, {U'з', 'p'}, {U'х', '['}, {U'ъ', ']'}, {U'ф', 'a'}, {U'ы', 's'}, {U'в', 'd'}, {U'а', 'f'},
    {U'п', 'g'}, {U'р', 'h'}, {U'о', 'j'}, {U'л', 'k'}, {U'д', 'l'}, {U'ж', ';'}, {U'э', '\''}, {U'я', 'z'},
    {U'ч', 'x'}, {U'с', 'c'}, {U'м', 'v'}, {U'и', 'b'}, {U'т', 'n'}, {U'ь', 'm'}, {U'б', ','}, {U'ю', '.'},
    {U'ё', '`'},
};

bool iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts keep bytes from 0x80 up from reaching tolower as negative values, for which it is
    // undefined.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool strip_prefix(std::string_view* s, std::string_view prefix) {
    // The name must be longer than the prefix, so something is always left to be the key: "Ctrl--"
    // becomes "-", while a bare "Ctrl-" stays whole and later fails as an unknown name.
    if (s->size() > prefix.size() && iequal(s->substr(0, prefix.size()), prefix)) {
        s->remove_prefix(prefix.size());
        return true;
    }
    return false;
}

// A letter, digit or punctuation key with prefixes.
bool char_key(char c, uint8_t shift, uint16_t* key) {
    // Alt is tested before Ctrl and Ctrl before Shift, so with several prefixes the strongest one
    // alone decides the word. key_from_name ranks them the same way.
    const bool alt = shift & kAltBit, ctrl = shift & kCtrlBit, shifted = shift & kShiftBit;
    char lower = char(std::tolower(static_cast<unsigned char>(c)));
    uint8_t scan = ascii_scan(lower);
    if (!scan) return false;
    if (alt) {
        // With Alt a letter has no character byte: Alt-X is 0x2D << 8 = 0x2D00. Lowering the
        // letter first makes Alt-x the same.
        if (lower >= 'a' && lower <= 'z') { *key = uint16_t(scan << 8); return true; }
        // Alt with a digit does not use the key's scan code but a run of its own: '1' gives 0x7800
        // and '9' gives 0x8000, with '0', '-' and '=' following on.
        if (lower >= '1' && lower <= '9') { *key = uint16_t((0x78 + (lower - '1')) << 8); return true; }
        if (lower == '0') { *key = 0x8100; return true; }
        if (lower == '-') { *key = 0x8200; return true; }
        if (lower == '=') { *key = 0x8300; return true; }
        return false;
    }
    if (ctrl) {
        // The character byte is the letter's place in the alphabet: Ctrl-C is 0x2E << 8 | 3 =
        // 0x2E03.
        if (lower >= 'a' && lower <= 'z') { *key = uint16_t(scan << 8 | (lower - 'a' + 1)); return true; }
        if (lower == '2') { *key = 0x0300; return true; }
        if (lower == '6') { *key = 0x071E; return true; }
        if (lower == '-') { *key = 0x0C1F; return true; }
        if (lower == '[') { *key = 0x1A1B; return true; }
        if (lower == ']') { *key = 0x1B1D; return true; }
        if (lower == '\\') { *key = 0x2B1C; return true; }
        return false;
    }
    char typed = c;
    if (shifted) {
        // Shift-a finds 'a' in the unshifted row and types 'A', 0x1E41. A character that is
        // already shifted, such as '!', is not in that row and is typed as it stands.
        for (int row = 0; row < 4; ++row)
            for (int i = 0; kRowChars[row][i]; ++i)
                if (kRowChars[row][i] == lower) typed = kRowShifted[row][i];
    }
    *key = uint16_t(scan << 8 | uint8_t(typed));
    return true;
}

bool parse_int(std::string_view s, long lo, long hi, int32_t* out) {
    // Eleven characters hold a 32-bit number with its sign. The copy below is needed because
    // strtol wants a terminated string, which a view into the script is not.
    if (s.empty() || s.size() > 11) return false;
    std::string t(s);
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    // Anything left after the digits fails the word, as in "1x"; so does a lone "-", where strtol
    // does not move past the start. *out is written on success only.
    if (*end != 0 || v < lo || v > hi) return false;
    *out = int32_t(v);
    return true;
}

// \" and \\ inside a text.
bool escaped_at(std::string_view s, size_t i) {
    // A backslash before any other character, or at the very end, stands for itself. The parser
    // and typed_text both use this test, so they agree on which quotes belong to the text.
    return s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\');
}

bool parse_button(std::string_view s, int32_t* b) {
    if (s == "left") *b = 0;
    else if (s == "right") *b = 1;
    else if (s == "middle") *b = 2;
    else return false;
    return true;
}

std::string larger_than_the_limit() {
    return "larger than the limit of " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
}

}  // namespace

// The script must be the very text the word was parsed from, as the word holds just an offset and
// a size into it.
std::string typed_text(std::string_view script, const ScriptWord& w) {
    std::string_view quoted = script.substr(w.at, w.size);
    std::string utf8;
    utf8.reserve(quoted.size());
    for (size_t i = 0; i < quoted.size(); ++i) {
        if (escaped_at(quoted, i)) ++i;
        utf8 += quoted[i];
    }
    // The NUL given here is what parse_key_script looks for to refuse a text with a character
    // CP866 lacks.
    return utf8_to_cp866(utf8, '\0');
}

bool read_key_script(const std::string& path, std::string* text, std::string* error) {
    text->clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = "cannot read the key script " + path + ": " + std::strerror(errno);
        return false;
    }
    // Read in pieces and stop past the limit, so that an endless device or
    // pipe ends the reading too.
    char buf[65536];
    // The size is tested before each read, so the text passes the limit by at most one buffer. A
    // file of exactly the limit gets one more read, which finds the end and lets it through.
    size_t n;
    while (text->size() <= kMaxScriptBytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
    // Saved before fclose, which may change errno.
    const int read_error = std::ferror(f) ? errno : 0;
    std::fclose(f);
    if (text->size() > kMaxScriptBytes) {
        *error = "the key script " + path + " is " + larger_than_the_limit();
        text->clear();
        return false;
    }
    if (read_error) {
        *error = "cannot read the key script " + path + ": " + std::strerror(read_error);
        return false;
    }
    return true;
}

uint16_t key_for_char(uint8_t c) {
    // These codes have keys of their own and must be taken before the Ctrl-letter range below,
    // which would turn 8 into Ctrl-H, 0x2308, instead of Backspace.
    switch (c) {
    case 8: return 0x0E08;
    case 9: return 0x0F09;
    case 10: return 0x1C0A;
    case 13: return 0x1C0D;
    case 27: return 0x011B;
    default: break;
    }
    // Control codes count as Ctrl with a letter: 3 becomes 'c' and gives 0x2E03.
    if (c >= 1 && c <= 26) return uint16_t(ascii_scan(char('a' + c - 1)) << 8 | c);
    if (c < 128) return uint16_t(ascii_scan(char(c)) << 8 | c);
    // Both cases of a letter share its key, and the character byte stays as typed: 0x90 and 0xE0
    // both sit on 'h' and give 0x2390 and 0x23E0.
    for (const auto& k : kCyrillic) {
        int lower = cp866_code(k.letter);
        int upper = cp866_upper(uint8_t(lower));
        if (c == lower || c == upper) return uint16_t(ascii_scan(k.key) << 8 | c);
    }
    return c;  // typed as a character code alone (scan 0)
}

bool key_from_name(std::string_view name, uint16_t* key, uint8_t* shift_out) {
    uint8_t shift = 0;
    // Goes round until no prefix is left, so they may come in any order, and a repeated one
    // changes nothing.
    for (bool more = true; more;) {
        more = false;
        if (strip_prefix(&name, "Ctrl-")) { shift |= kCtrlBit; more = true; }
        else if (strip_prefix(&name, "Alt-")) { shift |= kAltBit; more = true; }
        else if (strip_prefix(&name, "Shift-")) { shift |= kShiftBit; more = true; }
    }
    if (name.empty()) return false;
    *shift_out = shift;
    for (const Named& n : kNamed) {
        if (!iequal(name, n.name)) continue;
        // One column is chosen even when several bits are set: Ctrl-Alt-Del takes the Alt word
        // 0xA300, though the shift byte reports both.
        uint16_t k = (shift & kAltBit) ? n.alt : (shift & kCtrlBit) ? n.ctrl : (shift & kShiftBit) ? n.shift : n.plain;
        if (!k) return false;
        *key = k;
        return true;
    }
    // F1..F10.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int32_t f = 0;
        if (parse_int(name.substr(1), 1, 10, &f)) {
            // Ten consecutive codes start at each base: Shift-F3 is 0x54 + 3 - 1 = 0x56, so
            // 0x5600. F11 and F12 do not continue these runs and stand in kNamed.
            uint8_t base = (shift & kAltBit) ? 0x68 : (shift & kCtrlBit) ? 0x5E : (shift & kShiftBit) ? 0x54 : 0x3B;
            *key = uint16_t((base + f - 1) << 8);
            return true;
        }
    }
    if (name.size() == 1) {
        // A bare character is typed in its own case and leaves the shift byte 0: "Z" gives 0x2C5A
        // without Shift. With a prefix, char_key decides and may refuse.
        if (shift == 0) {
            *key = key_for_char(uint8_t(name[0]));
            return true;
        }
        return char_key(name[0], shift, key);
    }
    return false;
}

// Words are appended to what the vector holds, and after a failure those before the bad word
// remain in it.
bool parse_key_script(std::string_view text, std::vector<ScriptWord>* words, ScriptError* error) {
    int line = 1;
    size_t i = 0;
    auto fail = [&](int at, std::string_view word, std::string_view reason) {
        error->line = at;
        error->word = std::string(word);
        error->reason = std::string(reason);
        return false;
    };
    // Besides bounding the work, the limit lets the offsets and sizes below fit in 32 bits.
    if (text.size() > kMaxScriptBytes) return fail(0, "", "the script is " + larger_than_the_limit());
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (i < text.size()) {
        char c = text[i];
        // Must come before the blank test, which also accepts a newline and would skip it
        // uncounted. Comments and unclosed texts stop in front of the newline for the same reason.
        if (c == '\n') { ++line; ++i; continue; }
        if (blank(c)) { ++i; continue; }
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == '"') {
            size_t start = i++;
            bool closed = false;
            while (i < text.size() && text[i] != '\n') {
                // Steps over both characters, so that an escaped quote does not close the text and
                // the second of two backslashes does not escape what follows.
                if (escaped_at(text, i)) {
                    i += 2;
                    continue;
                }
                if (text[i] == '"') { closed = true; ++i; break; }
                ++i;
            }
            std::string_view word = text.substr(start, i - start);
            if (!closed) return fail(line, word, "the text has no closing quote");
            if (i < text.size() && !blank(text[i]) && text[i] != '#') {
                // Takes in the rest up to the next blank, so that the message shows the whole
                // faulty word, such as "abc"x.
                size_t end = i;
                while (end < text.size() && !blank(text[end])) ++end;
                return fail(line, text.substr(start, end - start), "a text must be followed by a blank");
            }
            ScriptWord w;
            w.kind = ScriptWord::Kind::text;
            // Offset and size leave out the quotes: "abc" is five characters in the script and
            // gives a size of 3.
            w.at = uint32_t(start + 1);
            w.size = uint32_t(word.size() - 2);
            w.line = line;
            // Converted here just to check it; the result is dropped, and whoever types the word
            // calls typed_text again.
            std::string cp = typed_text(text, w);
            if (cp.find('\0') != std::string::npos)
                return fail(line, word, "the text has a character without a code page 866 code");
            if (!cp.empty()) words->push_back(w);
            continue;
        }
        size_t start = i;
        while (i < text.size() && !blank(text[i]) && text[i] != '#') ++i;
        std::string_view word = text.substr(start, i - start);
        ScriptWord w;
        w.line = line;
        size_t colon = word.find(':');
        // A colon in first place does not make a command, so a lone ":" goes on to be typed as a
        // key.
        if (colon != std::string_view::npos && colon > 0 && word.size() > 1) {
            std::string_view head = word.substr(0, colon), arg = word.substr(colon + 1);
            if (head == "wait") {
                w.kind = ScriptWord::Kind::wait;
                if (!parse_int(arg, 0, 100000000, &w.a)) return fail(line, word, "wait needs milliseconds (wait:MS)");
            } else if (head == "mouse") {
                w.kind = ScriptWord::Kind::mouse_move;
                size_t comma = arg.find(',');
                if (comma == std::string_view::npos || !parse_int(arg.substr(0, comma), -32768, 32767, &w.a) ||
                    !parse_int(arg.substr(comma + 1), -32768, 32767, &w.b))
                    return fail(line, word, "mouse needs a motion in mickeys (mouse:DX,DY)");
            } else if (head == "press" || head == "release" || head == "click") {
                w.kind = head == "press" ? ScriptWord::Kind::press
                         : head == "release" ? ScriptWord::Kind::release : ScriptWord::Kind::click;
                if (!parse_button(arg, &w.a)) return fail(line, word, "the button is left, right or middle");
            } else if (head == "snap") {
                w.kind = ScriptWord::Kind::snap;
                if (arg.empty()) return fail(line, word, "snap needs a name (snap:NAME)");
                // Counted from the start of the script, not of the word: for snap:one at offset 10
                // it is 10 + 4 + 1 = 15.
                w.at = uint32_t(start + colon + 1);
                w.size = uint32_t(arg.size());
            } else {
                return fail(line, word, "unknown word");
            }
            words->push_back(w);
            continue;
        }
        w.kind = ScriptWord::Kind::key;
        if (!key_from_name(word, &w.key, &w.shift)) return fail(line, word, "unknown key name");
        words->push_back(w);
    }
    return true;
}

}  // namespace pc::host
