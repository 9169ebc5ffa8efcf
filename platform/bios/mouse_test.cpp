#include "platform/bios/mouse.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/core_test_util.h"
#include "platform/cpu.h"
#include "platform/machine.h"

namespace {

pc::Regs m(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    return pc::test::call_int(0x33, ax, bx, cx, dx);
}

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override { pc::boot_for_test(); }
    void TearDown() override { unsetenv("DOSPC_MOUSE"); }
};

TEST_F(MouseTest, ResetAnswersAndCentresTheHiddenPointer) {
    pc::Regs r = m(0);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 2);
    EXPECT_FALSE(pc::mouse::pointer_visible());
    r = m(3);
    EXPECT_EQ(r.cx, 320);
    EXPECT_EQ(r.dx, 96);  // 100, in a multiple of 8 in text mode
    EXPECT_FALSE(pc::getvect(0x33).is_null());
}

TEST_F(MouseTest, ShowAndHideNestLikeTheDriver) {
    m(0);
    m(1);
    EXPECT_TRUE(pc::mouse::pointer_visible());
    m(1);  // the counter stops at 0
    m(2);
    EXPECT_FALSE(pc::mouse::pointer_visible());
    m(2);
    m(1);
    EXPECT_FALSE(pc::mouse::pointer_visible());
    m(1);
    EXPECT_TRUE(pc::mouse::pointer_visible());
}

TEST_F(MouseTest, MotionMovesThePointerAndTheCounters) {
    m(0);
    m(4, 0, 100, 50);
    pc::mouse::move(16, -16);  // 8 mickeys per 8 pixels across, 16 down
    pc::Regs r = m(3);
    EXPECT_EQ(r.cx, 112);
    EXPECT_EQ(r.dx, 40);  // 42 shown in a multiple of 8
    r = m(0x0B);
    EXPECT_EQ(int16_t(r.cx), 16);
    EXPECT_EQ(int16_t(r.dx), -16);
    r = m(0x0B);
    EXPECT_EQ(r.cx, 0);
    pc::mouse::move(-5000, 5000);  // clipped to the virtual screen
    r = m(3);
    EXPECT_EQ(r.cx, 0);
    EXPECT_EQ(r.dx, 192);
    m(7, 0, 200, 100);  // ranges, given in either order
    m(8, 0, 150, 60);
    r = m(3);
    EXPECT_EQ(r.cx, 96);  // 100 in a multiple of 8
    EXPECT_EQ(r.dx, 144);
}

TEST_F(MouseTest, ClickIsHeldUntilSeenAndFiftyMillisecondsOld) {
    m(0);
    pc::mouse::click(0);
    pc::clock::advance_us(60000);  // old, but not seen yet
    EXPECT_EQ(m(3).bx, 1);
    EXPECT_EQ(m(3).bx, 0);
    // Seen at once: every look within 50 ms still finds it down.
    pc::mouse::click(0);
    EXPECT_EQ(m(3).bx, 1);
    pc::clock::advance_us(49000);
    EXPECT_EQ(m(3).bx, 1);
    pc::clock::advance_us(1000);
    EXPECT_EQ(m(3).bx, 0);
    EXPECT_EQ(m(6, 0).bx, 2);  // up once for each click
    // Through the press count: seen, then up once its time has passed.
    pc::mouse::click(1);
    pc::Regs r = m(5, 1);
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.ax, 2);
    EXPECT_EQ(m(5, 1).bx, 0);
    EXPECT_EQ(m(3).bx, 2);
    pc::clock::advance_us(50000);
    EXPECT_EQ(m(6, 1).bx, 1);
    EXPECT_EQ(m(3).bx, 0);
    // The next action of a script lifts a click that was seen, whatever its
    // age; one not seen yet stays down.
    pc::mouse::click(0);
    pc::mouse::release_seen_clicks();
    EXPECT_EQ(m(3).bx, 1);
    pc::mouse::release_seen_clicks();
    EXPECT_EQ(m(3).bx, 0);
    // A second click on a button still down lets it go first.
    m(5, 0);
    pc::mouse::click(0);
    pc::mouse::click(0);
    EXPECT_EQ(m(5, 0).bx, 2);
    // A held button stays down until released.
    pc::mouse::set_button(0, true);
    EXPECT_EQ(m(3).bx, 1);
    EXPECT_EQ(m(3).bx, 1);
    pc::mouse::set_button(0, false);
    EXPECT_EQ(m(3).bx, 0);
}

TEST_F(MouseTest, StateSaveAndRestore) {
    m(0);
    m(4, 0, 200, 80);
    m(1);
    EXPECT_EQ(m(0x15).bx, 40);
    m(0x16, 0, 0, 0x0100);  // ES:DX = 2000:0100
    m(4, 0, 8, 8);
    m(2);
    m(0x17, 0, 0, 0x0100);
    pc::Regs r = m(3);
    EXPECT_EQ(r.cx, 200);
    EXPECT_EQ(r.dx, 80);
    EXPECT_TRUE(pc::mouse::pointer_visible());
}

TEST_F(MouseTest, NoDriverLeavesTheVectorNull) {
    setenv("DOSPC_MOUSE", "none", 1);
    pc::boot_for_test();
    EXPECT_FALSE(pc::mouse::present());
    EXPECT_TRUE(pc::getvect(0x33).is_null());
    pc::Regs r = m(0, 0xFFFF);
    EXPECT_EQ(r.ax, 0);       // nobody answered
    EXPECT_EQ(r.bx, 0xFFFF);
}

}  // namespace
