// Unit tests of the graphics kernel's text: the bitmap font, the stroked font
// files made at build time, metrics, justification in both directions.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_test_util.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace {

using gfxtest::art;
using gfxtest::rows;
using namespace pc::literals;

// Each name here must exist in the font folder of the build:
// EveryGeneratedFontLoadsWithItsLettersAndDigits passes it to stroked(), which expects grOk.
const char* const kFontFiles[] = {"default.chr", "litt.chr", "trip.chr", "lcom.chr",
                                  "simp.chr",    "isim.chr", "ilco.chr", "isan.chr"};

// A file that can't be opened gives an empty vector, not an error, so a caller that needs real
// bytes must check the size, as BrokenFontFilesAreRefused does.
std::vector<uint8_t> read_host(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Font files come from the build; a test may replace one with its own bytes.
std::string g_override_name;
// TearDown clears only the name. These bytes may stay behind, because test_reader ignores them
// while the name is empty.
std::vector<uint8_t> g_override_bytes;

// Stands in for the kernel's own way of reading a font. The override is tried first, so it needs
// no file on disk. Returning false means "no such file", which settextstyle reports as
// grFontNotFound.
bool test_reader(const char* name, std::vector<uint8_t>& bytes) {
    if (!g_override_name.empty() && g_override_name == name) {
        bytes = g_override_bytes;
        return true;
    }
    const std::string path = std::string(DOSPC_FONT_DIR) + "/" + name;
    if (!std::filesystem::exists(path)) return false;
    bytes = read_host(path);
    return true;
}

// Edges are inclusive: x 30..45 is 16 pixels wide. The defaults are turned inside out so that the
// first inked pixel sets all four edges; a blank page keeps them and so can't equal an expected
// box.
struct Box {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    bool operator==(const Box&) const = default;
};

// The bounding box of the ink on page 0.
Box ink() {
    // Coordinates are those of the whole page, not of the viewport. All ink counts, so a test has
    // to clear the page before it measures the next drawing.
    Box b;
    for (int y = 0; y < pc::gfx::height(); ++y)
        for (int x = 0; x < pc::gfx::width(); ++x)
            if (pc::gfx::page_pixel(0, x, y)) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Lets gtest print a failed box comparison as readable ranges. It has to sit in the namespace of
// Box to be found.
std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "x " << b.x0 << ".." << b.x1 << " y " << b.y0 << ".." << b.y1;
}

// Boots a fresh machine with a small page for each test and takes fonts from test_reader. TearDown
// puts back the default reader, which TextThroughDos relies on.
class Text : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        ASSERT_TRUE(pc::gfx::set_custom_mode(64, 48, 1));
        pc::gfx::set_font_reader(&test_reader);
    }
    void TearDown() override {
        pc::gfx::set_font_reader(nullptr);
        g_override_name.clear();
    }
    // For tests that draw at points such as 150,100, which lie outside the 64 by 48 page of SetUp.
    void big_page() { ASSERT_TRUE(pc::gfx::set_custom_mode(320, 200, 1)); }
    // Installs and selects a stroked font, and reads graphresult so that no old error is left for
    // the test's own checks. A charsize of 0 selects the size given by setusercharsize.
    int stroked(const char* file, int charsize = 4) {
        const int n = pc::installuserfont(file);
        pc::settextstyle(n, pc::HORIZ_DIR, charsize);
        EXPECT_EQ(pc::graphresult(), pc::grOk) << file;
        return n;
    }
};

TEST_F(Text, BitmapMetricsDoNotDependOnDirection) {
    for (int size : {1, 3, 10}) {
        for (int dir : {pc::HORIZ_DIR, pc::VERT_DIR}) {
            pc::settextstyle(pc::DEFAULT_FONT, dir, size);
            // Width is measured along the line of text even when it runs vertically: three 8-pixel
            // cells at size 3 give 72, and the height stays 24.
            EXPECT_EQ(pc::textwidth("abc"), 24 * size);
            EXPECT_EQ(pc::textheight("abc"), 8 * size);
        }
    }
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 0);  // no user size for the bitmap font
    EXPECT_EQ(pc::textwidth("M"), 8);
    EXPECT_EQ(pc::textwidth(""), 0);
    EXPECT_EQ(pc::textwidth(nullptr), 0);
}

