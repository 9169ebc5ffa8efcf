// test_support.h - a booted machine with the chart screen started, for the
// unit tests of zep.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/bios/bios.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"
#include "zep/chart_record.h"
#include "zep/chart_screen.h"

namespace zep::test {

// BIOS key words as the keyboard gives them.
constexpr uint16_t kF1 = 0x3B00, kF2 = 0x3C00, kF9 = 0x4300, kF10 = 0x4400, kIns = 0x5200, kUp = 0x4800,
                   kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00, kEsc = 0x011B, kSpace = 0x3920;

inline void push_keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) pc::keyboard::push(k);
}

// The chart screen as the program starts it (640 x 350, two pages), with
// the built-in charts filled in.
class ChartScreen : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        init_chart_graphics();
        fill_built_in_charts();
        pending_key = key_new;
    }
    void TearDown() override {
        exit_handler_current = false;
        pc::closegraph();
    }

    // Pixels of the page drawn on.
    static int pixel(int x, int y) { return pc::gfx::page_pixel(page_flag, x, y); }
    static int shown_pixel(int x, int y) { return pc::gfx::page_pixel(pc::gfx::visual_page(), x, y); }
    // Pixels that are not the background in a rectangle (screen coordinates).
    static int lit(int x1, int y1, int x2, int y2, int page = -1) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += pc::gfx::page_pixel(page < 0 ? page_flag : page, x, y) != 0;
        return n;
    }
    // Lit pixels of the page drawn on outside a rectangle.
    static int lit_outside(const window_rect& w) {
        return lit(0, 0, pc::getmaxx(), pc::getmaxy()) - lit(w.x1, w.y1, w.x2, w.y2);
    }
};

}  // namespace zep::test
