// sdl_input.h - what the window's keys and mouse become on the software PC.
//
// Keys: a press either gives its BIOS word at once (named keys such as F1 or
// Ctrl-Left, and every key held with Ctrl or Alt), or is a typing key whose
// character comes with SDL's text event that follows (so the keyboard layout,
// Shift and Caps Lock decide the character, Cyrillic included). Both kinds go
// through the key table of the key scripts, so a key typed in the window and
// the same key named in a script reach the program as the same word.
// Mouse: motion in window pixels becomes mickeys that move the driver's
// pointer as far as the host pointer moved over the picture (at the driver's
// default ratio of 8 mickeys per 8 pixels across and 16 per 8 down).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace pc::host::sdl {

struct KeyPress {
    // ignored: not a key of the PC; the text that follows it (if any) is typed.
    // word: push word; the text that follows is dropped.
    // silent: a combination without a code; the text that follows is dropped.
    // typing: the character comes with the text that follows.
    enum class Kind { ignored, word, silent, typing };
    Kind kind = Kind::ignored;
    uint16_t word = 0;  // word: the BIOS word (scan << 8 | character)
    uint8_t scan = 0;   // typing: the scan code of the key, for the text that follows
};

// A key press with SDL's modifier state. AltGr (KMOD_MODE) counts as typing,
// not as Alt, so that the characters it makes on many layouts arrive.
KeyPress translate_key(SDL_Scancode scancode, uint16_t mod);

// Typed text (UTF-8) -> BIOS words in CP866. The first character takes scan
// (the key that was pressed) when it is not 0; every other one the scan code
// of its key on a PC keyboard. Characters without a CP866 code are dropped.
std::vector<uint16_t> text_words(std::string_view utf8, uint8_t scan);

// The shift-state byte for SDL's modifier state: shifts, Ctrl, Alt and the
// three locks from the host keyboard; the insert bit (7) is kept from old.
uint8_t shift_flags(uint16_t mod, uint8_t old);

// Turns window motion into mickeys, carrying what is left of a mickey over
// to the next motion.
class MouseMotion {
public:
    // dx, dy: motion in output pixels; picture_w/h: the picture's pixels;
    // shown_w/h: its size on the screen in output pixels; text: a text mode
    // (the driver's screen is then 640 x 200).
    void add(int dx, int dy, int picture_w, int picture_h, int shown_w, int shown_h, bool text, int* mickeys_x,
             int* mickeys_y);

private:
    double rest_x_ = 0, rest_y_ = 0;
};

}  // namespace pc::host::sdl