// Two cells make a block of 16 by 8, or 8 by 16 when vertical. Centring moves it back by half: 30
// - 8 = 22. Right and bottom put the last pixel on the point itself: 30 - 16 + 1 = 15, so the ink
// is 15..30.
TEST_F(Text, JustificationPlacesTheBlockInBothDirections) {
    struct Case {
        int dir, h, v;
        Box box;
    } cases[] = {
        {pc::HORIZ_DIR, pc::LEFT_TEXT, pc::TOP_TEXT, {30, 20, 45, 27}},
        {pc::HORIZ_DIR, pc::CENTER_TEXT, pc::TOP_TEXT, {22, 20, 37, 27}},
        {pc::HORIZ_DIR, pc::RIGHT_TEXT, pc::TOP_TEXT, {15, 20, 30, 27}},
        {pc::HORIZ_DIR, pc::LEFT_TEXT, pc::CENTER_TEXT, {30, 16, 45, 23}},
        {pc::HORIZ_DIR, pc::LEFT_TEXT, pc::BOTTOM_TEXT, {30, 13, 45, 20}},
        {pc::HORIZ_DIR, pc::RIGHT_TEXT, pc::BOTTOM_TEXT, {15, 13, 30, 20}},
        {pc::VERT_DIR, pc::LEFT_TEXT, pc::TOP_TEXT, {30, 20, 37, 35}},
        {pc::VERT_DIR, pc::CENTER_TEXT, pc::TOP_TEXT, {26, 20, 33, 35}},
        {pc::VERT_DIR, pc::RIGHT_TEXT, pc::TOP_TEXT, {23, 20, 30, 35}},
        {pc::VERT_DIR, pc::LEFT_TEXT, pc::CENTER_TEXT, {30, 12, 37, 27}},
        {pc::VERT_DIR, pc::LEFT_TEXT, pc::BOTTOM_TEXT, {30, 5, 37, 20}},
        {pc::VERT_DIR, pc::RIGHT_TEXT, pc::CENTER_TEXT, {23, 12, 30, 27}},
    };
    for (const Case& c : cases) {
        pc::cleardevice();
        pc::settextstyle(pc::DEFAULT_FONT, c.dir, 1);
        pc::settextjustify(c.h, c.v);
        pc::outtextxy(30, 20, "\xDB\xDB");  // two full blocks: the whole cell
        EXPECT_EQ(ink(), c.box) << "direction " << c.dir << " justify " << c.h << "," << c.v;
    }
}

TEST_F(Text, VerticalTextIsTurnedCounterClockwiseAndReadsUpwards) {
    pc::settextstyle(pc::DEFAULT_FONT, pc::VERT_DIR, 1);
    // The cell covers x 30..37 and y 20..27. After the turn the left half fills the lower four
    // rows, 24..27.
    pc::outtextxy(30, 20, "\xDD");  // left half block: its left goes to the bottom
    EXPECT_EQ(ink(), (Box{30, 24, 37, 27}));
    pc::cleardevice();
    pc::outtextxy(30, 20, "\xDF");  // upper half block: its top goes to the left
    EXPECT_EQ(ink(), (Box{30, 20, 33, 27}));
    pc::cleardevice();
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    // The two cells cover y 25..40. The space gets the upper one, 25..32, and leaves no ink, so
    // only 33..40 is found.
    pc::outtextxy(30, 40, "\xDB ");  // the first character is the lowest
    EXPECT_EQ(ink(), (Box{30, 33, 37, 40}));
}

