#include "vrk/screen_unit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/console.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace vrk {
namespace {

using namespace pc::literals;

class ScreenUnit : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        pc::textmode(pc::C80);
        init_screen_unit();
    }
    // The 4000 bytes of the screen and the 96 that follow it in video memory.
    static std::vector<uint8_t> video_bytes() {
        const uint8_t* v = pc::linear(pc::kColourTextSeg, 0);
        return std::vector<uint8_t>(v, v + kScreenBytes + 96);
    }
    // Fills every cell with a different character and attribute.
    static void paint_pattern() {
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenCols; ++x) set_cell(x, y, uint8_t(x + y), uint8_t(x * 3 + y));
    }
};

TEST(ScreenUnitColours, AttributeArithmetic) {
    struct Case {
        uint8_t attr;
        int colour;
        uint8_t background_set, foreground_set;
    } cases[] = {
        {0x9E, 9, 0x9E, 0x99},    // blinking yellow on blue: background 9 -> 1 keeps text and blink
        {0x9E, 4, 0xCE, 0x94},  // a steady colour on a blinking cell keeps it blinking
        {0x9E, 132, 0xCE, 0x14},  // colour with the blink bit on a blinking cell: steady
        {0x1E, 132, 0x4E, 0x94},  // ... on a steady cell: blinking
        {0x1E, 4, 0x4E, 0x14},
        {0x07, 15, 0x77, 0x0F},
    };
    for (const Case& c : cases) {
        uint8_t b = c.attr, f = c.attr;
        set_cell_background(b, c.colour);
        set_cell_foreground(f, c.colour);
        EXPECT_EQ(b, c.background_set) << std::hex << int(c.attr) << " colour " << std::dec << c.colour;
        EXPECT_EQ(f, c.foreground_set) << std::hex << int(c.attr) << " colour " << std::dec << c.colour;
    }
    EXPECT_EQ(get_cell_foreground(0x9E), 142);
    EXPECT_EQ(get_cell_background(0x9E), 1);
    EXPECT_EQ(get_cell_foreground(0x7F), 15);
    EXPECT_EQ(get_cell_background(0xF0), 7);
}

TEST(ScreenUnitText, TrimText) {
    EXPECT_EQ(trim_text("  abc\t"), "abc");
    EXPECT_EQ(trim_text("   "), "");
    EXPECT_EQ(trim_text(""), "");
    EXPECT_EQ(trim_text(std::string("\x01" "a b\x20\x00", 6)), "a b");
    EXPECT_EQ(trim_text("\xA0x\xFF"), "\xA0x\xFF");  // CP866 letters are above 32
}

TEST_F(ScreenUnit, RectanglesRoundTripAndStayOnTheScreen) {
    paint_pattern();
    const std::vector<uint8_t> before = video_bytes();

    std::vector<uint8_t> buffer(size_t(rect_bytes(3, 2, 6, 4)));
    ASSERT_EQ(buffer.size(), 24u);
    save_screen_rect(3, 2, 6, 4, buffer.data());
    EXPECT_EQ(buffer[0], cell_char(3, 2));
    EXPECT_EQ(buffer[1], cell_attr(3, 2));
    EXPECT_EQ(buffer[22], cell_char(6, 4));
    fill_rect(1, 1, 80, 25, ' ', 0x07);
    restore_screen_rect(3, 2, 6, 4, buffer.data());
    EXPECT_EQ(cell_char(4, 3), before[((3 - 1) * 80 + 3) * 2]);
    EXPECT_EQ(cell_char(7, 3), ' ');

    // Empty rectangles copy nothing; rectangles over the edge write only their
    // part on the screen.
    paint_pattern();
    std::vector<uint8_t> junk(8000, 0xEE);
    restore_screen_rect(5, 5, 4, 9, junk.data());
    restore_screen_rect(5, 9, 9, 5, junk.data());
    EXPECT_EQ(video_bytes(), before);
    restore_screen_rect(79, 24, 90, 30, junk.data());
    restore_screen_rect(-3, -3, 0, 0, junk.data());
    put_char_at(81, 1, 'X');
    put_char_at(1, 26, 'X');
    set_cell(0, 0, 'X', 0);
    std::vector<uint8_t> expected = before;
    for (int y = 24; y <= 25; ++y)
        for (int x = 79; x <= 80; ++x) {
            expected[size_t(((y - 1) * 80 + x - 1) * 2)] = 0xEE;
            expected[size_t(((y - 1) * 80 + x - 1) * 2 + 1)] = 0xEE;
        }
    const std::vector<uint8_t> after = video_bytes();
    EXPECT_EQ(after, expected);  // nothing else, and nothing past the screen
}

