// graphics_test_util.h - helpers of the graphics kernel's unit tests: a small
// page and its pixels as text.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/graphics.h"
#include "platform/machine.h"

namespace gfxtest {

// Pixels of page `page`, columns x0..x1 and rows y0..y1, one text line per
// row: '.' for colour 0, a hex digit otherwise.
inline std::string art(int x0, int y0, int x1, int y1, int page = 0) {
    std::string s;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) s += ".123456789ABCDEF"[pc::gfx::page_pixel(page, x, y)];
        s += '\n';
    }
    return s;
}

// The whole of a page.
inline std::string art(int page = 0) { return art(0, 0, pc::gfx::width() - 1, pc::gfx::height() - 1, page); }

// Rows of art written in a test as one string per row.
inline std::string rows(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) (s += l) += '\n';
    return s;
}

inline int count(int colour, int page = 0) {
    int n = 0;
    for (int y = 0; y < pc::gfx::height(); ++y)
        for (int x = 0; x < pc::gfx::width(); ++x) n += pc::gfx::page_pixel(page, x, y) == colour;
    return n;
}

// A booted machine with a small page of w x h pixels.
class SmallPage : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        ASSERT_TRUE(pc::gfx::set_custom_mode(width, height, 2));
    }
    int width = 16, height = 12;
};

}  // namespace gfxtest