TEST_F(Text, SizesScaleEveryPixelAndClippingIsPerPixel) {
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 2);
    pc::outtextxy(0, 0, "\xDF");
    EXPECT_EQ(ink(), (Box{0, 0, 15, 7}));
    pc::cleardevice();
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    // The cell would cover x -3..4 and y 44..51. The page ends at y 47, so what remains is x 0..4
    // and y 44..47.
    pc::outtextxy(-3, 44, "\xDB");  // partly off the page on two sides
    EXPECT_EQ(ink(), (Box{0, 44, 4, 47}));
    pc::cleardevice();
    pc::setviewport(10, 10, 20, 20, 1);
    // The position counts from the viewport's corner, so the text starts at 15,15 on the page. It
    // would reach 30,22 but is cut at the viewport's last pixel, 20,20.
    pc::outtextxy(5, 5, "\xDB\xDB");
    EXPECT_EQ(ink(), (Box{15, 15, 20, 20}));
    // Nothing is compared after these two calls; they only have to return with coordinates at the
    // ends of the int range.
    pc::outtextxy(INT_MAX, INT_MIN, "far");
    pc::outtextxy(INT_MIN, 0, "far");
}

TEST_F(Text, CyrillicBitmapGlyphsComeFromTheConsoleFont) {
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::outtextxy(0, 0, "\x90");  // Р
    // The corners given to art are inclusive, so 0,0,7,7 is exactly one 8 by 8 cell.
    EXPECT_EQ(art(0, 0, 7, 7), rows({"FFFFFF..", "FF...FF.", "FF...FF.", "FFFFFF..", "FF......", "FF......",
                                     "FF......", "........"}));
    pc::cleardevice();
    pc::outtextxy(0, 0, "\x9F");  // Я
    EXPECT_EQ(art(0, 0, 7, 7), rows({".FFFFFF.", "FF...FF.", "FF...FF.", ".FFFFFF.", "..FF.FF.", "FFF..FF.",
                                     "FF...FF.", "........"}));
}

TEST_F(Text, OuttextMovesTheCurrentPosition) {
    pc::moveto(5, 30);
    pc::outtext("ab");
    // Two cells of 8 pixels move x from 5 to 21. The centred text that follows must leave it
    // there.
    EXPECT_EQ(pc::getx(), 21);
    pc::settextjustify(pc::CENTER_TEXT, pc::TOP_TEXT);
    pc::outtext("ab");
    EXPECT_EQ(pc::getx(), 21);
    pc::settextstyle(pc::DEFAULT_FONT, pc::VERT_DIR, 1);
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    pc::outtext("ab");
    EXPECT_EQ(pc::getx(), 21);
    // Vertical text with bottom justification moves the position upwards: 30 - 16 = 14, while x
    // stays at 21.
    EXPECT_EQ(pc::gety(), 14);
    // One character at a time lands where the whole text does.
    pc::cleardevice();
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::settextjustify(pc::LEFT_TEXT, pc::TOP_TEXT);
    pc::outtextxy(2, 2, "Ab1");
    const std::string whole = art();
    pc::cleardevice();
    pc::moveto(2, 2);
    for (const char* c : {"A", "b", "1"}) pc::outtext(c);
    EXPECT_EQ(art(), whole);
}

