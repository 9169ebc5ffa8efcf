/*
 * Checks the key reader and the two text-mode line editors by feeding keys and mouse state to the
 * platform layer and comparing returned codes, edited strings and screen cells. Input is queued
 * before an editor is called, since the editors loop until a key ends them; every queued sequence
 * must therefore contain an ending key. The mouse tests skip themselves where no driver is
 * present.
 */
#include "chartbook/shell/input.h"

#include <cstring>

#include "chartbook/shell/test_support.h"
#include "platform/bios/console.h"
#include "platform/bios/mouse.h"

namespace chartbook {
namespace {

using namespace testing;

// The reset in SetUp sets instmous, without which GetKeyM would return before looking at the
// mouse.
class InputTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        mouse_reset();
    }
    // Polls once with the given motion (mickeys) already counted by the driver.
    static int poll_with(int dx, int dy) {
        pc::mouse::move(dx, dy);
        return GetKeyM();
    }
};

TEST_F(InputTest, ResetFindsTheDriver) {
    if (!pc::mouse::present()) GTEST_SKIP() << "no mouse driver on this machine";
    EXPECT_EQ(instmous, 1);
}

TEST_F(InputTest, MotionBecomesAnArrowPastTheThreshold) {
    if (!pc::mouse::present()) GTEST_SKIP();
    Nchx = 5;
    // Five polls raise chmsx to 5, which does not exceed Nchx; the sixth makes it 6, returns the
    // arrow and clears the counter.
    for (int n = 0; n < 5; ++n) EXPECT_EQ(poll_with(8, 0), 0) << n;
    EXPECT_EQ(poll_with(8, 0), kRight);
    EXPECT_EQ(chmsx, 0);
    for (int n = 0; n < 5; ++n) poll_with(0, -8);
    EXPECT_EQ(poll_with(0, -8), kUp);
    EXPECT_EQ(GetKeyM(), 0);  // no motion, no button: nothing
}

TEST_F(InputTest, AButtonCountsOncePerPressAndBeatsMotion) {
    if (!pc::mouse::present()) GTEST_SKIP();
    pc::mouse::set_button(0, true);
    // Motion on both axes arrives in the same poll as the press, and Enter still wins without a
    // threshold.
    EXPECT_EQ(poll_with(8, 8), kEnter);
    EXPECT_EQ(GetKeyM(), 0);  // still held: no second Enter
    pc::mouse::set_button(0, false);
    // The release produces no event, but this poll has to see it before another press can count.
    EXPECT_EQ(GetKeyM(), 0);
    pc::mouse::set_button(1, true);
    EXPECT_EQ(GetKeyM(), kEsc);
    pc::mouse::set_button(1, false);
}

TEST_F(InputTest, KeysComeFirstAndExtendedKeysAre256PlusScan) {
    keys({0x3B00, 0x1C0D, 0x7300});
    EXPECT_EQ(GetKeyM(), kF1);
    EXPECT_EQ(GetKeyM(), kEnter);
    EXPECT_EQ(GetKey(), kCtrlLeft);
    pc::keyboard::push(0xE0A0);  // a Cyrillic letter keeps its CP866 code
    EXPECT_EQ(GetKeyM(), 0xA0);
}

TEST_F(InputTest, LineEditorKeepsToItsSetAndLength) {
    char s[20] = "";
    pc::gotoxy(10, 5);
    // The letters a and x are outside the legal set and vanish, while e and + belong to it.
    type("12a.5e+x");
    keys({kKeyEnter});
    EXPECT_EQ(EditStringcol(s, "0123456789.+-e", 12, 31), 1);
    EXPECT_STREQ(s, "12.5e+");
    EXPECT_EQ(text(10, 5, 7), "12.5e+ ");
    // Column 21 is the last of the 12 cells starting at 10, so the colour covers the whole field
    // and not just the text.
    EXPECT_EQ(attr(21, 5), 31);

    std::strcpy(s, "");
    // Thirteen letters for a length of 12: the m is refused.
    type("abcdefghijklm");
    keys({kKeyEnter});
    EXPECT_EQ(EditStringcol(s, legal, 12, 31), 1);
    EXPECT_STREQ(s, "abcdefghijkl");

    // Editing in the middle: overwrite, then insert after Ins, Backspace and Del.
    std::strcpy(s, "ABCD");
    // Step by step: x overwrites A (xBCD), Ins and y insert (xyBCD), End and Backspace drop D
    // (xyBC), Home and Del drop x (yBC).
    keys({kKeyHome, 'x', kKeyIns, 'y', kKeyEnd, kKeyBackspace, kKeyHome, kKeyDel, kKeyEnter});
    EXPECT_EQ(EditStringcol(s, legal, 12, 31), 1);
    EXPECT_STREQ(s, "yBC");

    std::strcpy(s, "NAME");
    keys({'Q', kKeyEsc});
    EXPECT_EQ(EditStringcol(s, legal, 12, 31), -1);
    EXPECT_STREQ(s, "");
}

TEST_F(InputTest, CellEditorStartsOnlyWhenTheUserTypes) {
    char s[20];
    struct Case {
        std::initializer_list<uint16_t> keys;
        const char* result;
        int ended_by;
    };
    // Every case starts from "12.5" with a maximum length of 6. In the Esc case Backspace empties
    // the cell and 3 is typed; the three Escs then restore "12.5", leave editing and end the
    // editor.
    const Case cases[] = {
        {{'7', kKeyEnter}, "7", kEnter},                 // typing replaces the text
        {{kKeyEnter, kKeyRight}, "12.5", kRight},        // Enter edits, Right past the end ends
        {{kKeyEnter, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft}, "12.5", kLeft},
        {{kKeyRight}, "12.5", kRight},                   // not editing: Right is handed back
        {{kKeyBackspace, '3', kKeyEsc, kKeyEsc, kKeyEsc}, "12.5", kEsc},  // Esc restores, leaves, ends
        {{'9', kKeyDown}, "9", kDown},
        {{kKeyEnter, kKeyBackspace, '0', kKeyEnter}, "12.0", kEnter},
    };
    for (const Case& c : cases) {
        std::strcpy(s, "12.5");
        pc::gotoxy(30, 7);
        keys(c.keys);
        EXPECT_EQ(Editcell(s, "0123456789.", 6, 31), c.ended_by) << c.result;
        EXPECT_STREQ(s, c.result);
        // Drops keys a case left unread, so they cannot leak into the next one.
        pc::keyboard::clear();
    }
}

}  // namespace
}  // namespace chartbook
