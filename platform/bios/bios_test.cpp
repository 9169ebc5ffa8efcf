/*
 * Drives the BIOS as a program would, through interrupts and run-time library calls, and checks
 * the outcome in the BIOS data area, the ROM bytes and text video memory. The fixture boots the
 * machine before each test; a test that needs another display, adapter or memory size sets the
 * environment variable first and boots again. Many expected words pack two bytes: attribute over
 * character for a screen cell, row over column for a cursor position, scan code over character for
 * a key.
 */
#include "platform/bios/bios.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/bios/console.h"
#include "platform/core_test_util.h"
#include "platform/cpu.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace {

pc::Regs int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    return pc::test::call_int(0x10, ax, bx, cx, dx);
}

uint8_t bda(uint16_t off) { return pc::peekb(pc::bda::kSeg, off); }
uint16_t bdaw(uint16_t off) { return pc::peek(pc::bda::kSeg, off); }

class BiosTest : public ::testing::Test {
protected:
    void SetUp() override { pc::boot_for_test(); }
    // The settings are read at boot and outlive a test in the environment, so one left behind
    // would change the machine the next SetUp boots.
    void TearDown() override {
        unsetenv("DOSPC_DISPLAY");
        unsetenv("DOSPC_MEMORY_KB");
        unsetenv("DOSPC_ADAPTER");
    }
};

TEST_F(BiosTest, BootFillsTheDataAreaAndRom) {
    EXPECT_EQ(bda(pc::bda::kVideoMode), 3);
    EXPECT_EQ(bdaw(pc::bda::kColumns), 80);
    EXPECT_EQ(bda(pc::bda::kRows), 24);
    EXPECT_EQ(bdaw(pc::bda::kPageSize), 4096);
    EXPECT_EQ(bdaw(pc::bda::kCrtcPort), 0x3D4);
    EXPECT_EQ(bdaw(pc::bda::kCharHeight), 16);
    EXPECT_EQ(bdaw(pc::bda::kEquipment) & 0x30, 0x20);
    EXPECT_EQ(bdaw(pc::bda::kMemoryKb), 640);
    EXPECT_NE(bda(pc::bda::kEgaInfo), 0);
    EXPECT_EQ(bda(pc::bda::kEgaInfo) & 0x0A, 0);  // EGA/VGA active, colour monitor
    EXPECT_EQ(pc::peekb(0xFFFF, 0x000E), 0xFC);
    char date[9] = {};
    pc::copy_out(date, 0xF000, 0xFFF5, 8);
    EXPECT_STREQ(date, "01/01/92");
    EXPECT_EQ(pc::biosmemory(), 640);
    EXPECT_EQ(pc::biosequip() & 0x30, 0x20);
    EXPECT_EQ(pc::text_segment(), 0xB800);
}

TEST_F(BiosTest, MonochromeDisplayAndMemorySetting) {
    setenv("DOSPC_DISPLAY", "mono", 1);
    setenv("DOSPC_MEMORY_KB", "512", 1);
    pc::boot_for_test();
    EXPECT_EQ(pc::video_mode(), 7);
    EXPECT_EQ(pc::text_segment(), 0xB000);
    EXPECT_EQ(bdaw(pc::bda::kCrtcPort), 0x3B4);
    EXPECT_EQ(bdaw(pc::bda::kEquipment) & 0x30, 0x30);
    EXPECT_EQ(bda(pc::bda::kEgaInfo) & 0x0A, 0x02);
    EXPECT_EQ(bdaw(pc::bda::kCursorShape), 0x0B0C);
    EXPECT_EQ(pc::biosmemory(), 512);
    // The console writes where the mode's text lives.
    pc::cputs("M");
    EXPECT_EQ(pc::peekb(0xB000, 0), 'M');
}