TEST_F(Text, BadTextStylesAreRefused) {
    // Unusual settings, so that the checks at the end can tell whether a refused call changed one
    // of them.
    pc::settextstyle(pc::DEFAULT_FONT, pc::VERT_DIR, 3);
    pc::settextjustify(pc::RIGHT_TEXT, pc::BOTTOM_TEXT);
    // Sizes 0 to 10 are accepted, so 11 and -1 lie just outside. Number 7 is in the range of user
    // fonts, which start at 5, but this test installs none.
    struct Case {
        int font, dir, size, error;
    } cases[] = {{99, 0, 1, pc::grInvalidFontNum}, {-1, 0, 1, pc::grInvalidFontNum},
                 {7, 0, 1, pc::grInvalidFontNum},  {0, 2, 1, pc::grError},
                 {0, 0, 11, pc::grError},          {0, 0, -1, pc::grError}};
    for (const Case& c : cases) {
        pc::settextstyle(c.font, c.dir, c.size);
        EXPECT_EQ(pc::graphresult(), c.error) << c.font << " " << c.dir << " " << c.size;
    }
    for (auto [h, v] : {std::pair{3, 0}, {0, 3}, {-1, 0}}) {
        pc::settextjustify(h, v);
        EXPECT_EQ(pc::graphresult(), pc::grError);
    }
    pc::textsettingstype ts;
    pc::gettextsettings(&ts);
    EXPECT_EQ(ts.direction, pc::VERT_DIR);
    EXPECT_EQ(ts.charsize, 3);
    EXPECT_EQ(ts.horiz, pc::RIGHT_TEXT);
    EXPECT_EQ(ts.vert, pc::BOTTOM_TEXT);
}

// --- stroked fonts ------------------------------------------------------------------

TEST_F(Text, EveryGeneratedFontLoadsWithItsLettersAndDigits) {
    big_page();
    // The codes are CP866: printable ASCII without the space, which has no ink, then the Cyrillic
    // letters. Those come in two runs, because 0xB0..0xDF holds shading and box drawing
    // characters.
    std::vector<int> codes;
    for (int c = 33; c < 127; ++c) codes.push_back(c);
    for (int c = 0x80; c <= 0xAF; ++c) codes.push_back(c);
    for (int c = 0xE0; c <= 0xF1; ++c) codes.push_back(c);
    for (const char* file : kFontFiles) {
        SCOPED_TRACE(file);
        stroked(file, 4);
        EXPECT_GT(pc::textheight("M"), 0);
        for (int code : codes) {
            const char text[2] = {char(code), 0};
            // Without this, ink left by the previous character would satisfy the count even if
            // this one drew nothing.
            pc::cleardevice();
            pc::outtextxy(100, 60, text);
            EXPECT_GT(pc::textwidth(text), 0) << code;
            EXPECT_GT(gfxtest::count(15), 0) << code;
        }
    }
}

TEST_F(Text, HeightsOfTheUsedFontsFitTheirHeightFactors) {
    // The plot scales a measured height by 0.5, 0.8 and 0.7 to get the letter height.
    big_page();
    const std::pair<const char*, double> used[] = {{"litt.chr", 0.5}, {"trip.chr", 0.8}, {"lcom.chr", 0.7}};
    for (auto [file, factor] : used) {
        SCOPED_TRACE(file);
        stroked(file, 0);
        pc::setusercharsize(2, 1, 2, 1);
        pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
        pc::cleardevice();
        pc::outtextxy(20, 120, "H");
        const Box b = ink();
        EXPECT_EQ(b.y1, 120);  // bottom justification: the base line
        // The + 1 turns inclusive edges into a height. With a factor of 0.5, a measured height of
        // 60 would accept letters of 27 to 33 pixels.
        EXPECT_NEAR(b.y1 - b.y0 + 1, pc::textheight("H") * factor, 3.0);
    }
}

