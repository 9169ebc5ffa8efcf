// The idle rule and the end of a script, on the headless host itself.
#include <gtest/gtest.h>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host/host.h"
#include "platform/machine.h"

namespace {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { pc::boot_for_test(); }
    void script(const char* text) { pc::host::set_current(pc::host::make_headless_host(text, "")); }
    // Polls like a program's loop until a key comes; returns the polls it took.
    int polls_until_key(int limit = 1000) {
        for (int i = 1; i <= limit; ++i)
            if (pc::kbhit()) return i;
        return -1;
    }
};

TEST_F(HeadlessTest, AWordWaitsUntilTheProgramHasPolledTwentyMilliseconds) {
    script("a b");
    uint64_t t0 = pc::clock::now_us();
    EXPECT_EQ(polls_until_key(), 20);  // each empty poll costs 1 ms
    EXPECT_EQ(pc::clock::now_us() - t0, 20000u);
    // Typed-ahead flushing cannot swallow the next key: it is not there yet.
    // (the flushing loop's last, empty kbhit is the first of the 20 polls).
    while (pc::kbhit()) pc::getch();
    EXPECT_EQ(polls_until_key(), 19);
    EXPECT_EQ(pc::getch(), 'b');
}

TEST_F(HeadlessTest, ABlockingReadGetsTheWordAtOnce) {
    script("x y");
    uint64_t t0 = pc::clock::now_us();
    EXPECT_EQ(pc::getch(), 'x');
    EXPECT_EQ(pc::getch(), 'y');
    EXPECT_EQ(pc::clock::now_us(), t0);
}

TEST_F(HeadlessTest, WaitDelaysTheNextWordFromTheLastDelivery) {
    script("a wait:500 b");
    uint64_t t0 = pc::clock::now_us();
    EXPECT_EQ(pc::getch(), 'a');
    pc::delay(100);
    EXPECT_EQ(pc::getch(), 'b');  // a blocked read lets the rest of the wait pass
    EXPECT_EQ(pc::clock::now_us() - t0, 500000u);
}

TEST_F(HeadlessTest, ShiftStateLastsUntilTheKeyIsRead) {
    script("Ctrl-Left Right");
    EXPECT_EQ(pc::bioskey(0), 0x7300);
    EXPECT_EQ(pc::bioskey(2) & 0x04, 0x04);
    EXPECT_EQ(pc::bioskey(0), 0x4D00);
    EXPECT_EQ(pc::bioskey(2), 0);
}

TEST_F(HeadlessTest, ScriptRunningOutEnds97) {
    script("a");
    EXPECT_EQ(pc::getch(), 'a');
    EXPECT_EXIT(pc::getch(), ::testing::ExitedWithCode(97), "key script ended");
    EXPECT_EXIT(polls_until_key(), ::testing::ExitedWithCode(97), "key script ended");
}

TEST_F(HeadlessTest, ScriptWithABadWordEnds2) {
    EXPECT_EXIT(script("Enter\nF99"), ::testing::ExitedWithCode(2), "line 2: unknown key name: F99");
}

}  // namespace
