// Window keys and mouse motion as the software PC reads them.
#include "platform/host/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using pc::host::sdl::KeyPress;
using Kind = KeyPress::Kind;

struct KeyCase {
    SDL_Scancode scancode;
    uint16_t mod;
    Kind kind;
    uint16_t value;  // word: the BIOS word; typing: the scan code
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << SDL_GetScancodeName(c.scancode) << " mod " << std::hex << c.mod;
}

class TranslateKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKey, GivesTheBiosWordOrWaitsForTheTypedText) {
    const KeyCase& c = GetParam();
    const KeyPress k = pc::host::sdl::translate_key(c.scancode, c.mod);
    EXPECT_EQ(k.kind, c.kind);
    EXPECT_EQ(c.kind == Kind::typing ? k.scan : k.word, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TranslateKey,
    ::testing::Values(
        KeyCase{SDL_SCANCODE_LEFT, KMOD_LCTRL, Kind::word, 0x7300},
        KeyCase{SDL_SCANCODE_X, KMOD_LALT, Kind::word, 0x2D00},
        KeyCase{SDL_SCANCODE_X, KMOD_RALT, Kind::word, 0x2D00},
        // AltGr types: its character comes as text.
        KeyCase{SDL_SCANCODE_Q, KMOD_RALT | KMOD_MODE, Kind::typing, 0x10},
        KeyCase{SDL_SCANCODE_A, KMOD_NONE, Kind::typing, 0x1E},
        KeyCase{SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS, Kind::typing, 0x1E},
        KeyCase{SDL_SCANCODE_A, KMOD_RCTRL, Kind::word, 0x1E01},
        KeyCase{SDL_SCANCODE_2, KMOD_LCTRL, Kind::word, 0x0300},
        KeyCase{SDL_SCANCODE_1, KMOD_LCTRL, Kind::silent, 0},
        KeyCase{SDL_SCANCODE_SEMICOLON, KMOD_LALT, Kind::silent, 0},
        KeyCase{SDL_SCANCODE_KP_PLUS, KMOD_LALT, Kind::silent, 0},
        KeyCase{SDL_SCANCODE_F1, KMOD_NONE, Kind::word, 0x3B00},
        KeyCase{SDL_SCANCODE_F1, KMOD_LSHIFT, Kind::word, 0x5400},
        KeyCase{SDL_SCANCODE_F10, KMOD_LALT, Kind::word, 0x7100},
        KeyCase{SDL_SCANCODE_F12, KMOD_LCTRL, Kind::word, 0x8A00},
        KeyCase{SDL_SCANCODE_RETURN, KMOD_NONE, Kind::word, 0x1C0D},
        KeyCase{SDL_SCANCODE_KP_ENTER, KMOD_LCTRL, Kind::word, 0x1C0A},
        KeyCase{SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, Kind::word, 0x0E7F},
        KeyCase{SDL_SCANCODE_TAB, KMOD_RSHIFT, Kind::word, 0x0F00},
        KeyCase{SDL_SCANCODE_SPACE, KMOD_NONE, Kind::word, 0x3920},
        KeyCase{SDL_SCANCODE_ESCAPE, KMOD_NONE, Kind::word, 0x011B},
        KeyCase{SDL_SCANCODE_PAGEUP, KMOD_LCTRL, Kind::word, 0x8400},
        KeyCase{SDL_SCANCODE_DELETE, KMOD_LALT, Kind::word, 0xA300},
        // The keypad: moves without Num Lock, digits with it.
        KeyCase{SDL_SCANCODE_KP_8, KMOD_NONE, Kind::word, 0x4800},
        KeyCase{SDL_SCANCODE_KP_0, KMOD_NONE, Kind::word, 0x5200},
        KeyCase{SDL_SCANCODE_KP_8, KMOD_NUM, Kind::typing, 0x48},
        KeyCase{SDL_SCANCODE_KP_MINUS, KMOD_NONE, Kind::typing, 0x4A},
        KeyCase{SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, Kind::ignored, 0},
        KeyCase{SDL_SCANCODE_F13, KMOD_NONE, Kind::ignored, 0}));

TEST(TextWords, TakeThePressedKeysScanOrThePcLayouts) {
    using pc::host::sdl::text_words;
    EXPECT_EQ(text_words("a", 0x1E), (std::vector<uint16_t>{0x1E61}));
    EXPECT_EQ(text_words("z", 0x15), (std::vector<uint16_t>{0x157A}));  // a layout with z on the Y key
    EXPECT_EQ(text_words("й", 0), (std::vector<uint16_t>{0x10A9}));    // Russian layout: the Q key
    EXPECT_EQ(text_words("Жё", 0), (std::vector<uint16_t>{0x2786, 0x29F1}));
    EXPECT_EQ(text_words("ab", 0x1E), (std::vector<uint16_t>{0x1E61, 0x3062}));
    EXPECT_EQ(text_words("№", 0), (std::vector<uint16_t>{0x00FC}));  // no key has it
    EXPECT_EQ(text_words("€x", 0x2D), (std::vector<uint16_t>{0x2D78}));  // no CP866 code: dropped
}

TEST(ShiftFlags, FollowTheHostKeyboardAndKeepInsert) {
    using pc::host::sdl::shift_flags;
    EXPECT_EQ(shift_flags(KMOD_LSHIFT | KMOD_RCTRL | KMOD_NUM | KMOD_CAPS, 0x80), 0xE6);
    EXPECT_EQ(shift_flags(KMOD_RSHIFT | KMOD_SCROLL, 0), 0x11);
    EXPECT_EQ(shift_flags(KMOD_MODE, 0), 0x08);
    EXPECT_EQ(shift_flags(KMOD_NONE, 0x7F), 0x00);  // released keys and locks clear
}

TEST(MouseMotion, MovesTheDriversPointerAsFarAsTheHostPointer) {
    pc::host::sdl::MouseMotion m;
    int mx, my;
    // Text at twice its size: 2 window pixels a picture pixel, 2 picture
    // lines a driver line; 8 mickeys per 8 pixels across, 16 down.
    m.add(160, 64, 640, 400, 1280, 800, true, &mx, &my);
    EXPECT_EQ(mx, 80);
    EXPECT_EQ(my, 32);
    // 640 x 350 shown 1280 x 960: all the window's height is 350 lines.
    m.add(0, 960, 640, 350, 1280, 960, false, &mx, &my);
    EXPECT_EQ(my, 700);
    // Parts of a mickey add up.
    m.add(1, 0, 640, 480, 1280, 960, false, &mx, &my);
    EXPECT_EQ(mx, 0);
    m.add(1, 0, 640, 480, 1280, 960, false, &mx, &my);
    EXPECT_EQ(mx, 1);
    m.add(-3, 0, 640, 480, 1280, 960, false, &mx, &my);
    EXPECT_EQ(mx, -1);
    m.add(5, 5, 640, 480, 0, 0, false, &mx, &my);  // nothing shown yet
    EXPECT_EQ(mx, 0);
    EXPECT_EQ(my, 0);
}

}  // namespace
