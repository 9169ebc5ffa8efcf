#include "chartbook/shell/viewer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "chartbook/engine/plot_fonts.h"
#include "chartbook/document/model.h"
#include "chartbook/shell/test_support.h"
#include "platform/clock.h"
#include "platform/graphics/graphics.h"

namespace chartbook {
namespace {

using namespace testing;

constexpr uint16_t kKeyF1 = 0x3B00, kKeyF2 = 0x3C00, kKeyF3 = 0x3D00, kKeyF4 = 0x3E00, kKeyF5 = 0x3F00,
                   kKeyF7 = 0x4100, kKeyF8 = 0x4200, kKeyF10 = 0x4400;

// A drawn page (a pattern on a 640 x 480 screen) with the pixel font, in
// the middle of a series: aa is 5. The viewer takes a key that waits when it
// starts as the end of an automatic change, so every key list starts with
// Space for that, and ends with Esc, so that the viewer returns whatever it
// did before.
class Viewer : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(pc::gfx::set_custom_mode(640, 480, 1));
        MaxX = MaxXn = 639;
        MaxY = MaxYn = 479;
        multx = multy = divx = divy = 1;
        nz();
        zadfont(0);
        for (int yy = 0; yy < 480; ++yy)
            for (int xx = 0; xx < 640; ++xx) pc::gfx::set_page_pixel(0, xx, yy, uint8_t((xx / 7 + yy / 5) % 16));
        zreg = 2;
        aa = 5;
        rev = 0;
        ottim = bufottim = 0;
        fnameavt[0] = 0;
        kp = 1;
        hz[0] = 1;
        kt[0][0] = -1;
    }
    static bool page_intact() {
        for (int yy = 0; yy < 480; ++yy)
            for (int xx = 0; xx < 640; ++xx)
                if (pc::gfx::page_pixel(0, xx, yy) != (xx / 7 + yy / 5) % 16) return false;
        return true;
    }
};

struct KeyCase {
    int zreg;
    std::initializer_list<uint16_t> keys;
    int rev, aa, ottim;
};

TEST_F(Viewer, KeysSetTheAnswerAndMoveTheFrame) {
    const KeyCase cases[] = {
        {2, {kKeyEnter}, 0, 6, 0},
        {2, {'+'}, 0, 6, 0},
        {2, {kKeyPgDn}, 0, 6, 0},
        {2, {'-'}, 1, 4, 0},
        {2, {kKeyPgUp}, 1, 4, 0},
        {2, {kKeyEsc}, 2, 5, 0},
        {2, {'m'}, 2, 5, 0},
        {2, {'M'}, 2, 5, 0},
        {2, {kKeyF10}, 2, 5, 0},
        {2, {'e'}, 3, 5, 0},
        {2, {kKeyF4}, 3, 5, 0},
        {2, {'f'}, 0, 6, 0},       // no automatic change outside a show
        {2, {kKeyF8}, 1, 4, 0},
        {2, {kKeyUp, kKeyRight, kKeyEsc}, 2, 5, 0},
        {2, {kKeySpace, kKeyEsc}, 0, 5, 0},  // another key ends the viewer as it was
        {1, {'x', kKeyEsc}, 0, 5, 0},
        {1, {kKeyEnter}, 0, 6, 0},
        {4, {kKeySpace, kKeyEsc}, 2, 5, 0},  // ignored in a show
        {4, {'f'}, 0, 6, 3},       // the automatic change restarts
        {4, {'F'}, 0, 6, 3},
        {4, {kKeyF7}, 0, 6, 3},
        {3, {'r'}, 1, 4, 3},
        {5, {kKeyF8}, 1, 4, 3},
        {4, {kKeyPgUp}, 1, 4, 0},
    };
    for (const KeyCase& c : cases) {
        SetUp();
        zreg = c.zreg;
        bufottim = 3;
        keys({kKeySpace});
        keys(c.keys);
        Pause();
        EXPECT_EQ(rev, c.rev) << "mode " << c.zreg << " key " << *c.keys.begin();
        EXPECT_EQ(aa, c.aa) << "mode " << c.zreg << " key " << *c.keys.begin();
        EXPECT_EQ(ottim, c.ottim) << "mode " << c.zreg << " key " << *c.keys.begin();
        EXPECT_TRUE(page_intact());
    }
}

// (A fresh machine for each step: the test host ends a run that polls an
// empty keyboard after time has passed.)
TEST_F(Viewer, AutomaticChange) {
    zreg = 4;
    ottim = 3;
    const uint64_t start = pc::clock::now_ms();
    Pause();
    EXPECT_GE(pc::clock::now_ms() - start, 3000u);
    EXPECT_EQ(aa, 6);
    EXPECT_EQ(rev, 0);
    // A show that last went backwards keeps going backwards.
    SetUp();
    zreg = 4;
    ottim = 3;
    rev = 1;
    Pause();
    EXPECT_EQ(aa, 4);
    EXPECT_EQ(rev, 1);
    // A key pressed meanwhile stops the change on this frame, unused.
    SetUp();
    zreg = 4;
    ottim = 3;
    keys({kKeyEnter, kKeyEsc});
    Pause();
    EXPECT_EQ(ottim, 0);
    EXPECT_EQ(rev, 2);
    EXPECT_EQ(aa, 5);
}

