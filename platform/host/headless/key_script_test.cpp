/*
 * Checks how key names and characters become BIOS words, how whole scripts are split into words,
 * and how bad or oversized ones are reported. The functions are called directly, without a host or
 * a clock. Most tests walk a table or one sample script and print the input when a check fails.
 * The last one works on real files, a device and a pipe, and needs a second thread to feed the
 * pipe.
 */
#include "platform/host/headless/key_script.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using pc::host::ScriptWord;

TEST(KeyNames, GiveBiosWordsAndShiftBytes) {
    struct Case { const char* name; uint16_t key; uint8_t shift; };
    const Case cases[] = {
        {"Enter", 0x1C0D, 0},        {"Esc", 0x011B, 0},           {"Tab", 0x0F09, 0},
        {"Backspace", 0x0E08, 0},    {"Space", 0x3920, 0},         {"Up", 0x4800, 0},
        {"Down", 0x5000, 0},         {"Left", 0x4B00, 0},          {"Right", 0x4D00, 0},
        {"Home", 0x4700, 0},         {"End", 0x4F00, 0},           {"PgUp", 0x4900, 0},
        {"PgDn", 0x5100, 0},         {"Ins", 0x5200, 0},           {"Del", 0x5300, 0},
        {"F1", 0x3B00, 0},           {"F10", 0x4400, 0},           {"F11", 0x8500, 0},
        {"F12", 0x8600, 0},          {"Ctrl-Left", 0x7300, 4},     {"Ctrl-Right", 0x7400, 4},
        {"Ctrl-End", 0x7500, 4},     {"Ctrl-PgDn", 0x7600, 4},     {"Ctrl-Home", 0x7700, 4},
        {"Ctrl-PgUp", 0x8400, 4},    {"Alt-X", 0x2D00, 8},         {"Alt-x", 0x2D00, 8},
        {"Alt-D", 0x2000, 8},        {"Alt-H", 0x2300, 8},         {"Alt-V", 0x2F00, 8},
        {"Shift-F3", 0x5600, 2},     {"Shift-F4", 0x5700, 2},      {"Alt-F3", 0x6A00, 8},
        {"Ctrl-F1", 0x5E00, 4},      {"Shift-Tab", 0x0F00, 2},     {"Ctrl-C", 0x2E03, 4},
        {"Shift-a", 0x1E41, 2},      {"Alt-1", 0x7800, 8},         {"Ctrl-Alt-Del", 0xA300, 12},
        {"a", 0x1E61, 0},            {"Z", 0x2C5A, 0},             {"5", 0x0635, 0},
        {"enter", 0x1C0D, 0},        {"Ctrl--", 0x0C1F, 4},
    };
    for (const Case& c : cases) {
        uint16_t key = 0;
        // Starts at a value no case expects, so a shift byte left unwritten shows up even where 0
        // is right.
        uint8_t shift = 0xFF;
        ASSERT_TRUE(pc::host::key_from_name(c.name, &key, &shift)) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(shift, c.shift) << c.name;
    }
    uint16_t key;
    uint8_t shift;
    // Each name fails in its own way: F13 and F0 are outside 1 to 10, "Ctrl-" has no key after it,
    // and '1' with Ctrl and ';' with Alt are real keys without a word for that prefix.
    for (const char* bad : {"Foo", "F13", "F0", "Ctrl-", "Ctrl-1", "Alt-;", "Entr", ""})
        EXPECT_FALSE(pc::host::key_from_name(bad, &key, &shift)) << bad;
}

TEST(TypedCharacters, CarryTheirKeysScanCodes) {
    struct Case { uint8_t ch; uint16_t key; };
    const Case cases[] = {
        {'a', 0x1E61}, {'A', 0x1E41}, {'!', 0x0221}, {' ', 0x3920}, {'/', 0x352F}, {'\r', 0x1C0D},
        {0xA9, 0x10A9},  // й on Q
        {0x90, 0x2390},  // Р on H
        {0xE0, 0x23E0},  // р on H
        {0xF1, 0x29F1},  // ё on `
        {0xC4, 0x00C4},  // a box character: no key, scan 0
    };
    // Printed as a number, since a uint8_t would go into the message as a raw character.
    for (const Case& c : cases) EXPECT_EQ(pc::host::key_for_char(c.ch), c.key) << int(c.ch);
}

