// The command line, the critical-error answers, the far memory and the
// program's directory.
#include "kavix/start_up.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kavix/kavix_test_support.h"
#include "kavix/ui/window_kit.h"
#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

using namespace pc::literals;

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        reset_program_state();
        ASSERT_EQ(init_screen(25, 80), 0);
    }
    void TearDown() override {
        open_window_count = 0;
        top_window = nullptr;
        free_screen();
        reset_program_state();
    }
    static int parse(std::vector<std::string> args) {
        args.insert(args.begin(), "C:\\KAVIX.EXE");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        second_flags = 0;
        return parse_command_line(int(args.size()), argv.data());
    }
};

TEST_F(StartUp, CommandLineKeys) {
    struct Case {
        std::vector<std::string> args;
        int run;
        uint16_t flags;
        uint8_t second;
    } cases[] = {
        {{"C:", "D:", "/D"}, 0, 0x4002, 0},
        {{"/A"}, 1, 0x4400, 0},                   // /A without a disk: interactive, no effect
        {{"/F", "/U", "C:"}, 0, 0x4004, 0},       // /U clears fast mode
        {{"/U", "/F", "C:"}, 0, 0x4001, 0},       // /F clears unattended mode
        {{"/U", "/I", "C:"}, 0, 0x4008, 0},
        {{"a:", "/w", "/a"}, 0, 0x4510, 0},       // build mode brings the logo
        {{"/T", "C:"}, 0, 0x4C00, 0},
        {{"/W", "/N", "C:"}, 0, 0x4030, 0},       // /N takes the logo away again
        {{"-e", "-p", "-s", "/i", "/m", "/r", "/v", "/LC:\\LOGS", "/b", "C:"}, 0, 0xF0C8, 0x03},
        {{"/B", "/N"}, 1, 0x4020, 0},             // /B only in batch runs
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.args) what += a + " ";
        EXPECT_EQ(parse(c.args), c.run) << what;
        EXPECT_EQ(mode_flags, c.flags) << what;
        EXPECT_EQ(second_flags, c.second) << what;
        EXPECT_EQ(current_record, (c.flags & kModePersonal) ? &settings.personal : &settings.common) << what;
    }
    EXPECT_EQ(parse({"/LC:\\LOGS", "C:"}), 0);
    EXPECT_STREQ(log_directory, "C:\\LOGS");
    // An interactive run takes fast, info, personal and sound-off from the last one.
    settings.last_flags = 0x6001 | kModeBuild | kModeUnattended | kModePersonal;
    EXPECT_EQ(parse({}), 1);
    EXPECT_EQ(mode_flags, 0x6481);
    EXPECT_EQ(parse({"C:"}), 0);
    EXPECT_EQ(mode_flags, 0x4000);
}

TEST_F(StartUp, BadArgumentsEndTheRunAfterTheirMessage) {
    for (const char* bad : {"/X", "FOO", "1:", "[:", "/", "/L" "C:\\A_VERY\\LONG\\DIRECTORY\\NAME\\FOR\\THE\\LOG\\FILES\\OF\\KAVIX\\THAT\\NO\\PATH\\HOLDS"}) {
        pc::keyboard::push(kBiosEsc);  // the siren
        pc::keyboard::push(kBiosEsc);  // the box
        EXPECT_EQ(parse({"C:", bad}), 2) << bad;
        EXPECT_TRUE(pc::keyboard::empty()) << bad;  // the box was shown and closed
    }
}

TEST_F(StartUp, CriticalErrorsOfDisksAreRetriedFiveTimes) {
    reset_critical_errors();
    EXPECT_EQ(on_critical_error(0x02, 0x8000, 0, 0), 2);  // not a disk: abort
    for (int i = 0; i < 5; ++i) EXPECT_EQ(on_critical_error(0x02, 0x0000, 0, 0), 1) << i;  // retry
    EXPECT_EQ(on_critical_error(0x02, 0x0000, 0, 0), 3);  // then the DOS call fails
    reset_critical_errors();
    EXPECT_EQ(on_critical_error(0x02, 0x0001, 0, 0), 1);
}

TEST_F(StartUp, FarMemoryIsCountedAgainstDosMemory) {
    const uint32_t left = far_core_left();
    EXPECT_LE(left, 480u * 1024);  // 640 KB less the program
    EXPECT_GT(left, 400u * 1024);
    void* a = alloc_far(1000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(far_core_left(), left - 1000);
    a = realloc_far(a, 3000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(far_core_left(), left - 3000);
    EXPECT_EQ(realloc_far(a, left + 1), nullptr);  // too much: the block stays
    EXPECT_EQ(far_core_left(), left - 3000);
    free_far(a);
    EXPECT_EQ(far_core_left(), left);
    pc::poke(pc::bda::kSeg, pc::bda::kMemoryKb, 200);  // a machine with little memory
    EXPECT_EQ(alloc_far(64 * 1024), nullptr);
    pc::poke(pc::bda::kSeg, pc::bda::kMemoryKb, 100);
    EXPECT_EQ(far_core_left(), 0u);
}

TEST_F(StartUp, TheEndLeavesTheCursorAsTheProgramFoundItFromInsideAnyScreen) {
    // F10 inside a screen that keeps a cursor of its own (the help screen,
    // the line editor) runs the exit handler with that cursor remembered too.
    char folder[] = "/tmp/kavix_exit_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    EXPECT_EXIT(
        {
            pc::boot_for_test(folder);
            init_screen(25, 80);
            set_cursor_position(5, 10);
            set_cursor_shape(0x0607);
            save_cursor();  // the start of the program
            set_cursor_position(12, 40);
            save_cursor();  // the screen F10 was pressed in
            set_cursor_shape(kCursorUnderline);
            restore_screen_at_exit();
            // (The exit banner then moves the cursor on from where it was put.)
            std::_Exit(pc::peek(pc::bda::kSeg, pc::bda::kCursorShape) == 0x0607 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::remove_all(folder);
}

TEST_F(StartUp, ProgramDirectoryAndMonthNames) {
    struct Case {
        const char* program;
        const char* dir;
    } cases[] = {
        {"C:\\KAVIX.EXE", "C:\\"},
        {"C:\\TOOLS\\KAVIX.EXE", "C:\\TOOLS\\"},
        {"D:\\tools\\Kavix.exe", "D:\\tools\\"},
        {"C:\\BIN\\CHECKER.EXE", "C:\\BIN\\"},  // another name: up to the last backslash
        {"C:KAVIX.EXE", "C:"},
        {"KAVIX.EXE", ""},
    };
    for (const Case& c : cases) {
        copy_text(program_path, sizeof program_path, c.program);
        char dir[80];
        EXPECT_STREQ(program_directory(dir, sizeof dir), c.dir) << c.program;
    }
    copy_text(program_path, sizeof program_path, "C:\\BIN\\CHECKER.EXE");
    char settings_path[96];
    EXPECT_STREQ(make_settings_path(settings_path, sizeof settings_path), "C:\\BIN\\K-avix-░.░░░"_cp);
    EXPECT_STREQ(get_month_name(0), "нулевого месяца"_cp);
    EXPECT_STREQ(get_month_name(3), "марта"_cp);
    EXPECT_STREQ(get_month_name(12), "декабря"_cp);
    EXPECT_STREQ(get_month_name(13), "нулевого месяца"_cp);
}

}  // namespace
}  // namespace kavix::test
