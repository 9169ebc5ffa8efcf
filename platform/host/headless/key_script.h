// key_script.h - the headless host's key scripts.
//
// A script is words separated by blanks; '#' starts a comment to the end of
// the line (outside quotes). Words:
//   Enter Esc Tab Backspace Space Up Down Left Right Home End PgUp PgDn Ins
//   Del F1..F12, a letter or digit, each with any of the prefixes Ctrl-,
//   Alt-, Shift- (Ctrl-Left, Alt-X, Shift-F3)
//   a single character other than '"' and '#': that character typed
//   "text"       each character typed (UTF-8 here, CP866 to the program);
//                \" and \\ put a quote or a backslash in the text
//   wait:MS      the next word comes MS virtual milliseconds after the last
//   mouse:DX,DY  motion in mickeys
//   press:B release:B click:B   B = left, right or middle
//   snap:NAME    writes the snapshot NAME.txt, NAME.attr, NAME.png
//
// A script holds at most kMaxScriptBytes. A parsed word is a small record:
// the characters of a text and the name of a snapshot stay in the script,
// where the word points at them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::host {

inline constexpr size_t kMaxScriptBytes = size_t(4) << 20;  // 4 MiB

struct ScriptWord {
    enum class Kind : uint8_t { key, text, wait, mouse_move, press, release, click, snap };
    Kind kind = Kind::key;
    uint8_t shift = 0;    // key: the shift-state byte while it is typed
    uint16_t key = 0;     // key: the BIOS word (scan << 8 | character)
    int32_t a = 0, b = 0; // wait: ms; mouse_move: dx, dy; press/release/click: button
    uint32_t at = 0, size = 0;  // text: what stands between the quotes; snap: the path prefix
    int32_t line = 0;     // where the word stands in the script
};

struct ScriptError {
    int line = 0;
    std::string word;
    std::string reason;
};

// Parses a whole script; on a bad word returns false with the word and its
// line, on a script larger than kMaxScriptBytes with line 0 and no word.
bool parse_key_script(std::string_view text, std::vector<ScriptWord>* words, ScriptError* error);

// The characters a text word types, in CP866, of the script it was parsed from.
std::string typed_text(std::string_view script, const ScriptWord& text_word);

// Reads a script file (a device or a pipe too) of at most kMaxScriptBytes;
// false with a message naming the file and the reason, or the limit.
bool read_key_script(const std::string& path, std::string* text, std::string* error);

// A key name with its prefixes -> BIOS word and shift byte; false when unknown.
bool key_from_name(std::string_view name, uint16_t* key, uint8_t* shift);

// A CP866 character typed on a PC keyboard (Russian layout for Cyrillic):
// the BIOS word with the key's scan code, or scan code 0 where no key has it.
uint16_t key_for_char(uint8_t cp866);

}  // namespace pc::host
