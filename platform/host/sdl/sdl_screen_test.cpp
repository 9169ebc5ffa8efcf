// The window's picture: aspect, scaling, cursor shapes, blinking, pointer.
#include "platform/host/sdl/sdl_screen.h"

#include <gtest/gtest.h>

#include "platform/bios/bios_internal.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace {

using pc::host::sdl::Rect;

// Checks the window's arithmetic against fixed numbers and the text effects against a booted
// machine. The layout, cursor shape and pointer tests need no machine. The TextEffects fixture
// boots one, writes three cells and places the cursor; its tests then render a plain picture,
// apply add_text_effects to a copy and compare the two pixel by pixel.
TEST(WindowLayout, ShowsNonSquareModesAt4To3) {
    int w, h;
    pc::host::sdl::display_size(640, 400, false, &w, &h);
    EXPECT_EQ(h, 400);
    pc::host::sdl::display_size(640, 350, true, &w, &h);
    EXPECT_EQ(h, 480);
    pc::host::sdl::display_size(640, 200, true, &w, &h);
    EXPECT_EQ(h, 480);
    pc::host::sdl::display_size(640, 480, true, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

TEST(WindowLayout, ScalesByWholeFactorsCentredOrShrinksKeepingTheAspect) {
    struct Case {
        int out_w, out_h, w, h;
        Rect want;
    };
    // 1300 x 1000 holds 640 x 480 twice, leaving margins of (1300 - 1280) / 2 = 10 and (1000 -
    // 960) / 2 = 20. 1000 x 1000 holds it only once across, so the picture stays at its own size.
    // The last two cases take the two shrinking branches of fit, one limited by width and one by
    // height.
    const Case cases[] = {
        {1280, 800, 640, 400, {0, 0, 1280, 800}},
        {1300, 1000, 640, 480, {10, 20, 1280, 960}},
        {1919, 1000, 640, 480, {319, 20, 1280, 960}},  // an odd margin
        {1000, 1000, 640, 480, {180, 260, 640, 480}},
        {320, 300, 640, 400, {0, 50, 320, 200}},   // narrower than the picture
        {600, 200, 640, 400, {140, 0, 320, 200}},  // lower than the picture
    };
    for (const Case& c : cases) {
        const Rect r = pc::host::sdl::fit(c.out_w, c.out_h, c.w, c.h);
        EXPECT_EQ(r.x, c.want.x) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.y, c.want.y) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.w, c.want.w) << c.out_w << "x" << c.out_h;
        EXPECT_EQ(r.h, c.want.h) << c.out_w << "x" << c.out_h;
    }
    EXPECT_EQ(pc::host::sdl::whole_scale(1440, 1080, 640, 400), 2);
    // 500 / 640 is 0, but the factor does not go below 1, so the result can be larger than the
    // limits given.
    EXPECT_EQ(pc::host::sdl::whole_scale(500, 500, 640, 400), 1);
}

TEST(CursorLines, FollowTheShapeAsTheVgaShowsIt) {
    struct Case {
        uint16_t shape;
        int char_height;
        bool shown;
        int first, last;
    };
    const Case cases[] = {
        {0x0607, 16, true, 13, 14},   // the usual underline, given for 8-line cells
        {0x0007, 16, true, 0, 15},    // a full block
        {0x0001, 16, true, 0, 3},
        {0x0E0F, 16, true, 14, 15},   // given in the cell's own lines
        {0x0B0C, 14, true, 12, 13},   // the monochrome underline
        {0x2607, 16, false, 0, 0},    // bit 5 hides it
        {0x0706, 16, false, 0, 0},    // start below the end: none
        {0x1011, 14, false, 0, 0},    // below the cell
    };
    for (const Case& c : cases) {
        int first = -1, last = -1;
        ASSERT_EQ(pc::host::sdl::cursor_lines(c.shape, c.char_height, &first, &last), c.shown) << std::hex << c.shape;
        // The hidden shapes here return before first and last are written, so only the result is
        // compared.
        if (!c.shown) continue;
        EXPECT_EQ(first, c.first) << std::hex << c.shape;
        EXPECT_EQ(last, c.last) << std::hex << c.shape;
    }
}