TEST_F(Text, StrokedJustification) {
    big_page();
    stroked("trip.chr", 4);  // natural size: capitals 21 pixels high
    struct Case {
        int dir, h, v;
        int check;  // which edge of the ink lies on the point
    };
    enum { top, bottom, middle, left, right };
    // Vertical text is turned counter-clockwise, so the top of the letter faces left. The left
    // case therefore checks the top of the H, and the right case its base line.
    const Case cases[] = {
        {pc::HORIZ_DIR, pc::LEFT_TEXT, pc::TOP_TEXT, top},
        {pc::HORIZ_DIR, pc::LEFT_TEXT, pc::BOTTOM_TEXT, bottom},
        {pc::HORIZ_DIR, pc::LEFT_TEXT, pc::CENTER_TEXT, middle},
        {pc::VERT_DIR, pc::LEFT_TEXT, pc::BOTTOM_TEXT, left},
        {pc::VERT_DIR, pc::RIGHT_TEXT, pc::BOTTOM_TEXT, right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        pc::cleardevice();
        pc::settextstyle(pc::TRIPLEX_FONT, c.dir, 4);
        pc::settextjustify(c.h, c.v);
        pc::outtextxy(150, 100, "H");
        const Box b = ink();
        switch (c.check) {
        case top: EXPECT_EQ(b.y0, 100); break;
        case bottom: EXPECT_EQ(b.y1, 100); break;
        case middle: EXPECT_NEAR((b.y0 + b.y1) / 2.0, 100, 1.0); break;
        case left: EXPECT_EQ(b.x0, 150); break;
        case right: EXPECT_EQ(b.x1, 150); break;
        }
    }
    // Horizontal justification keeps the ink within the measured block.
    const int w = pc::textwidth("HH");
    for (auto [h, from, to] : {std::tuple{pc::LEFT_TEXT, 150, 150 + w - 1},
                               {pc::CENTER_TEXT, 150 - w / 2, 150 - w / 2 + w - 1},
                               {pc::RIGHT_TEXT, 150 - w + 1, 150}}) {
        pc::cleardevice();
        pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 4);
        pc::settextjustify(h, pc::TOP_TEXT);
        pc::outtextxy(150, 100, "HH");
        const Box b = ink();
        EXPECT_GE(b.x0, from) << h;
        EXPECT_LE(b.x1, to) << h;
        EXPECT_LT(b.x0 - from + (to - b.x1), 12) << h;  // only the side bearings are blank
    }
    // Vertical text reads upwards: "H." has the H below the dot.
    pc::cleardevice();
    pc::settextstyle(pc::TRIPLEX_FONT, pc::VERT_DIR, 4);
    pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
    pc::outtextxy(150, 150, "H");
    const Box h_alone = ink();
    pc::cleardevice();
    pc::outtextxy(150, 150, "H.");
    const Box with_dot = ink();
    // The first letter starts at the point, so adding the dot leaves the lower edge alone and only
    // moves the upper edge further up.
    EXPECT_EQ(with_dot.y1, h_alone.y1);
    EXPECT_LT(with_dot.y0, h_alone.y0);
}

TEST_F(Text, UserSizeScalesAndNeverWidensWhenLowered) {
    stroked("litt.chr", 0);
    const char* text = "Chart 1: ряд"_cp;
    pc::setusercharsize(16, 16, 16, 16);
    const int w16 = pc::textwidth(text), h16 = pc::textheight(text);
    pc::setusercharsize(24, 16, 24, 16);
    EXPECT_NEAR(pc::textwidth(text), 1.5 * w16, 1.5);
    EXPECT_NEAR(pc::textheight(text), 1.5 * h16, 1.5);
    int last = INT_MAX;
    // The factor falls from 60/16 to 1/16. Neighbouring steps may round to the same width, so
    // equal is allowed and only growth fails.
    for (int mx = 60; mx >= 1; --mx) {
        pc::setusercharsize(mx, 16, 24, 16);
        const int w = pc::textwidth(text);
        EXPECT_LE(w, last) << mx;
        last = w;
    }
    // Width and height do not depend on the direction.
    pc::setusercharsize(20, 16, 30, 16);
    const int wh = pc::textwidth(text), hh = pc::textheight(text);
    // Installing the name again returns the number it already has, and size 0 keeps the factors
    // 20/16 and 30/16 set above.
    pc::settextstyle(pc::installuserfont("litt.chr"), pc::VERT_DIR, 0);
    EXPECT_EQ(pc::textwidth(text), wh);
    EXPECT_EQ(pc::textheight(text), hh);
    // Zero or negative multipliers are refused and change nothing.
    for (auto m : {std::array{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, -2, 1}, {1, 1, 1, INT_MIN}}) {
        pc::setusercharsize(m[0], m[1], m[2], m[3]);
        EXPECT_EQ(pc::graphresult(), pc::grError);
        EXPECT_EQ(pc::textwidth(text), wh);
    }
    pc::setusercharsize(INT_MAX, 1, INT_MAX, 1);  // huge: measured and drawn without overflow
    // The width stops at INT_MAX and does not wrap round to a negative number.
    EXPECT_EQ(pc::textwidth(text), INT_MAX);
    pc::outtextxy(10, 10, text);
}