TEST(KeyScripts, ParseWordsTextAndComments) {
    std::vector<ScriptWord> w;
    pc::host::ScriptError e;
    const std::string script =
        "# a comment line\n"
        "Enter \"h°\\\"Ж\" \"\" wait:250 # after the text; an empty text types nothing\n"
        "mouse:-3,7 press:left release:right click:middle snap:shots/one Alt-X";
    // After the C++ escapes are resolved, the text in the script reads h°\"Ж, with a single
    // backslash before the inner quote.
    ASSERT_TRUE(pc::host::parse_key_script(script, &w, &e)) << e.reason;
    // The comments and the empty text leave no word behind, so nine remain.
    ASSERT_EQ(w.size(), 9u);
    EXPECT_EQ(w[0].key, 0x1C0D);
    EXPECT_EQ(w[0].line, 2);
    ASSERT_EQ(w[1].kind, ScriptWord::Kind::text);
    EXPECT_EQ(w[1].line, 2);
    const std::string typed = pc::host::typed_text(script, w[1]);
    // Seven bytes in the script become four: ° and Ж take two each in UTF-8, and the backslash of
    // the escape is dropped.
    ASSERT_EQ(typed.size(), 4u);
    EXPECT_EQ(pc::host::key_for_char(uint8_t(typed[0])), 0x2368);  // h
    EXPECT_EQ(pc::host::key_for_char(uint8_t(typed[1])), 0x00F8);  // °: CP866 has it at F8h, no key
    EXPECT_EQ(pc::host::key_for_char(uint8_t(typed[2])), 0x2822);  // the escaped quote
    // ';' is at index 9 of its row, so the scan code is 0x1E + 9 = 0x27; 0x86 is the capital
    // letter itself.
    EXPECT_EQ(pc::host::key_for_char(uint8_t(typed[3])), 0x2786);  // Ж on ;
    EXPECT_EQ(w[2].kind, ScriptWord::Kind::wait);
    EXPECT_EQ(w[2].a, 250);
    EXPECT_EQ(w[3].kind, ScriptWord::Kind::mouse_move);
    EXPECT_EQ(w[3].a, -3);
    EXPECT_EQ(w[3].b, 7);
    EXPECT_EQ(w[3].line, 3);
    EXPECT_EQ(w[4].kind, ScriptWord::Kind::press);
    // Buttons are numbered left 0, right 1, middle 2, as this and the next two words show.
    EXPECT_EQ(w[4].a, 0);
    EXPECT_EQ(w[5].kind, ScriptWord::Kind::release);
    EXPECT_EQ(w[5].a, 1);
    EXPECT_EQ(w[6].kind, ScriptWord::Kind::click);
    EXPECT_EQ(w[6].a, 2);
    EXPECT_EQ(w[7].kind, ScriptWord::Kind::snap);
    EXPECT_EQ(script.substr(w[7].at, w[7].size), "shots/one");
    EXPECT_EQ(w[8].key, 0x2D00);
    EXPECT_EQ(w[8].shift, 8);
}

