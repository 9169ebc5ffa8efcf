/*
 * Drives the console calls on a machine booted afresh for each test and checks what they leave
 * behind. Results are read from the cells in text video RAM, from the cursor and window as the
 * library reports them, and from words of the BIOS data area. Steps within a test build on the
 * cursor, window and screen left by earlier ones, so their order matters.
 */
#include "platform/bios/console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bios/bios.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace {

// Takes 1-based whole-screen coordinates, whatever window is set, and assumes 80 columns at B800h,
// so it does not fit mode 7 or the 40-column modes. Column 5 of row 3 is at offset (2 * 80 + 4) *
// 2 = 328, its attribute at 329.
uint8_t ch_at(int col, int row) { return pc::peekb(0xB800, uint16_t(((row - 1) * 80 + col - 1) * 2)); }
uint8_t attr_at(int col, int row) { return pc::peekb(0xB800, uint16_t(((row - 1) * 80 + col - 1) * 2 + 1)); }
std::string row_text(int col, int row, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char(ch_at(col + i, row));
    return s;
}

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { pc::boot_for_test(); }
};

TEST_F(ConsoleTest, WritesWithTheAttributeAndMovesTheCursor) {
    pc::textattr(0x1E);
    pc::gotoxy(5, 3);
    pc::cputs("abc");
    EXPECT_EQ(row_text(5, 3, 3), "abc");
    EXPECT_EQ(attr_at(5, 3), 0x1E);
    EXPECT_EQ(pc::wherex(), 8);
    pc::cprintf("%d-%s", 42, "x");
    EXPECT_EQ(row_text(8, 3, 4), "42-x");
    // '\n' moves down only, '\r' back to the window's left edge, '\b' left.
    pc::cputs("\n");
    EXPECT_EQ(pc::wherex(), 12);
    EXPECT_EQ(pc::wherey(), 4);
    // The second '\b' meets the left edge and stays there, so Y replaces Z in column 1 and the
    // cursor ends in column 2.
    pc::cputs("\rZ\b\bY");
    EXPECT_EQ(ch_at(1, 4), 'Y');
    pc::textcolor(0x84);
    pc::textbackground(2);
    EXPECT_EQ(pc::cputs("q"), 'q');
    // 84h gives colour 4 with the blink bit, and background 2 adds 20h while keeping both: 80h +
    // 20h + 04h = A4h.
    EXPECT_EQ(attr_at(2, 4), 0xA4);
}

TEST_F(ConsoleTest, WindowWrapsAtItsRightEdgeAndScrollsAtItsBottom) {
    pc::window(11, 6, 15, 8);  // 5 columns, 3 rows
    pc::textattr(0x2F);
    pc::clrscr();
    EXPECT_EQ(attr_at(11, 6), 0x2F);
    EXPECT_EQ(attr_at(16, 6), 0x07);
    pc::cputs("abcdefgh");  // wraps after "abcde"
    EXPECT_EQ(row_text(11, 6, 5), "abcde");
    EXPECT_EQ(row_text(11, 7, 3), "fgh");
    EXPECT_EQ(ch_at(16, 6), ' ');
    EXPECT_EQ(pc::wherex(), 4);
    EXPECT_EQ(pc::wherey(), 2);
    // The cursor is in row 2, so the first line end only reaches row 3, the window's last.
    pc::cputs("\r\nabc\r\nxyz");  // the second line end scrolls the window
    EXPECT_EQ(row_text(11, 6, 5), "fgh  ");
    EXPECT_EQ(row_text(11, 7, 5), "abc  ");
    EXPECT_EQ(row_text(11, 8, 5), "xyz  ");
    EXPECT_EQ(attr_at(15, 8), 0x2F);  // the new row is blank in the window's attribute
    EXPECT_EQ(ch_at(11, 5), ' ');  // nothing above the window moved
    EXPECT_EQ(attr_at(11, 9), 0x07);
    pc::text_info ti;
    pc::gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 11);
    EXPECT_EQ(ti.winbottom, 8);
    EXPECT_EQ(ti.attribute, 0x2F);
    EXPECT_EQ(ti.currmode, 3);
    EXPECT_EQ(ti.screenwidth, 80);
    // Coordinates outside the window are refused.
    pc::gotoxy(5, 1);
    EXPECT_EQ(pc::wherex(), 5);
    pc::gotoxy(6, 1);
    EXPECT_EQ(pc::wherex(), 5);
    pc::gotoxy(1, 4);
    EXPECT_EQ(pc::wherey(), 1);
    pc::window(0, 1, 80, 25);  // invalid: ignored
    pc::gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 11);
}

TEST_F(ConsoleTest, LineEditingInsideTheWindow) {
    pc::window(1, 1, 10, 4);
    for (const char* s : {"1111", "2222", "3333", "4444"}) {
        pc::cputs(s);
        pc::cputs("\r\n");
    }
    // The last "\r\n" scrolled: rows hold 2222 3333 4444 and a blank row.
    EXPECT_EQ(row_text(1, 1, 4), "2222");
    pc::gotoxy(1, 2);
    // The rows from the cursor down move by one, and the blank last row drops out of the window.
    pc::insline();
    EXPECT_EQ(row_text(1, 2, 4), "    ");
    EXPECT_EQ(row_text(1, 3, 4), "3333");
    EXPECT_EQ(row_text(1, 4, 4), "4444");
    pc::delline();
    EXPECT_EQ(row_text(1, 2, 4), "3333");
    pc::gotoxy(3, 2);
    pc::clreol();
    EXPECT_EQ(row_text(1, 2, 4), "33  ");
}