TEST_F(Text, StrokedTextIgnoresTheLineStyle) {
    big_page();
    stroked("lcom.chr", 5);
    pc::outtextxy(10, 10, "Ось 1"_cp);
    const std::string plain = art();
    pc::cleardevice();
    pc::setlinestyle(pc::DOTTED_LINE, 0, pc::THICK_WIDTH);
    // Under XOR a pixel crossed by two strokes would go blank again, so an equal picture shows
    // that the write mode is ignored too.
    pc::setwritemode(pc::XOR_PUT);
    pc::outtextxy(10, 10, "Ось 1"_cp);
    EXPECT_EQ(art(), plain);
}

TEST_F(Text, InstallingANameTwiceGivesTheSameNumber) {
    const int a = pc::installuserfont("litt.chr");
    EXPECT_GE(a, 5);
    EXPECT_EQ(pc::installuserfont("LITT.CHR"), a);
    const int b = pc::installuserfont("trip.chr");
    EXPECT_NE(b, a);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(pc::installuserfont("trip.chr"), b);  // a page after page
    EXPECT_EQ(pc::installuserfont(""), pc::grError);
    EXPECT_EQ(pc::installuserfont(nullptr), pc::grError);
    EXPECT_EQ(pc::installuserfont(std::string(200, 'x').c_str()), pc::grError);
    pc::graphresult();
    int last = b;
    // Each name is new and takes another entry, so the loop ends only when the table is full and
    // the result turns negative. Names already in the table must still be found after that.
    for (int i = 0; last >= 0; ++i) last = pc::installuserfont(("f" + std::to_string(i) + ".chr").c_str());
    EXPECT_EQ(last, pc::grError);  // the table is full
    EXPECT_EQ(pc::installuserfont("litt.chr"), a);
    // closegraph forgets them.
    pc::closegraph();
    ASSERT_TRUE(pc::gfx::set_custom_mode(64, 48, 1));
    EXPECT_EQ(pc::installuserfont("trip.chr"), 5);
}

TEST_F(Text, MissingFontFallsBackToTheBitmapFont) {
    const int n = pc::installuserfont("nosuch.chr");
    ASSERT_GE(n, 5);
    // Installing only records the name. The file is looked for here, so this is where its absence
    // shows.
    pc::settextstyle(n, pc::HORIZ_DIR, 2);
    EXPECT_EQ(pc::graphresult(), pc::grFontNotFound);
    // Reading the result has cleared it.
    EXPECT_EQ(pc::graphresult(), pc::grOk);
    pc::textsettingstype ts;
    pc::gettextsettings(&ts);
    EXPECT_EQ(ts.font, pc::DEFAULT_FONT);
    EXPECT_EQ(ts.charsize, 2);
    EXPECT_EQ(pc::textwidth("ab"), 32);
    pc::settextstyle(pc::GOTHIC_FONT, pc::HORIZ_DIR, 1);  // "goth.chr" is not made
    EXPECT_EQ(pc::graphresult(), pc::grFontNotFound);
    pc::settextstyle(pc::TRIPLEX_FONT, pc::HORIZ_DIR, 1);  // the standard number reads "trip.chr"
    EXPECT_EQ(pc::graphresult(), pc::grOk);
}

