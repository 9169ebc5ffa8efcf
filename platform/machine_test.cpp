/*
 * Checks how a run starts and ends: argument conversion, exit codes, handler order and refused
 * settings. Since run_program() never returns, each case runs inside EXPECT_EXIT, which executes
 * it in a child process and compares the exit code and stderr. The parent then goes on, and can
 * read files the child left behind.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core_test_util.h"
#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/memory.h"

namespace {

// Prints to stderr because that is the stream EXPECT_EXIT matches. The unusual result 5 shows that
// the return value became the exit code.
int show_args(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) std::fprintf(stderr, "[%s]", argv[i]);
    std::fflush(stderr);
    return 5;
}

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override { pc::boot_for_test(); }
    // The variable would otherwise carry over and replace argv[0] in later tests.
    void TearDown() override { unsetenv("DOSPC_ARGV0"); }
};

TEST_F(MachineTest, ArgumentsReachTheProgramInCp866) {
    char a0[] = "/some/where/chartbook", a1[] = "плюс", a2[] = "x";
    char* argv[] = {a0, a1, a2, nullptr};
    // argv[0] is a DOS name: upper case, 8 characters, in the current folder of C:.
    EXPECT_EXIT(pc::run_program(show_args, 3, argv), ::testing::ExitedWithCode(5),
                "\\[C:\\\\CHARTBOO.EXE\\]\\[\xAF\xAB\xEE\xE1\\]\\[x\\]");
    setenv("DOSPC_ARGV0", "D:\\TOOLS\\ПРОГ.EXE", 1);
    // A given path is only converted to CP866: its drive and folder stay as they are.
    EXPECT_EXIT(pc::run_program(show_args, 1, argv), ::testing::ExitedWithCode(5),
                "\\[D:\\\\TOOLS\\\\\x8F\x90\x8E\x83.EXE\\]");
}

int exit_through_handlers(int, char**) {
    // Added after the boot registered its own handler, so it runs first, and the H is on screen
    // when the snapshot is taken.
    std::atexit([] { pc::pokeb(0xB800, 0, 'H'); });
    pc::exit(4);
}

void boot_and_run(const std::string& snapshot) {
    // Goes through boot() and the environment, because boot_for_test() forces an empty snapshot
    // prefix.
    setenv("DOSPC_HOST", "headless", 1);
    setenv("DOSPC_KEYS", "", 1);
    setenv("DOSPC_SNAPSHOT", snapshot.c_str(), 1);
    pc::boot();
    char a0[] = "t";
    char* argv[] = {a0, nullptr};
    pc::run_program(exit_through_handlers, 1, argv);
}

void boot_with(const char* name, const char* value) {
    setenv(name, value, 1);
    pc::boot_for_test();
}

TEST_F(MachineTest, ExitRunsTheProgramsHandlersBeforeTheFinalSnapshot) {
    auto prefix = pc::test::temp_path("final");
    // A file from an earlier run could otherwise satisfy the check.
    std::filesystem::remove(prefix.string() + ".txt");
    EXPECT_EXIT(boot_and_run(prefix.string()), ::testing::ExitedWithCode(4), "");
    std::ifstream in(prefix.string() + ".txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.substr(0, 1), "H");
    std::filesystem::remove(prefix.string() + ".txt");
    std::filesystem::remove(prefix.string() + ".attr");
    std::filesystem::remove(prefix.string() + ".png");
}

int exit_again_in_a_handler(int, char**) {
    std::atexit([] { pc::exit(6); });
    pc::exit(4);
}

TEST_F(MachineTest, ExitInsideAnExitHandlerEndsTheRunWithItsCode) {
    char a0[] = "t";
    char* argv[] = {a0, nullptr};
    // The handler's 6 must replace the 4 that began the exit.
    EXPECT_EXIT(pc::run_program(exit_again_in_a_handler, 1, argv), ::testing::ExitedWithCode(6), "");
}

TEST_F(MachineTest, BadSettingsEndTheBootWithExit2) {
    struct Case { const char* name; const char* value; };
    // The numeric cases are well-formed numbers, so it is their range that gets them refused.
    const Case cases[] = {{"DOSPC_DISPLAY", "green"}, {"DOSPC_MEMORY_KB", "1024"}, {"DOSPC_MOUSE", "maybe"},
                          {"DOSPC_ADAPTER", "cga"}, {"DOSPC_PRINTER_FAIL_AFTER", "-3"}};
    for (const Case& c : cases)
        EXPECT_EXIT(boot_with(c.name, c.value), ::testing::ExitedWithCode(2), std::string("bad setting ") + c.name)
            << c.name;
}

}  // namespace
