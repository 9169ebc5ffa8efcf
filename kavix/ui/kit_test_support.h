// kit_test_support.h - a fixture for the kit's unit tests: a freshly booted
// machine, a 25 x 80 virtual screen, and helpers to read cells and to feed
// keys and the mouse.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "kavix/ui/keys.h"
#include "kavix/ui/pending.h"
#include "kavix/ui/window_kit.h"
#include "platform/bios/bios.h"
#include "platform/bios/mouse.h"
#include "platform/cpu.h"
#include "platform/machine.h"

namespace kavix::test {

// A window record from the template with its place, size, colour and frame.
inline Window make_window(int top, int left, int height, int width, const ColourPair* colour = nullptr,
                          const char* frame = nullptr) {
    Window w;
    init_window_record(&w);
    w.top = uint8_t(top);
    w.left = uint8_t(left);
    w.height = uint8_t(height);
    w.width = uint8_t(width);
    if (colour) w.colour = colour;
    w.frame = frame;
    return w;
}

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        kit_alloc_budget = -1;
        mode_flags = 0x4400 | kModeSoundOff;
        command_box_blocked = 0;
        help_shown = 0;
        ASSERT_EQ(init_screen(25, 80), 0);
    }
    // Windows of a test may be its locals, gone by now: the stack is forgotten,
    // not walked.
    void TearDown() override {
        open_window_count = 0;
        top_window = nullptr;
        main_window = Window{};
        free_text_lines(&main_window_store);
        kit_alloc_budget = -1;
        free_screen();
    }

    // Characters of the virtual screen as CP866 bytes.
    static std::string text(int row, int column, int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s += char(cell_at(row, column + i) & 0xFF);
        return s;
    }
    static uint8_t ch(int row, int column) { return uint8_t(cell_at(row, column) & 0xFF); }
    static uint8_t attr(int row, int column) { return uint8_t(cell_at(row, column) >> 8); }

    // BIOS key words: scan code high, character low.
    static void key(uint16_t bios_word) { pc::keyboard::push(bios_word); }
    static void type(const char* cp866) {
        for (const char* p = cp866; *p; ++p) pc::keyboard::push(uint16_t(0x1E00 | uint8_t(*p)));
    }

    // Puts the pointer on a cell and sets the buttons (bit 0 left, bit 1 right).
    static void mouse(int row, int column, int buttons) {
        pc::Regs r;
        r.ax = 4;
        r.cx = uint16_t(column * 8);
        r.dx = uint16_t(row * 8);
        pc::interrupt(0x33, r);
        pc::mouse::set_button(0, (buttons & 1) != 0);
        pc::mouse::set_button(1, (buttons & 2) != 0);
    }
};

// BIOS words of the keys the tests use.
inline constexpr uint16_t kBiosEnter = 0x1C0D, kBiosEsc = 0x011B, kBiosTab = 0x0F09, kBiosBackspace = 0x0E08;
inline constexpr uint16_t kBiosLeft = 0x4B00, kBiosRight = 0x4D00, kBiosUp = 0x4800, kBiosDown = 0x5000;
inline constexpr uint16_t kBiosHome = 0x4700, kBiosEnd = 0x4F00, kBiosPgUp = 0x4900, kBiosPgDn = 0x5100;
inline constexpr uint16_t kBiosIns = 0x5200, kBiosDel = 0x5300, kBiosF10 = 0x4400;
inline constexpr uint16_t kBiosAltD = 0x2000, kBiosAltV = 0x2F00, kBiosAltH = 0x2300;

}  // namespace kavix::test