TEST_F(BiosTest, SettingModesKeepsTheDataAreaTrue) {
    pc::poke(0xB800, 0, 0x1741);
    // Mode 7 keeps its text at B000h, so the marked cell at B800h is at stake only on the returns
    // to mode 3: with bit 7 set it stays, without it the cell becomes a blank in attribute 07h.
    int10(0x0007);
    EXPECT_EQ(int10(0x0F00).ax, 0x5007);  // AH columns, AL mode
    int10(0x0083);                       // mode 3, bit 7: keep the screen
    EXPECT_EQ(pc::peek(0xB800, 0), 0x1741);
    int10(0x0003);
    EXPECT_EQ(pc::peek(0xB800, 0), 0x0720);
    int10(0x0012);
    EXPECT_TRUE(pc::gfx::active());
    EXPECT_EQ(pc::video_mode(), 0x12);
    // The field holds the number of the last row: 480 lines of 16-line characters make 30 rows,
    // stored as 29.
    EXPECT_EQ(bda(pc::bda::kRows), 29);
    int10(0x0C0E, 0, 10, 20);  // pixel colour 14 at (10, 20)
    EXPECT_EQ(int10(0x0D00, 0, 10, 20).al(), 14);
    EXPECT_EQ(int10(0x0D00, 0, 700, 20).al(), 0);  // outside the screen
    pc::set_text_mode(3);
    EXPECT_FALSE(pc::gfx::active());
    EXPECT_EQ(pc::video_mode(), 3);
    EXPECT_EQ(int10(0x0055).ax, 0x0055);  // an unknown mode changes nothing
    EXPECT_EQ(pc::video_mode(), 3);
}

TEST_F(BiosTest, CursorShapeAndPositionAreSharedWithTheConsole) {
    int10(0x0100, 0, 0x2000);
    EXPECT_EQ(bdaw(pc::bda::kCursorShape), 0x2000);
    EXPECT_EQ(int10(0x0300).cx, 0x2000);
    int10(0x0100, 0, 0x1900);
    EXPECT_EQ(int10(0x0300).cx, 0x1900);
    pc::gotoxy(10, 5);
    // gotoxy counts from 1 and takes the column first, while DX holds row and column from 0: (10,
    // 5) becomes row 4, column 9.
    EXPECT_EQ(int10(0x0300).dx, 0x0409);
    int10(0x0200, 0, 0, 0x0C22);  // row 12, column 34
    EXPECT_EQ(pc::wherex(), 35);
    EXPECT_EQ(pc::wherey(), 13);
    EXPECT_EQ(bdaw(pc::bda::kCursorPos), 0x0C22);
}

TEST_F(BiosTest, CharacterServicesAtTheCursor) {
    int10(0x0200, 0, 0, 0x0203);
    int10(0x0941, 0x004E, 3);  // three 'A' in 4Eh, cursor stays
    EXPECT_EQ(pc::peek(0xB800, (2 * 80 + 3) * 2), 0x4E41);
    EXPECT_EQ(pc::peek(0xB800, (2 * 80 + 5) * 2), 0x4E41);
    // Columns 3, 4 and 5 were written, so column 6 still holds the blank.
    EXPECT_EQ(pc::peek(0xB800, (2 * 80 + 6) * 2), 0x0720);
    EXPECT_EQ(int10(0x0800).ax, 0x4E41);
    int10(0x0A42, 0, 1);  // character only
    EXPECT_EQ(int10(0x0800).ax, 0x4E42);
    // Teletype: writes, wraps at column 80 and scrolls the whole screen at the bottom.
    int10(0x0200, 0, 0, 0x184F);
    // 'Z' lands in row 24, column 79; the cursor then wraps past the last row, which scrolls 'Z'
    // up to row 23 and leaves the cursor at row 24, column 0.
    int10(0x0E5A);
    EXPECT_EQ(pc::peekb(0xB800, (24 * 80 + 79) * 2), ' ');  // scrolled up a line
    EXPECT_EQ(pc::peekb(0xB800, (23 * 80 + 79) * 2), 'Z');
    EXPECT_EQ(int10(0x0300).dx, 0x1800);
}

