// Drives at boot, flushing, and console output reaching the host.
#include <cstdlib>

#include "platform/dos/dos_test_fixture.h"
#include "platform/host/host.h"

namespace pc {
namespace {

using DosDrives = pc::testing::DosTest;

TEST_F(DosDrives, BootMountsTheConfiguredFolders) {
    std::filesystem::create_directory(host("D"));
    ::setenv("DOSPC_DRIVE_C", dir.c_str(), 1);
    ::setenv("DOSPC_DRIVE_D", host("D").c_str(), 1);
    ::setenv("DOSPC_DRIVE_E", host("missing").c_str(), 1);
    // Leaves the root first; otherwise the getcwd check below would pass even if the reset kept
    // the old folder.
    ASSERT_EQ(chdir("D"), 0);
    // The folders are mounted during this call, so the variables can be unset straight after it.
    reset_dos();
    ::unsetenv("DOSPC_DRIVE_C");
    ::unsetenv("DOSPC_DRIVE_D");
    ::unsetenv("DOSPC_DRIVE_E");

    EXPECT_NE(drive_fs(2), nullptr);
    EXPECT_NE(drive_fs(3), nullptr);
    EXPECT_EQ(drive_fs(4), nullptr);  // its folder does not exist
    EXPECT_EQ(getdisk(), 2);
    char cwd[80];
    EXPECT_STREQ(getcwd(cwd, sizeof cwd), "C:\\");  // the root again
    // D: is a folder inside C:'s, so the new file shows up under dir as D/X.TXT.
    int h = _creat("D:\\X.TXT", 0);
    ASSERT_GE(h, 0);
    _close(h);
    EXPECT_TRUE(exists("D/X.TXT"));
}

TEST_F(DosDrives, FlushAllWritesWhatStreamsHold) {
    FILE* f = pc::fopen("KEEP.TXT", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("kept\n", f);
    // The text is still in the stream's buffer, which shows that flush_all, not fputs, moves it to
    // the host.
    EXPECT_EQ(get("KEEP.TXT"), "");
    flush_all();
    // The stream is in text mode, so the newline arrives as CR LF.
    EXPECT_EQ(get("KEEP.TXT"), "kept\r\n");
    std::fclose(f);
}

TEST_F(DosDrives, StreamsLeftOpenAcrossABootWriteNowhere) {
    FILE* stale = pc::fopen("OLD.TXT", "w");
    ASSERT_NE(stale, nullptr);
    std::fputs("stale", stale);
    reset_dos();
    // The reset mounted C: from the settings, so the test folder has to go back for NEW.TXT to
    // land where get() looks.
    mount(2, make_host_folder_fs(dir));
    int h = _creat("NEW.TXT", 0);  // may get the handle number the stale stream had
    ASSERT_GE(h, 0);
    flush_all();
    _close(h);
    EXPECT_EQ(get("NEW.TXT"), "");
    std::fclose(stale);
}

// Keeps only a pointer to the test's string, so the string must outlive the time this host is
// current.
class RecordingHost : public host::Host {
public:
    std::string* out;
    explicit RecordingHost(std::string* o) : out(o) {}
    void keyboard_idle(bool) override {}
    void wait(uint64_t) override {}
    void console_output(std::string_view cp866) override { out->append(cp866); }
};

// Takes three routes to the console: printf, a write to handle 2 and INT 21h AH=09h.
TEST_F(DosDrives, ConsoleOutputIsEchoedToTheHost) {
    std::string echoed;
    host::set_current(std::make_unique<RecordingHost>(&echoed));
    pc::printf("line %d\n", 1);
    _write(2, "err", 3);
    Regs r;
    r.ax = 0x0900;
    r.ds = 0x3000;
    r.dx = 0;
    // Seven characters and the terminating zero; AH=09h stops at the '$', so only "dollar" is
    // printed.
    copy_in(0x3000, 0, "dollar$", 8);
    interrupt(0x21, r);
    host::set_current(nullptr);
    EXPECT_EQ(echoed, "line 1\r\nerrdollar");
    // The same bytes went through INT 10h, once each and in the same order.
    EXPECT_EQ(screen, echoed);
}

}  // namespace
}  // namespace pc