TEST_F(ScreenUnit, OverlappingCopiesKeepTheSource) {
    paint_pattern();
    const std::vector<uint8_t> before = video_bytes();
    copy_screen_rect(10, 5, 20, 8, 11, 6);  // one right, one down: overlaps itself
    for (int y = 5; y <= 8; ++y)
        for (int x = 10; x <= 20; ++x) {
            const size_t from = size_t(((y - 1) * 80 + x - 1) * 2);
            EXPECT_EQ(cell_char(x + 1, y + 1), before[from]) << x << "," << y;
            EXPECT_EQ(cell_attr(x + 1, y + 1), before[from + 1]) << x << "," << y;
        }
    copy_cell(1, 1, 80, 25);
    EXPECT_EQ(cell_char(80, 25), before[0]);
    EXPECT_EQ(cell_attr(80, 25), before[1]);
}

TEST_F(ScreenUnit, WindowStateSlotsComeBack) {
    pc::window(10, 5, 30, 12);
    pc::gotoxy(4, 3);
    set_text_attr(0x4E);
    save_window_state(2);
    EXPECT_EQ(window_slots[2].left, 10);
    EXPECT_EQ(window_slots[2].bottom, 12);
    EXPECT_EQ(window_slots[2].cursor_x, 4);
    EXPECT_EQ(window_slots[2].attr, 0x4E);
    set_window(1, 1, 80, 25);
    set_text_attr(0x07);
    restore_window_state(2);
    const WindowRect r = current_window();
    EXPECT_EQ(r.x1, 10);
    EXPECT_EQ(r.y2, 12);
    EXPECT_EQ(pc::wherex(), 4);
    EXPECT_EQ(pc::wherey(), 3);
    EXPECT_EQ(text_attr(), 0x4E);
    init_screen_unit();
    EXPECT_EQ(window_slots[2].left, 0);
}

TEST_F(ScreenUnit, BoxesOfEachType) {
    set_text_attr(0x07);
    draw_box(2, 2, 6, 5, 1, 14, 1);
    EXPECT_EQ(cell_char(2, 2), 218);
    EXPECT_EQ(cell_char(6, 2), 191);
    EXPECT_EQ(cell_char(2, 5), 192);
    EXPECT_EQ(cell_char(6, 5), 217);
    EXPECT_EQ(cell_char(4, 2), 196);
    EXPECT_EQ(cell_char(2, 3), 179);
    EXPECT_EQ(cell_attr(4, 5), 0x1E);
    EXPECT_EQ(cell_char(4, 3), ' ');  // the inside is left alone
    EXPECT_EQ(text_attr(), 0x07);     // the attribute comes back from slot 1

    draw_box(10, 10, 14, 12, 0, 7, 2);
    EXPECT_EQ(cell_char(10, 10), 201);
    EXPECT_EQ(cell_char(14, 12), 188);
    EXPECT_EQ(cell_char(12, 12), 205);
    EXPECT_EQ(cell_char(14, 11), 186);

    draw_box(70, 20, 80, 25, 0, 7, '*');  // any other type: that character all round
    EXPECT_EQ(cell_char(70, 20), '*');
    EXPECT_EQ(cell_char(80, 25), '*');
    EXPECT_EQ(cell_char(75, 25), '*');
    EXPECT_EQ(cell_char(70, 19), ' ');  // drawing in the last cell did not scroll
}

TEST_F(ScreenUnit, YesNoQuestion) {
    paint_pattern();
    pc::window(5, 5, 40, 20);
    pc::gotoxy(3, 4);
    const std::vector<uint8_t> before = video_bytes();

    pc::keyboard::push(0x1C0D);  // Enter: the highlighted yes
    EXPECT_TRUE(ask_yes_no("Продолжить демонстрацию ?"_cp));
    EXPECT_EQ(video_bytes(), before);
    EXPECT_EQ(pc::peek(pc::bda::kSeg, pc::bda::kCursorShape), 0x0607);
    EXPECT_EQ(current_window().x1, 5);
    EXPECT_EQ(pc::wherex(), 3);

    pc::keyboard::push(0x4D00);  // Right: no
    pc::keyboard::push(0x1E61);  // other keys do nothing
    pc::keyboard::push(0x1C0D);
    EXPECT_FALSE(ask_yes_no("Продолжить демонстрацию ?"_cp));
    pc::keyboard::push(0x4D00);
    pc::keyboard::push(0x4B00);
    pc::keyboard::push(0x1C0D);
    EXPECT_TRUE(ask_yes_no("?"));
    EXPECT_EQ(video_bytes(), before);
}

}  // namespace
}  // namespace vrk
