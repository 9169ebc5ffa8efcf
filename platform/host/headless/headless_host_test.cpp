// The idle rule and the end of a script, on the headless host itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include "platform/activity.h"

#include "platform/bios/bios.h"
#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/host/host.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { pc::boot_for_test(); }
    void TearDown() override {
        unsetenv("DOSPC_IDLE_LIMIT");
        unsetenv("DOSPC_RUN_LIMIT");
    }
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

TEST_F(HeadlessTest, TextIsTypedOneCharacterAtATime) {
    script("\"ab\" c");
    EXPECT_EQ(polls_until_key(), 20);
    EXPECT_EQ(pc::getch(), 'a');
    EXPECT_EQ(polls_until_key(), 20);
    EXPECT_EQ(pc::getch(), 'b');
    EXPECT_EQ(pc::getch(), 'c');
}

// A program's loop after the script's end: `work` runs between two polls of
// an empty keyboard; the child ends with 0 when the host lets the loop run
// for `us` of virtual time.
void poll_for(uint64_t us, void (*work)()) {
    const uint64_t end = pc::clock::now_us() + us;
    while (pc::clock::now_us() < end) {
        work();
        pc::kbhit();
    }
    std::exit(0);
}

void nothing() {}
void file_work() { pc::activity::note(); }
void screen_work() { pc::pokeb(0xB800, 0, uint8_t(pc::peekb(0xB800, 0) + 1)); }
void long_delay() { pc::delay(1000); }

TEST_F(HeadlessTest, PollsWithNothingHappeningEndTheRunAfterTheIdleLimit) {
    script("");
    EXPECT_EXIT(poll_for(4900000, nothing), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(poll_for(5100000, nothing), ::testing::ExitedWithCode(97), "key script ended");
    // Delays between the polls are the program's own time: only what the
    // polls let pass counts.
    EXPECT_EXIT(poll_for(60000000, long_delay), ::testing::ExitedWithCode(0), "");
    setenv("DOSPC_IDLE_LIMIT", "1", 1);
    script("");
    EXPECT_EXIT(poll_for(1100000, nothing), ::testing::ExitedWithCode(97), "key script ended");
    // With a limit of 0 the first poll with nothing happening ends the run,
    // but not one after work.
    setenv("DOSPC_IDLE_LIMIT", "0", 1);
    script("");
    for (int i = 0; i < 20; ++i) pc::kbhit();  // the empty script ends at the 20th
    pc::activity::note();
    pc::kbhit();
    EXPECT_EXIT(pc::kbhit(), ::testing::ExitedWithCode(97), "key script ended");
}

TEST_F(HeadlessTest, WorkBetweenThePollsRunsOnUntilTheRunLimit) {
    setenv("DOSPC_RUN_LIMIT", "60", 1);
    script("a");
    EXPECT_EQ(pc::getch(), 'a');
    for (void (*work)() : {file_work, screen_work}) {
        EXPECT_EXIT(poll_for(59000000, work), ::testing::ExitedWithCode(0), "");
        EXPECT_EXIT(poll_for(61000000, work), ::testing::ExitedWithCode(97), "key script ended");
    }
    // With a limit of 0 the run ends where the script does.
    setenv("DOSPC_RUN_LIMIT", "0", 1);
    script("a");
    EXPECT_EQ(pc::getch(), 'a');
    EXPECT_EXIT(polls_until_key(), ::testing::ExitedWithCode(97), "key script ended");
}

TEST_F(HeadlessTest, QuietPollsAfterTheScriptLetMoreTimePass) {
    script("");
    for (int i = 0; i < 20; ++i) pc::kbhit();  // the empty script ends at the 20th
    uint64_t t0 = pc::clock::now_us();
    for (int i = 0; i < 60; ++i) pc::kbhit();
    const uint64_t quiet = pc::clock::now_us() - t0;
    EXPECT_GT(quiet, 2500000u);  // up to 50 ms a poll, not 1 ms
    EXPECT_LT(quiet, 5000000u);
    // Work brings the polls back to 1 ms.
    pc::activity::note();
    t0 = pc::clock::now_us();
    pc::kbhit();
    EXPECT_EQ(pc::clock::now_us() - t0, 1000u);
}

TEST_F(HeadlessTest, BadLimitsEnd2) {
    for (const char* name : {"DOSPC_IDLE_LIMIT", "DOSPC_RUN_LIMIT"}) {
        for (const char* value : {"x", "-1", "1.5", "10000000000"}) {
            setenv(name, value, 1);
            EXPECT_EXIT(script(""), ::testing::ExitedWithCode(2),
                        std::string("bad setting ") + name + "=.*: expected a whole number of virtual seconds");
        }
        unsetenv(name);
    }
}

}  // namespace