TEST(KeyScripts, BadWordsNameTheWordAndItsLine) {
    struct Case { const char* script; int line; const char* word; };
    const Case cases[] = {
        {"Enter\n\nFoo", 3, "Foo"},
        {"wait:-1", 1, "wait:-1"},
        {"wait:", 1, "wait:"},
        {"mouse:1", 1, "mouse:1"},
        {"mouse:1,x", 1, "mouse:1,x"},
        {"click:up", 1, "click:up"},
        {"snap:", 1, "snap:"},
        {"jump:3", 1, "jump:3"},
        {"Esc \"abc", 1, "\"abc"},
        {"\"abc\"x", 1, "\"abc\"x"},
        {"\"€\"", 1, "\"€\""},
        {"\"multi\nline\"", 1, "\"multi"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, because the parser adds to the vector and a stale error could pass
        // for a new one.
        std::vector<ScriptWord> w;
        pc::host::ScriptError e;
        EXPECT_FALSE(pc::host::parse_key_script(c.script, &w, &e)) << c.script;
        EXPECT_EQ(e.line, c.line) << c.script;
        // The word is compared as it stands in the script, quotes included. For a text broken by a
        // newline it ends at the line's end, so the second line is not part of it.
        EXPECT_EQ(e.word, c.word) << c.script;
        EXPECT_FALSE(e.reason.empty());
    }
}

TEST(KeyScripts, ALongTextIsOneSmallWord) {
    // Checked at compile time: the record must stay small however long the text is, so a new field
    // has to fit in 32 bytes.
    static_assert(sizeof(ScriptWord) <= 32);
    const std::string script = "Esc \"" + std::string(2000000, 'x') + "\" Enter";
    std::vector<ScriptWord> w;
    pc::host::ScriptError e;
    ASSERT_TRUE(pc::host::parse_key_script(script, &w, &e)) << e.reason;
    ASSERT_EQ(w.size(), 3u);
    // Counts the characters between the quotes, without the quotes.
    EXPECT_EQ(w[1].size, 2000000u);
    EXPECT_EQ(w[2].key, 0x1C0D);
}

TEST(KeyScripts, AScriptIsAtMostFourMebibytes) {
    // Blanks alone make a valid script without words, so nothing but the size can decide the
    // result here.
    std::string script(pc::host::kMaxScriptBytes, ' ');
    std::vector<ScriptWord> w;
    pc::host::ScriptError e;
    EXPECT_TRUE(pc::host::parse_key_script(script, &w, &e)) << e.reason;
    script += "a";
    EXPECT_FALSE(pc::host::parse_key_script(script, &w, &e));
    // The size is tested before any word is read, so there is no line to name, although the added
    // "a" is a valid key.
    EXPECT_EQ(e.line, 0);
    EXPECT_EQ(e.reason, "the script is larger than the limit of 4 MiB");
}

// Reading stops past the limit, so that a device or a pipe that never ends
// cannot hold the run up or fill the memory.
TEST(KeyScripts, ReadingStopsAtTheLimit) {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // literal.
    char dir_template[] = "/tmp/key_script_test_XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(dir_template);
    std::string text, error;

    const std::string just = (dir / "just").string();
    // The last four bytes are the newline and Esc, which brings the file to exactly the limit. The
    // temporary stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(just, std::ios::binary) << std::string(pc::host::kMaxScriptBytes - 4, '#') << "\nEsc";
    ASSERT_TRUE(pc::host::read_key_script(just, &text, &error)) << error;
    EXPECT_EQ(text.size(), pc::host::kMaxScriptBytes);

    const std::string big = (dir / "big").string();
    std::ofstream(big, std::ios::binary) << std::string(pc::host::kMaxScriptBytes + 1, ' ');
    EXPECT_FALSE(pc::host::read_key_script(big, &text, &error));
    EXPECT_EQ(error, "the key script " + big + " is larger than the limit of 4 MiB");
    // The text was filled past the limit before the failure and must not be handed on.
    EXPECT_TRUE(text.empty());

    // The device has no end, so the call returning at all shows that the reading stops.
    EXPECT_FALSE(pc::host::read_key_script("/dev/zero", &text, &error));
    EXPECT_EQ(error, "the key script /dev/zero is larger than the limit of 4 MiB");

    // A pipe whose writer never stops: it gets EPIPE once the reader has had enough.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for writing waits for a reader, and the reader's open waits for a writer, so
    // the two sides need separate threads.
    std::thread writer([&] {
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        // By default SIGPIPE would end the whole test process. Blocked in this thread, it leaves
        // write to return -1, which ends the loop below.
        pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const std::string words(4096, 'a');
        while (fd >= 0 && ::write(fd, words.data(), words.size()) > 0) {
        }
        if (fd >= 0) ::close(fd);
    });
    EXPECT_FALSE(pc::host::read_key_script(fifo, &text, &error));
    EXPECT_EQ(error, "the key script " + fifo + " is larger than the limit of 4 MiB");
    // Returns because read_key_script has closed its end of the pipe by now. The thread uses fifo
    // by reference and must be joined before the test ends.
    writer.join();

    EXPECT_FALSE(pc::host::read_key_script((dir / "missing").string(), &text, &error));
    EXPECT_EQ(error, "cannot read the key script " + (dir / "missing").string() + ": No such file or directory");
    std::filesystem::remove_all(dir);
}

}  // namespace
