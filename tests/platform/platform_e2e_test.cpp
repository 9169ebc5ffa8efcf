// The platform end to end: pctest driven by key scripts through the headless host.
#include <gtest/gtest.h>

#include "tests/harness/harness.h"

namespace {

harness::Result run_keys(const std::string& keys, harness::Options o = {}) {
    o.keys = keys;
    return harness::run(PCTEST_BIN, o);
}

TEST(PlatformEndToEnd, TypedTextAndKeysReachTheProgram) {
    harness::Options o;
    o.args = {"one", "два"};
    auto r = run_keys("\"Hello, мир\" Enter Alt-X Ctrl-Left F12 \"z\" Esc", o);
    ASSERT_EQ(r.exit_code, 3) << r.err;
    auto s = r.snapshot();
    ASSERT_TRUE(s.text_present);
    EXPECT_EQ(s.text(1, 1, 17), "pctest: платформа");
    EXPECT_EQ(s.attr(1, 1), 0x1F);
    EXPECT_EQ(s.attr(80, 1), 0x1F);
    EXPECT_EQ(s.text(1, 2, 13), "args: one два");
    EXPECT_EQ(s.attr(1, 2), 0x0E);
    EXPECT_EQ(s.text(1, 3, 13), "C:\\PCTEST.EXE");
    // The echo window: Cyrillic arrives as CP866, extended keys as 0 + scan.
    EXPECT_EQ(s.text(1, 5, 11), "Hello, мир ");
    EXPECT_EQ(s.text(1, 6, 13), "<2D><73><86>z");
    EXPECT_EQ(s.attr(1, 5), 0x2F);
    EXPECT_EQ(s.attr(40, 10), 0x2F);
    EXPECT_EQ(s.attr(41, 5), 0x07);
    // The picture: 640 x 400, title row on blue, echo window on green.
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 400);
    EXPECT_EQ(s.colour(639, 0), 1);
    EXPECT_EQ(s.colour(39 * 8, 4 * 16), 2);
    EXPECT_EQ(s.colour(639, 399), 0);
}

TEST(PlatformEndToEnd, ConsoleWrapsAndScrollsInsideItsWindow) {
    // 45 characters wrap at column 40; seven more lines scroll the six-row window.
    std::string keys = "\"" + std::string(40, 'a') + "bcdef\"";
    for (int i = 1; i <= 7; ++i) keys += " Enter \"line" + std::to_string(i) + "\"";
    auto r = run_keys(keys + " Esc");
    ASSERT_EQ(r.exit_code, 3) << r.err;
    auto s = r.snapshot();
    // Rows 5..10 hold the last six lines: line2 .. line7; the 'a' row scrolled away.
    EXPECT_EQ(s.text(1, 5, 5), "line2");
    EXPECT_EQ(s.text(1, 10, 5), "line7");
    EXPECT_EQ(s.text(41, 5, 5), "     ");  // nothing leaked right of the window
    EXPECT_EQ(s.text(1, 11, 5), "     ");
}

TEST(PlatformEndToEnd, TonesAreLogged) {
    auto r = run_keys("F1 F1 Esc");
    ASSERT_EQ(r.exit_code, 3) << r.err;
    auto tones = r.tones();
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0].hz, 440);
    EXPECT_EQ(tones[0].ms, 100);
    EXPECT_EQ(tones[0].divisor, 2711);
}

TEST(PlatformEndToEnd, WaitMovesVirtualTime) {
    auto r = run_keys("snap:before F3 wait:5000 snap:after F3 snap:later Esc");
    ASSERT_EQ(r.exit_code, 3) << r.err;
    // The start of virtual time is the default clock; the second reading is 5 s on.
    std::string first = r.snapshot("after").text(1, 21, 40);
    std::string second = r.snapshot("later").text(1, 21, 40);
    EXPECT_NE(first.find("time 2026-12-31 12:00:00"), std::string::npos) << first;
    EXPECT_NE(second.find("time 2026-12-31 12:00:05"), std::string::npos) << second;
    EXPECT_EQ(r.snapshot("before").text(1, 21, 5), "     ");
}