class TextEffects : public ::testing::Test {
protected:
    void SetUp() override {
        // The cells and the cursor are set after the boot, so they are what the tests render.
        pc::boot_for_test();
        put(0, 0, 'A', 0x8E);  // blinking yellow on black
        put(1, 0, 'B', 0xCF);  // blinking white on red
        put(5, 3, 'C', 0x1E);  // the cursor's cell
        pc::video::set_cursor(5, 3);
    }
    static void put(int col, int row, uint8_t ch, uint8_t attr) {
        pc::far_ptr c = pc::video::cell(col, row);
        c[0] = ch;
        c[1] = attr;
    }
    static const uint8_t* cell_line(const pc::snapshot::Picture& p, int col, int row, int line) {
        return &p.pixels[size_t(row * 16 + line) * size_t(p.width) + size_t(col * 8)];
    }
    // True only if all eight pixels of one scan line of the cell have this colour, as in a blanked
    // line or a cursor line.
    static bool line_is(const pc::snapshot::Picture& p, int col, int row, int line, uint8_t colour) {
        const uint8_t* px = cell_line(p, col, row, line);
        for (int i = 0; i < 8; ++i)
            if (px[i] != colour) return false;
        return true;
    }
};

TEST_F(TextEffects, BlinkingCellsGoDarkAndTheCursorTakesItsCellsForeground) {
    const pc::snapshot::Picture plain = pc::snapshot::render();
    pc::snapshot::Picture p = plain;
    pc::host::sdl::add_text_effects(p, true, false);
    EXPECT_EQ(p.pixels, plain.pixels);  // the bright phase with the cursor off is the snapshot

    // The first call changed nothing, so p still equals plain and this call starts from a clean
    // picture.
    pc::host::sdl::add_text_effects(p, false, true);
    for (int line = 0; line < 16; ++line) {
        // Blanking fills all 16 lines with the background without bit 7: 0x8E gives 0, and 0xCF
        // gives 0xC & 7 = 4.
        EXPECT_TRUE(line_is(p, 0, 0, line, 0)) << line;
        EXPECT_TRUE(line_is(p, 1, 0, line, 4)) << line;
    }
    EXPECT_NE(plain.pixels, p.pixels);
    EXPECT_TRUE(line_is(p, 5, 3, 13, 0x0E));
    EXPECT_TRUE(line_is(p, 5, 3, 14, 0x0E));
    for (int line : {0, 6, 12, 15})
        EXPECT_TRUE(std::equal(cell_line(p, 5, 3, line), cell_line(p, 5, 3, line) + 8, cell_line(plain, 5, 3, line)))
            << line;
    // A steady cell keeps its glyph in the dark phase.
    EXPECT_TRUE(std::equal(cell_line(p, 5, 3, 8), cell_line(p, 5, 3, 8) + 8, cell_line(plain, 5, 3, 8)));
}

TEST_F(TextEffects, AHiddenCursorOrOneOffTheScreenDrawsNothing) {
    const pc::snapshot::Picture plain = pc::snapshot::render();
    // 0x2000 sets bit 5 of the start line, which hides the cursor although its position is on the
    // screen.
    pc::poke(pc::bda::kSeg, pc::bda::kCursorShape, 0x2000);
    pc::snapshot::Picture p = plain;
    pc::host::sdl::add_text_effects(p, true, true);
    EXPECT_EQ(p.pixels, plain.pixels);
    // The shape is made visible again, so that only the position can keep the cursor from being
    // drawn. Column 80 and row 25 are each one past the end of an 80 x 25 screen.
    pc::poke(pc::bda::kSeg, pc::bda::kCursorShape, 0x0607);
    pc::video::set_cursor(80, 25);
    pc::host::sdl::add_text_effects(p, true, true);
    EXPECT_EQ(p.pixels, plain.pixels);
}

TEST(Pointer, IsClippedAtTheEdges) {
    // The fill is a colour the arrow does not use, so a changed pixel stands out.
    std::vector<uint32_t> px(16 * 8, 0x12345678u);
    // With the tip at (14, 6) only a 2 x 2 corner of the arrow fits: its first row gives one edge
    // pixel and its second row two.
    pc::host::sdl::draw_pointer(&px, 16, 8, 14, 6);
    EXPECT_EQ(px[6 * 16 + 14], 0xFF000000u);       // the tip is its edge
    EXPECT_EQ(px[7 * 16 + 15], 0xFF000000u);
    EXPECT_EQ(px[7 * 16 + 14], 0xFF000000u);
    EXPECT_EQ(px[0], 0x12345678u);
    // The arrow's 16 rows run from y = -20 to -5, so all of them lie above the picture.
    pc::host::sdl::draw_pointer(&px, 16, 8, -5, -20);  // wholly outside: nothing
    EXPECT_EQ(px[0], 0x12345678u);
}

}  // namespace