TEST_F(Text, BrokenFontFilesAreRefused) {
    const std::vector<uint8_t> good = read_host(std::string(DOSPC_FONT_DIR) + "/litt.chr");
    // A header of 22 bytes and 256 table entries of 8 bytes put the first point at 2070. The
    // offsets below rest on this layout: an entry holds its start in bytes 0 to 3 and its point
    // count from byte 4.
    ASSERT_GT(good.size(), 2070u);
    // Takes the bytes by value, so the good copy stays as it is, and stores the low byte first.
    auto put16 = [](std::vector<uint8_t> b, size_t at, int v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
        return b;
    };
    std::vector<uint8_t> bad_first = good;  // glyph 65 starts past the points
    bad_first[22 + 65 * 8 + 3] = 0x7F;
    std::vector<uint8_t> bad_count = put16(good, 22 + 66 * 8 + 4, 0xFFFF);
    std::vector<uint8_t> pen_up = good;  // a pen lift with a y
    // Points are pairs of bytes, hence the step of two. A first byte of -128 marks a pen lift, and
    // spoiling one is enough.
    for (size_t i = 2070; i < pen_up.size(); i += 2)
        if (int8_t(pen_up[i]) == -128) {
            pen_up[i + 1] = 5;
            break;
        }
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"magic", put16(good, 0, 0x4D42)},
        {"version", put16(good, 4, 2)},
        {"scale", put16(good, 8, 0)},
        {"height", put16(good, 14, 0)},
        {"glyph count", put16(good, 16, 255)},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"too long", [&] { auto b = good; b.push_back(0); return b; }()},
        {"table only", std::vector<uint8_t>(good.begin(), good.begin() + 2000)},
        {"glyph start", bad_first},
        {"glyph count past the end", bad_count},
        {"pen lift", pen_up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Closing forgets the installed names, so each case starts with an empty font table. The
        // mode has to be set again afterwards, and the override must be in place before
        // settextstyle reads the file.
        pc::closegraph();
        ASSERT_TRUE(pc::gfx::set_custom_mode(64, 48, 1));
        g_override_name = "bad.chr";
        g_override_bytes = c.bytes;
        pc::settextstyle(pc::installuserfont("bad.chr"), pc::HORIZ_DIR, 1);
        EXPECT_EQ(pc::graphresult(), pc::grInvalidFont);
        pc::textsettingstype ts;
        pc::gettextsettings(&ts);
        EXPECT_EQ(ts.font, pc::DEFAULT_FONT);
    }
    g_override_bytes = good;
    // There is no closegraph since the last refusal, so this also shows that a refused font is
    // read again and not remembered as bad.
    pc::settextstyle(pc::installuserfont("bad.chr"), pc::HORIZ_DIR, 1);
    EXPECT_EQ(pc::graphresult(), pc::grOk);  // unchanged, it loads
}

// Uses no fixture, so no reader is set and the font has to come through the DOS file layer.
TEST(TextThroughDos, FontsAreReadFromTheCurrentDosFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("gfxfont" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The copy has an upper-case name while the test asks for "trip.chr", so the lookup must
    // ignore case even on a host file system that does not.
    fs::copy_file(std::string(DOSPC_FONT_DIR) + "/trip.chr", dir / "TRIP.CHR", fs::copy_options::overwrite_existing);
    pc::boot_for_test(dir.string());
    ASSERT_TRUE(pc::gfx::set_custom_mode(64, 48, 1));
    const int n = pc::installuserfont("trip.chr");
    pc::settextstyle(n, pc::HORIZ_DIR, 4);
    EXPECT_EQ(pc::graphresult(), pc::grOk);
    pc::textsettingstype ts;
    pc::gettextsettings(&ts);
    EXPECT_EQ(ts.font, n);
    // This font exists in the build's folder but was not copied, so finding it would mean that the
    // wrong folder was read.
    pc::settextstyle(pc::installuserfont("litt.chr"), pc::HORIZ_DIR, 4);
    EXPECT_EQ(pc::graphresult(), pc::grFontNotFound);
    fs::remove_all(dir);
}

}  // namespace