TEST_F(ConsoleTest, RectanglesOnWholeScreenCoordinates) {
    pc::window(20, 10, 30, 12);  // the window does not matter
    pc::poke(0xB800, 0, 0x1F41);
    pc::poke(0xB800, 2, 0x1F42);
    pc::poke(0xB800, 160, 0x2E43);
    // 2 x 2 cells of two bytes, stored row by row, so the second row starts at buf[4].
    uint8_t buf[8];
    ASSERT_EQ(pc::gettext(1, 1, 2, 2, buf), 1);
    EXPECT_EQ(buf[0], 'A');
    EXPECT_EQ(buf[1], 0x1F);
    EXPECT_EQ(buf[4], 'C');
    ASSERT_EQ(pc::puttext(79, 24, 80, 25, buf), 1);
    EXPECT_EQ(ch_at(80, 24), 'B');
    EXPECT_EQ(attr_at(79, 25), 0x2E);
    // The target overlaps the source one column to the right. A plain left-to-right copy within
    // the row would overwrite B before reading it and leave "AA".
    ASSERT_EQ(pc::movetext(1, 1, 2, 2, 2, 1), 1);  // overlapping move
    EXPECT_EQ(row_text(2, 1, 2), "AB");
    EXPECT_EQ(ch_at(2, 2), 'C');
    // Rectangles that leave the screen are refused and touch nothing.
    EXPECT_EQ(pc::gettext(80, 1, 81, 1, buf), 0);
    EXPECT_EQ(pc::puttext(1, 25, 1, 26, buf), 0);
    EXPECT_EQ(pc::movetext(1, 1, 2, 2, 80, 1), 0);
    EXPECT_EQ(pc::gettext(3, 3, 2, 3, buf), 0);
}

TEST_F(ConsoleTest, LongFormattedOutputIsNotCut) {
    std::string big(300, 'x');
    pc::window(1, 1, 80, 25);
    pc::gotoxy(1, 1);
    EXPECT_EQ(pc::cprintf("%s!", big.c_str()), 301);
    // 301 characters are three full rows of 80 plus 61, so the last one is in column 61 of row 4.
    EXPECT_EQ(ch_at(61, 4), '!');
}

TEST_F(ConsoleTest, GetchGivesZeroThenTheScanForExtendedKeys) {
    pc::keyboard::push(0x3B00);  // F1
    pc::keyboard::push(0x23E0);  // Cyrillic 'р' is E0h: an ordinary character
    pc::keyboard::push(0x1E61);
    EXPECT_EQ(pc::kbhit(), 1);
    EXPECT_EQ(pc::getch(), 0);
    EXPECT_EQ(pc::kbhit(), 1);
    EXPECT_EQ(pc::getch(), 0x3B);
    EXPECT_EQ(pc::getch(), 0xE0);
    EXPECT_EQ(pc::ungetch('z'), 'z');
    // There is room for one pushed-back character; the second is refused and 'z' stays, to be read
    // ahead of the queued keys.
    EXPECT_EQ(pc::ungetch('y'), EOF);
    EXPECT_EQ(pc::getch(), 'z');
    EXPECT_EQ(pc::getche(), 'a');
    EXPECT_EQ(pc::kbhit(), 0);
}

TEST_F(ConsoleTest, CgetsReadsALineWithEcho) {
    // The keys are a, b, Backspace, c, Left, d, e and Enter. Left is an extended key and adds
    // nothing to the text. Size 4 leaves room for three characters and the zero.
    for (uint16_t k : {0x1E61, 0x3062, 0x0E08, 0x2E63, 0x4B00, 0x2064, 0x1265, 0x1C0D}) pc::keyboard::push(k);
    char buf[7] = {4, 0, 0, 0, 0, 0, '#'};  // 4 + 2 bytes of buffer, then a guard
    EXPECT_STREQ(pc::cgets(buf), "acd");  // Backspace erased b; e did not fit
    EXPECT_EQ(buf[1], 3);
    EXPECT_EQ(buf[6], '#');
    EXPECT_EQ(row_text(1, 1, 4), "acd ");
}

TEST_F(ConsoleTest, CursorTypesAndTextModes) {
    pc::_setcursortype(pc::_NOCURSOR);
    EXPECT_EQ(pc::peek(0x40, 0x60), 0x2000);
    pc::_setcursortype(pc::_NORMALCURSOR);
    EXPECT_EQ(pc::peek(0x40, 0x60), 0x0607);
    pc::window(5, 5, 10, 10);
    pc::textattr(0x4F);
    pc::textmode(pc::MONO);
    EXPECT_EQ(pc::video_mode(), 7);
    pc::text_info ti;
    pc::gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 1);  // a mode set resets the window and attribute
    EXPECT_EQ(ti.winright, 80);
    EXPECT_EQ(ti.attribute, 0x07);
    pc::textmode(pc::LASTMODE);
    EXPECT_EQ(pc::video_mode(), 3);
}

}  // namespace
