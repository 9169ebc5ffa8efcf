/*
 * Checks the virtual clock from its setting text through to the tick count in the BIOS data area,
 * and the views of it that INT 1Ah and biostime give. The fixture boots the machine first, then a
 * case moves the clock to a known moment. Virtual time does not run on its own, so tick counts can
 * be compared exactly.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/bios/bios.h"
#include "platform/core_test_util.h"
#include "platform/cpu.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { pc::boot_for_test(); }
    void start_at(const char* text) {
        int64_t t = 0;
        // ASSERT_TRUE leaves just this helper, so after a bad text the calling case would carry on
        // with the clock unchanged.
        ASSERT_TRUE(pc::clock::parse_clock_setting(text, &t));
        pc::clock::use_virtual(t);
    }
};

TEST_F(ClockTest, ParsesTheSettingAndRefusesBadOnes) {
    int64_t t = 0;
    ASSERT_TRUE(pc::clock::parse_clock_setting("2026-12-31 12:00:00", &t));
    pc::clock::use_virtual(t);
    std::tm now = pc::clock::local_now();
    EXPECT_EQ(now.tm_year, 126);
    EXPECT_EQ(now.tm_mon, 11);
    EXPECT_EQ(now.tm_mday, 31);
    EXPECT_EQ(now.tm_hour, 12);
    EXPECT_EQ(now.tm_wday, 4);  // a Thursday
    // Among these, 29 February 2026 is caught because mktime turns it into 1 March, and the
    // trailing x because it is read as a seventh field.
    for (const char* bad : {"", "2026-12-31", "2026-13-01 00:00:00", "2026-02-29 00:00:00", "2026-01-01 24:00:00",
                            "2026-01-01 00:00:00x", "1979-12-31 23:59:59", "noon"})
        EXPECT_FALSE(pc::clock::parse_clock_setting(bad, &t)) << bad;
}

TEST_F(ClockTest, DelaysMoveVirtualTimeAndTheTickCount) {
    start_at("2026-12-31 12:00:00");
    EXPECT_EQ(pc::clock::bios_ticks(), 786520u);  // 43200 s x 1573040 / 86400
    uint64_t before = pc::clock::now_us();
    // The two waits make 2.25 s, and 2.25 * 1573040 / 86400 = 40.96 ticks, which rounds down to
    // the 40 expected below.
    pc::delay(250);
    pc::sleep(2);
    EXPECT_EQ(pc::clock::now_us() - before, 2250000u);
    EXPECT_EQ(pc::clock::local_now().tm_sec, 2);
    // The data area follows without anyone asking for the ticks.
    EXPECT_EQ(pc::peekd(pc::bda::kSeg, pc::bda::kTicks), 786520u + 40u);
    EXPECT_EQ(pc::clock::unix_now() % 60, (pc::clock::unix_now() - 2) % 60 + 2);
}

TEST_F(ClockTest, MidnightWrapsTheTicksAndRaisesTheFlag) {
    start_at("2026-12-31 23:59:59");
    EXPECT_GE(pc::clock::bios_ticks(), 0x1800B0u - 19u);
    // The wait ends one second into the new day, at tick 18. The flag rises because update_ticks
    // sees a later day than at its last run.
    pc::clock::wait_ms(2000);
    EXPECT_LT(pc::peekd(pc::bda::kSeg, pc::bda::kTicks), 20u);
    pc::Regs r = pc::test::call_int(0x1A, 0x0000);
    EXPECT_EQ(r.al(), 1);            // the midnight flag, reported once
    EXPECT_EQ((uint32_t(r.cx) << 16 | r.dx), pc::clock::bios_ticks());
    EXPECT_EQ(pc::test::call_int(0x1A, 0x0000).al(), 0);
    EXPECT_EQ(pc::clock::local_now().tm_year, 127);
}

TEST_F(ClockTest, RtcAndSettingTheTicks) {
    start_at("2026-07-04 09:08:07");
    pc::Regs r = pc::test::call_int(0x1A, 0x0200);
    // The clock values come back in BCD, so 09:08 reads as 0908h.
    EXPECT_EQ(r.cx, 0x0908);
    EXPECT_EQ(r.dh(), 0x07);
    r = pc::test::call_int(0x1A, 0x0400);
    EXPECT_EQ(r.cx, 0x2026);
    EXPECT_EQ(r.dx, 0x0704);
    // Setting the ticks to 0 moves the wall clock to midnight; monotonic time stays.
    uint64_t mono = pc::clock::now_us();
    pc::biostime(1, 0);
    EXPECT_EQ(pc::clock::now_us(), mono);
    EXPECT_EQ(pc::clock::local_now().tm_hour, 0);
    EXPECT_LT(pc::biostime(0, 0), 2);
    // A count past the day's ticks rolls over instead of moving the clock by years.
    pc::biostime(1, 0x1800B0L + 18);
    // The 18 ticks left over after a full day are about 0.99 s past midnight.
    EXPECT_EQ(pc::clock::local_now().tm_hour, 0);
    EXPECT_EQ(pc::clock::local_now().tm_year, 2026 - 1900);
    pc::biostime(1, 0xFFFFFFFFL);
    EXPECT_EQ(pc::clock::local_now().tm_year, 2026 - 1900);
    // 2730 whole days of ticks drop out of FFFFFFFFh, which leaves 568095.
    EXPECT_EQ(pc::biostime(0, 0), 0xFFFFFFFFL % 0x1800B0L);
}

}  // namespace
