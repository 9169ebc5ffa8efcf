// The title and the size choice: keys read whole, the cursor's shape kept,
// the letters at rest.
#include "cubegame/title.h"

#include <gtest/gtest.h>

#include <vector>

#include "cubegame/cube_model.h"
#include "platform/bios/bios.h"
#include "platform/bios/console.h"
#include "platform/cpu.h"
#include "platform/machine.h"

namespace cubegame {
namespace {

// Drives the title and the size choice with queued keys and checks the result through the BIOS
// cursor call, the text screen and the size globals. Each test boots a fresh machine with a known
// cursor shape. Keys must be queued before the call that reads them, and a run of the size choice
// needs an Enter among them to finish.
uint16_t cursor_shape() {
    pc::Regs r;
    r.ax = 0x0300;
    pc::interrupt(0x10, r);
    return r.cx;
}

class Title : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        pc::Regs r;
        r.ax = 0x0100;
        r.cx = 0x0607;
        pc::interrupt(0x10, r);
    }
    // Keys go in before the call: the test machine has no key script.
    static void type(std::initializer_list<uint16_t> keys) {
        // Key words hold the scan code in the high byte and the character in the low byte; a low
        // byte of 0 marks an extended key.
        for (uint16_t k : keys) pc::keyboard::push(k);
    }
};

constexpr uint16_t kEnter = 0x1C0D, kLeft = 0x4B00, kRight = 0x4D00, kDown = 0x5000;

TEST_F(Title, AnExtendedKeyEndsTheTitleWholeAndTheCursorComesBack) {
    type({kRight});
    show_title_screen();
    EXPECT_EQ(pc::kbhit(), 0) << "no scan code left for the size choice";
    EXPECT_EQ(cursor_shape(), 0x2000);
    type({kEnter});
    choose_cube_size();
    EXPECT_EQ(cube_size, 3);
    EXPECT_EQ(size_fix, 1);
    // The shape given in SetUp returns, having been saved by the title before it hid the cursor.
    EXPECT_EQ(cursor_shape(), 0x0607);
}

TEST_F(Title, LettersComeToRestInTheirOwnColours) {
    // With a key already waiting, the colour cycling is skipped and the resting colours stay on
    // screen.
    type({kEnter});
    show_title_screen();
    std::vector<uint8_t> screen(80 * 25 * 2);
    ASSERT_EQ(pc::gettext(1, 1, 80, 25, screen.data()), 1);
    // Columns and rows count from 1: column 2, row 3 is byte (2 * 80 + 1) * 2 = 322.
    auto cell = [&](int column, int row) { return &screen[((row - 1) * 80 + (column - 1)) * 2]; };
    for (int k = 0; k < kTitleLetters; ++k) {
        uint8_t expected[kGlyphRows * kGlyphColumns * 2];
        title_letter_cells(k, uint8_t(9 + k), expected);
        int blocks = 0;
        for (int r = 0; r < kGlyphRows; ++r)
            for (int c = 0; c < kGlyphColumns; ++c) {
                const uint8_t* got = cell(title_column(k) + c, 3 + r);
                EXPECT_EQ(got[0], expected[2 * (r * kGlyphColumns + c)]) << "letter " << k << " " << r << "," << c;
                EXPECT_EQ(got[1], 9 + k) << "letter " << k;
                blocks += got[0] == 0xDB;
                if (c == 0) {
                    EXPECT_EQ(got[0], ' ');
                }
            }
        // Guards against blank images, which would match their expected cells just as well.
        EXPECT_GT(blocks, 20) << "letter " << k;
    }
}

TEST_F(Title, SizeChoice) {
    struct Case {
        std::initializer_list<uint16_t> keys;
        int size;
    };
    // A typed M or K has the same code as the scan code of Right or Left, so it chooses too. Down
    // and a change nothing.
    const Case cases[] = {
        {{kEnter}, 3},
        {{kRight, kRight, kLeft, kEnter}, 3},
        {{kRight, kEnter}, 4},
        {{0x324D /* M */, kEnter}, 4},
        {{0x324D, 0x254B /* K */, kEnter}, 3},
        {{kRight, kDown, 0x1E61 /* a */, kEnter}, 4},
    };
    for (const Case& c : cases) {
        type(c.keys);
        choose_cube_size();
        EXPECT_EQ(cube_size, c.size);
        EXPECT_EQ(size_fix, c.size == 3 ? 1 : 0);
        // A leftover key would spill into the next case.
        EXPECT_EQ(pc::kbhit(), 0);
    }
}

}  // namespace
}  // namespace cubegame
