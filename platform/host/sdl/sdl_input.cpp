// Keys and mouse of the window, turned into what the software PC reads.
#include "platform/host/sdl/sdl_input.h"

#include <cmath>
#include <string>

#include "platform/host/headless/key_script.h"
#include "platform/text.h"

namespace pc::host::sdl {

namespace {

// Keys without a character of their own, by the name the key table knows.
struct NamedKey {
    SDL_Scancode scancode;
    // The spelling has to be one that key_from_name accepts: a name it rejects makes the key
    // silent and reports no error.
    const char* name;
};
constexpr NamedKey kNamed[] = {
    {SDL_SCANCODE_RETURN, "Enter"},    {SDL_SCANCODE_KP_ENTER, "Enter"}, {SDL_SCANCODE_ESCAPE, "Esc"},
    {SDL_SCANCODE_TAB, "Tab"},         {SDL_SCANCODE_BACKSPACE, "Backspace"}, {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_UP, "Up"},           {SDL_SCANCODE_DOWN, "Down"},      {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},     {SDL_SCANCODE_HOME, "Home"},      {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEUP, "PgUp"},     {SDL_SCANCODE_PAGEDOWN, "PgDn"},  {SDL_SCANCODE_INSERT, "Ins"},
    {SDL_SCANCODE_DELETE, "Del"},      {SDL_SCANCODE_F1, "F1"},          {SDL_SCANCODE_F2, "F2"},
    {SDL_SCANCODE_F3, "F3"},           {SDL_SCANCODE_F4, "F4"},          {SDL_SCANCODE_F5, "F5"},
    {SDL_SCANCODE_F6, "F6"},           {SDL_SCANCODE_F7, "F7"},          {SDL_SCANCODE_F8, "F8"},
    {SDL_SCANCODE_F9, "F9"},           {SDL_SCANCODE_F10, "F10"},        {SDL_SCANCODE_F11, "F11"},
    {SDL_SCANCODE_F12, "F12"},
};

// The keypad's second meaning, with Num Lock off.
constexpr NamedKey kKeypadMoves[] = {
    {SDL_SCANCODE_KP_7, "Home"}, {SDL_SCANCODE_KP_8, "Up"},    {SDL_SCANCODE_KP_9, "PgUp"},
    {SDL_SCANCODE_KP_4, "Left"}, {SDL_SCANCODE_KP_6, "Right"}, {SDL_SCANCODE_KP_1, "End"},
    {SDL_SCANCODE_KP_2, "Down"}, {SDL_SCANCODE_KP_3, "PgDn"},  {SDL_SCANCODE_KP_0, "Ins"},
    {SDL_SCANCODE_KP_PERIOD, "Del"},
};

// Typing keys: the PC scan code, and the character the key has on the PC's
// own layout (what Ctrl and Alt combine with; 0 = no combinations).
struct TypingKey {
    SDL_Scancode scancode;
    // Becomes the high byte of the key word once the character arrives as text, see text_words.
    uint8_t scan;
    char combines;
};
constexpr TypingKey kTyping[] = {
    {SDL_SCANCODE_1, 0x02, '1'}, {SDL_SCANCODE_2, 0x03, '2'}, {SDL_SCANCODE_3, 0x04, '3'},
    {SDL_SCANCODE_4, 0x05, '4'}, {SDL_SCANCODE_5, 0x06, '5'}, {SDL_SCANCODE_6, 0x07, '6'},
    {SDL_SCANCODE_7, 0x08, '7'}, {SDL_SCANCODE_8, 0x09, '8'}, {SDL_SCANCODE_9, 0x0A, '9'},
    {SDL_SCANCODE_0, 0x0B, '0'}, {SDL_SCANCODE_MINUS, 0x0C, '-'}, {SDL_SCANCODE_EQUALS, 0x0D, '='},
    {SDL_SCANCODE_Q, 0x10, 'q'}, {SDL_SCANCODE_W, 0x11, 'w'}, {SDL_SCANCODE_E, 0x12, 'e'},
    {SDL_SCANCODE_R, 0x13, 'r'}, {SDL_SCANCODE_T, 0x14, 't'}, {SDL_SCANCODE_Y, 0x15, 'y'},
    {SDL_SCANCODE_U, 0x16, 'u'}, {SDL_SCANCODE_I, 0x17, 'i'}, {SDL_SCANCODE_O, 0x18, 'o'},
    {SDL_SCANCODE_P, 0x19, 'p'}, {SDL_SCANCODE_LEFTBRACKET, 0x1A, '['}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B, ']'},
    {SDL_SCANCODE_A, 0x1E, 'a'}, {SDL_SCANCODE_S, 0x1F, 's'}, {SDL_SCANCODE_D, 0x20, 'd'},
    {SDL_SCANCODE_F, 0x21, 'f'}, {SDL_SCANCODE_G, 0x22, 'g'}, {SDL_SCANCODE_H, 0x23, 'h'},
    {SDL_SCANCODE_J, 0x24, 'j'}, {SDL_SCANCODE_K, 0x25, 'k'}, {SDL_SCANCODE_L, 0x26, 'l'},
    {SDL_SCANCODE_SEMICOLON, 0x27, ';'}, {SDL_SCANCODE_APOSTROPHE, 0x28, '\''}, {SDL_SCANCODE_GRAVE, 0x29, '`'},
    {SDL_SCANCODE_BACKSLASH, 0x2B, '\\'}, {SDL_SCANCODE_Z, 0x2C, 'z'}, {SDL_SCANCODE_X, 0x2D, 'x'},
    {SDL_SCANCODE_C, 0x2E, 'c'}, {SDL_SCANCODE_V, 0x2F, 'v'}, {SDL_SCANCODE_B, 0x30, 'b'},
    {SDL_SCANCODE_N, 0x31, 'n'}, {SDL_SCANCODE_M, 0x32, 'm'}, {SDL_SCANCODE_COMMA, 0x33, ','},
    {SDL_SCANCODE_PERIOD, 0x34, '.'}, {SDL_SCANCODE_SLASH, 0x35, '/'}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56, 0},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, 0}, {SDL_SCANCODE_KP_MULTIPLY, 0x37, 0}, {SDL_SCANCODE_KP_MINUS, 0x4A, 0},
    {SDL_SCANCODE_KP_PLUS, 0x4E, 0},
};

