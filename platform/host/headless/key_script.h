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
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::host {

struct ScriptWord {
    enum class Kind { key, wait, mouse_move, press, release, click, snap };
    Kind kind = Kind::key;
    uint16_t key = 0;     // key: the BIOS word (scan << 8 | character)
    uint8_t shift = 0;    // key: the shift-state byte while it is typed
    int a = 0, b = 0;     // wait: ms; mouse_move: dx, dy; press/release/click: button
    std::string name;     // snap: the path prefix
    int line = 0;         // where the word stands in the script
};

struct ScriptError {
    int line = 0;
    std::string word;
    std::string reason;
};

// Parses a whole script; on a bad word returns false with the word and its line.
bool parse_key_script(std::string_view text, std::vector<ScriptWord>* words, ScriptError* error);

// A key name with its prefixes -> BIOS word and shift byte; false when unknown.
bool key_from_name(std::string_view name, uint16_t* key, uint8_t* shift);

// A CP866 character typed on a PC keyboard (Russian layout for Cyrillic):
// the BIOS word with the key's scan code, or scan code 0 where no key has it.
uint16_t key_for_char(uint8_t cp866);

}  // namespace pc::host