TEST_F(BiosTest, ScrollIsClippedToTheScreen) {
    // Marks column 79 of each row with its own letter, 'a' for row 0 to 'y' for row 24, so a moved
    // row shows where it came from.
    for (int row = 0; row < 25; ++row) pc::pokeb(0xB800, uint16_t(row * 160 + 158), uint8_t('a' + row));
    // Up by 2 over columns 70..200 and rows 20..99: clipped to 70..79, 20..24.
    int10(0x0602, 0x1E00, 0x1446, 0x63C8);
    EXPECT_EQ(pc::peekb(0xB800, 20 * 160 + 158), 'a' + 22);
    EXPECT_EQ(pc::peekb(0xB800, 22 * 160 + 158), 'a' + 24);
    // Moving rows 20 to 24 up by 2 empties rows 23 and 24, which are filled with blanks in BH's
    // attribute 1Eh.
    EXPECT_EQ(pc::peek(0xB800, 23 * 160 + 158), 0x1E20);
    EXPECT_EQ(pc::peekb(0xB800, 19 * 160 + 158), 'a' + 19);
    // Down by 1 of rows 0..2; AL=0 clears.
    int10(0x0701, 0x0700, 0x0000, 0x024F);
    EXPECT_EQ(pc::peekb(0xB800, 1 * 160 + 158), 'a');
    int10(0x0600, 0x4F00, 0x0000, 0x184F);
    EXPECT_EQ(pc::peek(0xB800, 3998), 0x4F20);
    // A window entirely off the screen does nothing.
    int10(0x0601, 0x1100, 0x1950, 0x1A51);
    EXPECT_EQ(pc::peek(0xB800, 3998), 0x4F20);
}

TEST_F(BiosTest, KeyboardBufferHoldsFifteenKeys) {
    for (int i = 0; i < 16; ++i) pc::keyboard::push(uint16_t(0x1E61 + i));
    pc::Regs r;
    r.ax = 0x0100;
    pc::interrupt(0x16, r);
    EXPECT_FALSE(r.zero());
    EXPECT_EQ(r.ax, 0x1E61);  // peeked, still there
    for (int i = 0; i < 15; ++i) EXPECT_EQ(pc::bioskey(0), 0x1E61 + i);
    EXPECT_TRUE(pc::keyboard::empty());  // the sixteenth key was dropped
    EXPECT_EQ(pc::bioskey(1), 0);
    pc::keyboard::push(0x4800);
    EXPECT_EQ(pc::bioskey(1), 0x4800);
    EXPECT_EQ(pc::bioskey(0x10), 0x4800);
    pc::keyboard::set_shift_flags(0x0C);
    EXPECT_EQ(pc::bioskey(2), 0x0C);
    EXPECT_EQ(bda(pc::bda::kShiftFlags), 0x0C);
    r.ax = 0x0500;
    r.cx = 0x2D00;  // AH=05h stores a key
    pc::interrupt(0x16, r);
    EXPECT_EQ(r.al(), 0);
    // Had the read through 10h left 4800h in the buffer, it would come out here first.
    EXPECT_EQ(pc::bioskey(0), 0x2D00);
}

TEST_F(BiosTest, EgaInformationAndDisplayCombination) {
    pc::Regs r = int10(0x1200, 0x0010);
    EXPECT_EQ(r.bh(), 0);
    // BL = 3 stands for 256 KB of adapter memory, BH = 0 for a colour mode.
    EXPECT_EQ(r.bl(), 3);
    r = int10(0x1A00);
    EXPECT_EQ(r.al(), 0x1A);
    EXPECT_EQ(r.bl(), 0x08);
    setenv("DOSPC_ADAPTER", "ega", 1);
    pc::boot_for_test();
    EXPECT_EQ(int10(0x1A00).al(), 0x00);  // no such function on an EGA
    EXPECT_EQ(bdaw(pc::bda::kCharHeight), 14);
}

TEST_F(BiosTest, PrinterThroughInt17) {
    EXPECT_EQ(pc::biosprint(2, 0, 0), 0x30);  // no sink: not ready
    // INT 17h answers 30h itself for a port other than 0, before the printer is asked, so the same
    // value comes by another path.
    EXPECT_EQ(pc::biosprint(2, 0, 1), 0x30);  // no LPT2
}

}  // namespace