TEST_F(Viewer, PopUpsPutThePageBack) {
    keys({kKeySpace, kKeyF1, 'x', kKeyF5, 'p', kKeyF3, kKeyEsc});  // help, print (not ready) twice, cursor
    kt[0][0] = 2;
    const uint64_t start = pc::clock::now_ms();
    keys({kKeyEsc});
    Pause();
    EXPECT_EQ(rev, 2);
    EXPECT_TRUE(page_intact());
    EXPECT_GE(pc::clock::now_ms() - start, 2000u);  // the not-ready box stays a second
}

TEST_F(Viewer, SavingTheFrame) {
    // A page with a frame name is written at once, its bodies inline.
    std::strcpy(fnameavt, "T1.CDR");
    std::strcpy(fname[0], "TAB.DAT");
    kf = 1;
    keys({kKeySpace, kKeyF2, kKeyEsc});
    Pause();
    EXPECT_TRUE(has_file("T1.CDR"));
    EXPECT_EQ(obkomf, 1);
    EXPECT_EQ(oot3, 1);
    EXPECT_EQ(get_file("T1.CDR").substr(0, 14), "1 1\r\nTAB.DAT\r\n");

    // Without one the name is asked: abc is shown as ABC.CDR and written on
    // the second Enter.
    SetUp();
    std::strcpy(fname[0], "TAB.DAT");
    keys({kKeySpace, kKeyF2});
    type("abc");
    keys({kKeyEnter, kKeyEnter, kKeyEsc});
    Pause();
    EXPECT_STREQ(fnameavt, "ABC.CDR");
    EXPECT_TRUE(has_file("ABC.CDR"));
    EXPECT_TRUE(page_intact());

    // Esc writes nothing; an empty name cancels the save; a device name is
    // refused. (The BIOS buffer holds 15 keys.)
    SetUp();
    keys({kKeySpace, kKeyF2});
    type("x");
    keys({kKeyEsc, kKeyF2, kKeyEnter, 's'});
    type("con");
    keys({kKeyEnter, kKeyEnter, kKeyEsc, kKeyEsc});
    Pause();
    EXPECT_STREQ(fnameavt, "");
    EXPECT_FALSE(has_file("X.CDR"));
    EXPECT_FALSE(has_file(".CDR"));
    EXPECT_FALSE(has_file("CON.CDR"));
    EXPECT_TRUE(page_intact());
}

TEST_F(Viewer, SavingUnderTheNameOfAnotherFrameAsksFirst) {
    put_file("OLD.CDR", "keep me\r\n");
    std::strcpy(fname[0], "TAB.DAT");
    keys({kKeySpace, kKeyF2});
    type("old");
    keys({kKeyEnter, kKeyEnter, kKeyRight, kKeyEnter, kKeyEsc, kKeyEsc});  // НЕТ, then give up
    Pause();
    EXPECT_EQ(get_file("OLD.CDR"), "keep me\r\n");
    EXPECT_STREQ(fnameavt, "");
    EXPECT_TRUE(page_intact());

    SetUp();
    put_file("OLD.CDR", "keep me\r\n");
    std::strcpy(fname[0], "TAB.DAT");
    keys({kKeySpace, kKeyF2});
    type("old");
    keys({kKeyEnter, kKeyEnter, kKeyEnter, kKeyEsc});  // ДА
    Pause();
    EXPECT_EQ(get_file("OLD.CDR").substr(0, 5), "1 1\r\n");
    EXPECT_TRUE(page_intact());
}

TEST_F(Viewer, CursorOnAPageWithEmptyDependencies) {
    kp = 2;
    hz[0] = 2;
    hz[1] = 1;
    kt[0][0] = kt[0][1] = -1;
    kt[1][0] = 3;
    keys({kKeySpace, kKeyF3, kKeyDown, kKeyUp, kKeyRight, kKeyLeft, kKeyLeft, '1', '2', '9', kKeyEnter, kKeyEsc});
    Pause();
    EXPECT_EQ(rev, 2);
    EXPECT_TRUE(page_intact());
    // No point at all: the cursor does not start.
    kt[1][0] = -1;
    keys({kKeySpace, kKeyF3, kKeyEsc});
    Pause();
    EXPECT_EQ(rev, 2);
}

TEST_F(Viewer, EmergencyExit) {
    keys({kKeySpace, 'q'});
    EXPECT_EXIT(Pause(), ::testing::ExitedWithCode(1), "");
    SetUp();
    keys({kKeySpace, 'Q'});
    EXPECT_EXIT(Pause(), ::testing::ExitedWithCode(1), "");
}

TEST(SavedBoxes, AnySizeAndOffTheScreen) {
    pc::boot_for_test();
    ASSERT_TRUE(pc::gfx::set_custom_mode(64, 48, 1));
    for (int yy = 0; yy < 48; ++yy)
        for (int xx = 0; xx < 64; ++xx) pc::gfx::set_page_pixel(0, xx, yy, uint8_t((xx + yy) % 16));
    std::vector<uint8_t> apix;
    savebox(-5, 40, 80, 70, apix);  // taller than any fixed buffer would be
    pc::setfillstyle(1, 3);
    pc::bar(0, 0, 63, 47);
    restorebox(-5, 40, 80, 70, apix);
    EXPECT_EQ(pc::gfx::page_pixel(0, 10, 45), (10 + 45) % 16);
    EXPECT_EQ(pc::gfx::page_pixel(0, 10, 39), 3);
    restorebox(0, 0, 10, 10, {});  // nothing saved: nothing put back
    EXPECT_EQ(pc::gfx::page_pixel(0, 5, 5), 3);
}

}  // namespace
}  // namespace chartbook
