#include "platform/ports.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/core_test_util.h"
#include "platform/machine.h"
#include "platform/ports_internal.h"

namespace {

class PortsTest : public ::testing::Test {
protected:
    void SetUp() override { pc::boot_for_test(); }
    uint16_t latch0() {
        pc::outportb(0x43, 0x00);
        uint8_t lo = pc::inportb(0x40);
        return uint16_t(lo | pc::inportb(0x40) << 8);
    }
};

TEST_F(PortsTest, TimerChannel0CountsDownByTwoInModeThree) {
    uint16_t a = latch0();
    pc::clock::advance_us(1000);
    uint16_t b = latch0();
    // 1000 us + the two port reads = ~1195 input pulses, 2 counts each.
    int diff = (int(a) - int(b) + 65536) % 65536;
    EXPECT_NEAR(diff, 2 * 1195, 4);
    EXPECT_EQ(a % 2, 0);
    // A latched value holds while time runs on: 5 ms later it is ~11932 counts
    // above the live count.
    pc::outportb(0x43, 0x00);
    pc::clock::advance_us(5000);
    uint8_t lo = pc::inportb(0x40);
    uint16_t held = uint16_t(lo | pc::inportb(0x40) << 8);
    EXPECT_NEAR((int(held) - int(latch0()) + 65536) % 65536, 11932, 12);
}

TEST_F(PortsTest, PortReadsCostOneMicrosecond) {
    uint64_t t = pc::clock::now_us();
    for (int i = 0; i < 100; ++i) pc::inportb(0x3DA);
    EXPECT_EQ(pc::clock::now_us() - t, 100u);
}

TEST_F(PortsTest, RetraceBitsToggleAndUnknownPortsReadFF) {
    uint8_t a = pc::inportb(0x3DA), b = pc::inportb(0x3DA);
    EXPECT_EQ(a ^ b, 0x09);
    EXPECT_EQ(pc::inportb(0x2F8), 0xFF);
    pc::outportb(0x2F8, 0x12);  // ignored
    EXPECT_EQ(pc::inportb(0x2F8), 0xFF);
}

TEST_F(PortsTest, SpeakerFollowsChannel2AndTheGate) {
    pc::outportb(0x43, 0xB6);
    pc::outportb(0x42, 0x97);  // 1193182 / 0x0A97 (2711) = 440 Hz
    pc::outportb(0x42, 0x0A);
    EXPECT_FALSE(pc::speaker::on());
    pc::outportb(0x61, uint8_t(pc::inportb(0x61) | 3));
    EXPECT_TRUE(pc::speaker::on());
    EXPECT_NEAR(pc::speaker::frequency(), 440.1, 0.1);
    EXPECT_EQ(pc::inportb(0x61) & 3, 3);
    pc::outportb(0x61, uint8_t(pc::inportb(0x61) & ~1));
    EXPECT_FALSE(pc::speaker::on());
}

TEST_F(PortsTest, ToneLogHasOneLinePerTone) {
    auto path = pc::test::temp_path("tones");
    ASSERT_TRUE(pc::set_tone_log(path.string()));
    EXPECT_TRUE(pc::test::kept_from_children(path));  // programs the machine starts do not get it
    pc::sound(1000);
    pc::delay(30);
    pc::sound(523);  // a new pitch with the gate open is a new tone
    pc::delay(25);
    pc::nosound();
    pc::delay(10);
    pc::nosound();   // no tone: the gate was already shut
    pc::outportb(0x43, 0xB6);
    pc::outportb(0x42, 0);
    pc::outportb(0x42, 0);  // divisor 0 = 65536
    pc::outportb(0x61, 3);
    pc::delay(5);
    pc::finish_tones();   // a tone still sounding at the end is logged too
    pc::set_tone_log("");
    EXPECT_EQ(pc::test::slurp(path), "1000 30 1193\n523 25 2281\n18 5 0\n");
    std::filesystem::remove(path);
}

}  // namespace