// The keypad's digits and point, with Num Lock on.
constexpr TypingKey kKeypadDigits[] = {
    {SDL_SCANCODE_KP_7, 0x47, 0}, {SDL_SCANCODE_KP_8, 0x48, 0}, {SDL_SCANCODE_KP_9, 0x49, 0},
    {SDL_SCANCODE_KP_4, 0x4B, 0}, {SDL_SCANCODE_KP_5, 0x4C, 0}, {SDL_SCANCODE_KP_6, 0x4D, 0},
    {SDL_SCANCODE_KP_1, 0x4F, 0}, {SDL_SCANCODE_KP_2, 0x50, 0}, {SDL_SCANCODE_KP_3, 0x51, 0},
    {SDL_SCANCODE_KP_0, 0x52, 0}, {SDL_SCANCODE_KP_PERIOD, 0x53, 0},
};

// Returns the first entry for the scancode, or nullptr. The tables live as long as the program, so
// the pointer stays good.
template <typename T, size_t N>
const T* find(const T (&table)[N], SDL_Scancode scancode) {
    for (const T& entry : table)
        if (entry.scancode == scancode) return &entry;
    return nullptr;
}

// The word of a key name with the held prefixes; none when the PC has no
// code for the combination (Alt-Tab does, Ctrl-1 does not).
KeyPress named(std::string name, bool shift, bool ctrl, bool alt) {
    // Each prefix goes in front of the last, so the order is fixed: Home with Shift and Ctrl held
    // becomes "Ctrl-Shift-Home", and Alt would come before both.
    if (shift) name = "Shift-" + name;
    if (ctrl) name = "Ctrl-" + name;
    if (alt) name = "Alt-" + name;
    KeyPress k;
    uint8_t held = 0;
    // A silent key still counts as handled: the host swallows the text SDL may send for it, so a
    // refused combination does not type its plain character.
    if (key_from_name(name, &k.word, &held)) k.kind = KeyPress::Kind::word;
    else k.kind = KeyPress::Kind::silent;
    return k;
}

}  // namespace