TEST(PlatformEndToEnd, MouseMovesAndClicks) {
    auto r = run_keys("F4 F2 snap:placed mouse:16,16 click:left F2 snap:moved F2 Esc");
    ASSERT_EQ(r.exit_code, 3) << r.err;
    EXPECT_EQ(r.snapshot("placed").text(1, 20, 13), "mouse 80 40 0");
    // 16 mickeys: 16 pixels across, 8 down; the click is seen once, then released.
    EXPECT_EQ(r.snapshot("moved").text(1, 20, 13), "mouse 96 48 1");
    EXPECT_EQ(r.snapshot().text(1, 20, 13), "mouse 96 48 0");
    // The shown pointer inverts its cell in the picture only: cell (13, 7)
    // holds 2Fh, shown as 2Fh ^ 77h = 58h (magenta background).
    auto s = r.snapshot();
    EXPECT_EQ(s.attr(13, 7), 0x2F);
    EXPECT_EQ(s.colour(12 * 8, 6 * 16), 5);
    EXPECT_EQ(s.colour(11 * 8, 6 * 16), 2);
}

TEST(PlatformEndToEnd, DosOutputIsEchoedAsUtf8) {
    auto r = run_keys("F5 Esc");
    ASSERT_EQ(r.exit_code, 3) << r.err;
    EXPECT_EQ(r.out, "printed: текст\n");
    // On the screen the line went where the cursor was, inside the echo window.
    EXPECT_EQ(r.snapshot().text(1, 5, 14), "printed: текст");
}

TEST(PlatformEndToEnd, NoMouseDriver) {
    harness::Options o;
    o.env["DOSPC_MOUSE"] = "none";
    auto r = run_keys("Esc", o);
    ASSERT_EQ(r.exit_code, 3) << r.err;
    EXPECT_EQ(r.snapshot().text(60, 3, 9), "mouse: no");
}

TEST(PlatformEndToEnd, ScriptRunningOutEndsWith97AndASnapshot) {
    auto r = run_keys("\"abc\"");
    EXPECT_EQ(r.exit_code, 97);
    EXPECT_NE(r.err.find("key script ended"), std::string::npos);
    EXPECT_EQ(r.snapshot().text(1, 5, 3), "abc");
}

TEST(PlatformEndToEnd, BadInputEndsWithExit2AndAMessage) {
    struct Case {
        const char* keys;
        std::map<std::string, std::string> env;
        const char* message;
    };
    const Case cases[] = {
        {"Enter\n  Ctrl-Foo Esc", {}, "line 2: unknown key name: Ctrl-Foo"},
        {"wait:x", {}, "line 1: wait needs milliseconds (wait:MS): wait:x"},
        {"\"open", {}, "line 1: the text has no closing quote"},
        {"Esc", {{"DOSPC_KEYS", "/nonexistent/keys"}}, "cannot read the key script /nonexistent/keys"},
        {"Esc", {{"DOSPC_SNAPSHOT", "/nonexistent/snap"}}, "cannot write the snapshot /nonexistent/snap"},
        {"Esc", {{"DOSPC_CLOCK", "2026-02-30 10:00:00"}}, "bad setting DOSPC_CLOCK"},
        {"Esc", {{"DOSPC_KEYS", "/dev/zero"}}, "the key script /dev/zero is larger than the limit of 4 MiB"},
        {"Esc", {{"DOSPC_IDLE_LIMIT", "5s"}}, "bad setting DOSPC_IDLE_LIMIT=5s: expected a whole number of"},
        {"Esc", {{"DOSPC_RUN_LIMIT", "-1"}}, "bad setting DOSPC_RUN_LIMIT=-1: expected a whole number of"},
    };
    for (const Case& c : cases) {
        harness::Options o;
        o.env = c.env;
        auto r = run_keys(c.keys, o);
        EXPECT_EQ(r.exit_code, 2) << c.keys;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.message;  // before the program started
        EXPECT_FALSE(r.snapshot().text_present) << c.message;
    }
}

}  // namespace