// Tries the named keys first and the typing keys after them. A named key or a combination gives
// its word at once; a plain typing key gives only its scan code, and the character follows in
// SDL's text event, which knows the user's layout.
KeyPress translate_key(SDL_Scancode scancode, uint16_t mod) {
    const bool shift = mod & KMOD_SHIFT;
    const bool ctrl = mod & KMOD_CTRL;
    // AltGr is a typing shift on the layouts that have it, not Alt.
    const bool alt = (mod & KMOD_MODE) ? (mod & KMOD_LALT) != 0 : (mod & KMOD_ALT) != 0;
    const bool num_lock = mod & KMOD_NUM;

    const NamedKey* n = find(kNamed, scancode);
    // Num Lock decides which keypad table is searched. Keypad 5 has no entry among the moves, so
    // with Num Lock off it falls through to the empty KeyPress below.
    if (!n && !num_lock) n = find(kKeypadMoves, scancode);
    if (n) return named(n->name, shift, ctrl, alt);

    const TypingKey* t = find(kTyping, scancode);
    if (!t && num_lock) t = find(kKeypadDigits, scancode);
    if (!t) return {};
    if (ctrl || alt) {
        // Keypad operators, for example, have no character to build a name from, so with Ctrl or
        // Alt they give nothing.
        if (!t->combines) return {KeyPress::Kind::silent, 0, 0};
        return named(std::string(1, t->combines), shift, ctrl, alt);
    }
    return {KeyPress::Kind::typing, 0, t->scan};
}

// Turns one text event into key words, with the character in the low byte. A scan of 0 means that
// no typing key is known for the text.
std::vector<uint16_t> text_words(std::string_view utf8, uint8_t scan) {
    std::vector<uint16_t> words;
    for (unsigned char c : utf8_to_cp866(utf8, '\0')) {
        // A zero byte is dropped before the scan is used, so the first character that remains
        // still gets it.
        if (c == 0) continue;
        uint16_t w = key_for_char(c);
        // Only the first character belongs to the pressed key; later ones keep the word of
        // key_for_char. Scan 0x10 with 'q' (0x71) gives 0x1071, and the same key typing a Cyrillic
        // letter keeps scan 0x10.
        if (words.empty() && scan) w = uint16_t(scan << 8 | c);
        words.push_back(w);
    }
    return words;
}

// Builds the BIOS shift flags byte from SDL's modifiers. With old 0x80, left Shift and Num Lock
// the result is 0xA2.
uint8_t shift_flags(uint16_t mod, uint8_t old) {
    // SDL has no modifier for the insert state, so bit 7 is carried over from the old flags;
    // key_down turns it over.
    uint8_t f = old & 0x80;
    if (mod & KMOD_RSHIFT) f |= 0x01;
    if (mod & KMOD_LSHIFT) f |= 0x02;
    if (mod & KMOD_CTRL) f |= 0x04;
    // AltGr sets the Alt bit here, although translate_key does not take it for Alt.
    if (mod & (KMOD_ALT | KMOD_MODE)) f |= 0x08;
    if (mod & KMOD_SCROLL) f |= 0x10;
    if (mod & KMOD_NUM) f |= 0x20;
    if (mod & KMOD_CAPS) f |= 0x40;
    return f;
}

void MouseMotion::add(int dx, int dy, int picture_w, int picture_h, int shown_w, int shown_h, bool text,
                      int* mickeys_x, int* mickeys_y) {
    *mickeys_x = *mickeys_y = 0;
    // Guards the divisions below; the host's picture size is 0 until its first frame. The
    // fractions kept so far are left alone.
    if (picture_w <= 0 || picture_h <= 0 || shown_w <= 0 || shown_h <= 0) return;
    // Window pixels -> picture pixels -> the driver's pixels -> mickeys.
    double px = double(dx) * picture_w / shown_w, py = double(dy) * picture_h / shown_h;
    // In text mode the driver counts on a 640 by 200 screen whatever the picture's size: 4.5
    // pixels across a picture 720 wide become 4.
    if (text) {
        px = px * 640.0 / picture_w;
        py = py * 200.0 / picture_h;
    }
    // Eight mickeys to 8 pixels across but 16 down, so a vertical pixel counts double. The
    // fractions add up between calls: a 640 wide picture shown 1280 wide gives half a mickey for
    // each window pixel, and every second one moves the mouse.
    rest_x_ += px * 8.0 / 8.0;
    rest_y_ += py * 16.0 / 8.0;
    // Truncation goes toward zero, so slow moves left and right behave alike; rounding down would
    // turn -0.5 into a whole step at once.
    const double whole_x = std::trunc(rest_x_), whole_y = std::trunc(rest_y_);
    rest_x_ -= whole_x;
    rest_y_ -= whole_y;
    *mickeys_x = int(whole_x);
    *mickeys_y = int(whole_y);
}

}  // namespace pc::host::sdl
