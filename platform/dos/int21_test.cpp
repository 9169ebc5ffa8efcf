// INT 21h: handles, devices, names, attributes, times and critical errors.
#include <cstring>

#include "platform/dos/dos_test_fixture.h"
#include "platform/dos/dos_internal.h"

namespace pc {
namespace {

using DosFiles = pc::testing::DosTest;

// One handle goes through a file's whole life, so each step relies on the position and length left
// by the step before. The file is then reopened read-only, write-only and with an invalid mode to
// check which calls are refused and with what error.
TEST_F(DosFiles, CreateWriteSeekReadClose) {
    int h = _creat("data.bin", 0);
    ASSERT_GE(h, 5);  // 0..4 are the standard devices
    EXPECT_EQ(_write(h, "hello world", 11), 11);
    EXPECT_EQ(lseek(h, 6, SEEK_SET), 6);
    char buf[16] = {};
    // The position is 6 in a file of 11 bytes, so a request for 16 gets the 5 that remain. The
    // zeroed buffer supplies the terminator that the string comparison needs.
    EXPECT_EQ(_read(h, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(eof(h), 1);
    EXPECT_EQ(lseek(h, -5, SEEK_END), 6);
    EXPECT_EQ(lseek(h, 20, SEEK_SET), 20);  // past the end is allowed
    EXPECT_EQ(_write(h, "!", 1), 1);
    // One byte written at offset 20 makes the length 21, although bytes 11 to 19 were never
    // written.
    EXPECT_EQ(filelength(h), 21);
    // The position is 21 here, so going back 100 would land before the start of the file. The next
    // seek is absolute and does not depend on where this failure left the position.
    EXPECT_EQ(lseek(h, -100, SEEK_CUR), -1);
    EXPECT_EQ(lseek(h, 5, SEEK_SET), 5);
    EXPECT_EQ(_write(h, "", 0), 0);  // a write of 0 bytes truncates here
    EXPECT_EQ(filelength(h), 5);
    EXPECT_EQ(_close(h), 0);
    EXPECT_EQ(_close(h), -1);
    EXPECT_EQ(doserrno(), doserr::kInvalidHandle);
    // The file was created as data.bin and is found as DATA.BIN, because path components are
    // upper-cased before they reach the drive.
    EXPECT_EQ(get("DATA.BIN"), "hello");

    h = _open("DATA.BIN", DOS_RDONLY);
    ASSERT_GE(h, 0);
    EXPECT_EQ(_write(h, "x", 1), -1);
    EXPECT_EQ(doserrno(), doserr::kAccessDenied);
    _close(h);
    h = _open("DATA.BIN", DOS_WRONLY);
    EXPECT_EQ(_read(h, buf, 1), -1);
    _close(h);
    EXPECT_EQ(_open("DATA.BIN", 3), -1);
    EXPECT_EQ(doserrno(), doserr::kInvalidAccess);

    EXPECT_EQ(creatnew("DATA.BIN", 0), -1);
    EXPECT_EQ(doserrno(), doserr::kFileExists);
}

// A well-formed name in a folder that exists gives "file not found". A malformed name, a missing
// folder or a missing drive gives "path not found", so programs can tell the two apart.
TEST_F(DosFiles, NamesRefusedOrNotFound) {
    struct Case {
        const char* name;
        int err;
    } cases[] = {
        {"missing.txt", doserr::kFileNotFound},
        {"nodir\\a.txt", doserr::kPathNotFound},
        {"*.txt", doserr::kPathNotFound},
        {"a b.txt", doserr::kPathNotFound},
        {"toolongname.txt", doserr::kPathNotFound},
        {"a.text", doserr::kPathNotFound},
        {"Q:\\a.txt", doserr::kPathNotFound},
        {"", doserr::kPathNotFound},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_open(c.name, DOS_RDONLY), -1) << c.name;
        EXPECT_EQ(doserrno(), c.err) << c.name;
    }
    EXPECT_EQ(_creat("a b.txt", 0), -1);
    EXPECT_EQ(_creat("a*.txt", 0), -1);
    // This is a single component, so it already fails the limit of 8 characters for the name part;
    // the limit on the whole path is not reached.
    std::string long_name(200, 'A');
    EXPECT_EQ(_open(long_name.c_str(), DOS_RDONLY), -1);
}

TEST_F(DosFiles, HandleTableHoldsTwenty) {
    put("A.TXT", "a");
    std::vector<int> open;
    // The loop ends only when an open fails, and the error checked below is the one that this last
    // open left behind.
    for (;;) {
        int h = _open("A.TXT", DOS_RDONLY);
        if (h < 0) break;
        open.push_back(h);
    }
    // The standard devices hold handles 0 to 4, so a table of 20 leaves 15 for the program.
    EXPECT_EQ(open.size(), 15u);
    EXPECT_EQ(doserrno(), doserr::kTooManyOpen);
    EXPECT_EQ(_creat("A.TXT", 0), -1);  // refused before it could truncate
    EXPECT_EQ(get("A.TXT"), "a");
    for (int h : open) _close(h);
}

// The order of the two closes matters. The new file is closed first, so anything the stale handle
// did to it on closing would show in the final contents.
TEST_F(DosFiles, ReplacingAFileThatIsStillOpen) {
    put("TABLE.DAT", "old table");
    int old_h = _open("TABLE.DAT", DOS_RDONLY);
    ASSERT_GE(old_h, 0);
    int new_h = _creat("TABLE.DAT", 0);
    ASSERT_GE(new_h, 0);
    EXPECT_EQ(_write(new_h, "new", 3), 3);
    EXPECT_EQ(_close(new_h), 0);
    EXPECT_EQ(_close(old_h), 0);  // the stale handle leaves the new file alone
    EXPECT_EQ(get("TABLE.DAT"), "new");
}

// A device is recognised by its base name alone, in any folder that exists, and no file may appear
// on the host for it.
TEST_F(DosFiles, DevicesInAnyFolderWithAnyExtension) {
    std::filesystem::create_directory(host("SUB"));
    int h = _open("SUB\\NUL.TXT", DOS_RDWR);
    ASSERT_GE(h, 0);
    EXPECT_EQ(_write(h, "gone", 4), 4);
    char c;
    // NUL swallows what is written and reads as end of file, so the count is 0 and not -1.
    EXPECT_EQ(_read(h, &c, 1), 0);
    _close(h);
    EXPECT_EQ(_open("NODIR\\NUL", DOS_RDWR), -1);  // the folder must exist
    EXPECT_FALSE(exists("NUL.TXT"));

    h = _creat("con", 0);
    ASSERT_GE(h, 0);
    EXPECT_EQ(_write(h, "hi", 2), 2);
    _close(h);
    EXPECT_EQ(screen, "hi");
    // Handle 1 is standard output. It reaches the same screen as the opened CON, so the text is
    // appended to "hi".
    EXPECT_EQ(_write(1, "\r\n", 2), 2);
    EXPECT_EQ(screen, "hi\r\n");

    Regs r;
    // Function 44h with subfunction 0 returns the device word in DX. The mask 0x83 is bit 7 for a
    // character device plus bits 1 and 0 for standard output and input.
    r.ax = 0x4400;
    r.bx = 1;
    interrupt(0x21, r);
    EXPECT_FALSE(r.carry());
    EXPECT_EQ(r.dx & 0x83, 0x83);  // a character device: standard input and output
    EXPECT_EQ(unlink("PRN"), -1);
    EXPECT_FALSE(exists("PRN"));
}

// The same file is followed throughout: it is made read-only, made writable again, moved to
// SUB\B.TXT and deleted there. Later steps fail if an earlier one is removed or moved.
TEST_F(DosFiles, DeleteRenameAndAttributes) {
    put("A.TXT", "a");
    std::filesystem::create_directory(host("SUB"));
    EXPECT_EQ(access("a.txt", 0), 0);
    EXPECT_EQ(access("b.txt", 0), -1);
    EXPECT_EQ(access("SUB", 0), 0);
    // The second argument of _chmod chooses between setting the attributes (1) and reading them
    // (0).
    EXPECT_EQ(_chmod("A.TXT", 1, FA_RDONLY), FA_RDONLY);
    EXPECT_EQ(_chmod("A.TXT", 0) & FA_RDONLY, FA_RDONLY);
    // Mode 2 asks for write access, which a read-only file refuses although it exists.
    EXPECT_EQ(access("A.TXT", 2), -1);
    EXPECT_EQ(unlink("A.TXT"), -1);
    EXPECT_EQ(doserrno(), doserr::kAccessDenied);
    EXPECT_EQ(_chmod("A.TXT", 1, FA_DIREC), -1);
    // Read-only has to be cleared again, or the delete further down would be refused as the one
    // above was.
    EXPECT_EQ(_chmod("A.TXT", 1, 0), 0);
    EXPECT_EQ(_chmod("SUB", 0), FA_DIREC);

    EXPECT_EQ(rename("a.txt", "sub\\b.txt"), 0);
    EXPECT_EQ(get("SUB/B.TXT"), "a");
    EXPECT_EQ(rename("sub\\b.txt", "D:\\b.txt"), -1);
    // D: now shows the same host folder as C:. The rename is still refused, so the decision rests
    // on the drive and not on where the files really are.
    pc::mount(3, make_host_folder_fs(dir));
    EXPECT_EQ(rename("sub\\b.txt", "D:\\b.txt"), -1);
    EXPECT_EQ(doserrno(), doserr::kNotSameDevice);
    put("C.TXT", "c");
    EXPECT_EQ(rename("C.TXT", "SUB\\B.TXT"), -1);  // onto an existing file
    EXPECT_EQ(doserrno(), doserr::kAccessDenied);
    EXPECT_EQ(rename("missing", "x"), -1);
    EXPECT_EQ(doserrno(), doserr::kFileNotFound);

    EXPECT_EQ(unlink("SUB\\B.TXT"), 0);
    EXPECT_FALSE(exists("SUB/B.TXT"));
    // SUB is empty by now, so the refusal is because it is a folder and not because of its
    // contents.
    EXPECT_EQ(unlink("SUB"), -1);
    EXPECT_EQ(remove("SUB\\B.TXT"), -1);
    EXPECT_EQ(doserrno(), doserr::kFileNotFound);
}

TEST_F(DosFiles, FileTimesGetAndSet) {
    int h = _creat("T.TXT", 0);
    ftime ft{};
    ft.ft_year = 44;  // 2024
    ft.ft_month = 3;
    ft.ft_day = 5;
    ft.ft_hour = 9;
    ft.ft_min = 0;
    ft.ft_tsec = 1;
    ASSERT_EQ(setftime(h, &ft), 0);
    _close(h);
    // Reopening the file shows that the time set through the first handle outlived its close.
    h = _open("T.TXT", DOS_RDONLY);
    uint16_t date = 0, time = 0;
    ASSERT_EQ(get_file_time(h, &date, &time), 0);
    // The date word holds the years since 1980 from bit 9, the month from bit 5 and the day below:
    // 22528 + 96 + 5 = 22629.
    EXPECT_EQ(date, (44 << 9) | (3 << 5) | 5);
    // The time word holds the hour from bit 11, the minutes from bit 5 and units of two seconds
    // below. A value of 1 in the lowest field therefore means 2 seconds.
    EXPECT_EQ(time, (9 << 11) | 1);
    ftime back{};
    ASSERT_EQ(getftime(h, &back), 0);
    EXPECT_EQ(back.ft_year, 44u);
    EXPECT_EQ(back.ft_tsec, 1u);
    _close(h);
}

TEST_F(DosFiles, VersionDateTimeAndDisks) {
    Regs r;
    r.ax = 0x3000;
    interrupt(0x21, r);
    // AL is the major version and AH the minor one, so this is DOS 5.0.
    EXPECT_EQ(r.al(), 5);
    EXPECT_EQ(r.ah(), 0);

    date d;
    getdate(&d);
    std::tm now = dos_local_now();
    EXPECT_EQ(d.da_year, now.tm_year + 1900);
    r.ax = 0x2B00;
    r.cx = 2024;
    // DH is the month and DL the day. 2024 is a leap year, so the 30th is refused with FFh in AL
    // while the 29th, tried next, is accepted.
    r.dx = (2 << 8) | 30;  // 30 February
    interrupt(0x21, r);
    EXPECT_EQ(r.al(), 0xFF);
    r.ax = 0x2B00;
    r.cx = 2024;
    r.dx = (2 << 8) | 29;
    interrupt(0x21, r);
    EXPECT_EQ(r.al(), 0);
    getdate(&d);
    EXPECT_EQ(d.da_year, 2024);
    EXPECT_EQ(d.da_mon, 2);
    EXPECT_EQ(d.da_day, 29);
    // The file must be created after the date was set, since its stamp is compared with that date.
    int h = _creat("STAMP.TXT", 0);
    _write(h, "x", 1);
    uint16_t date = 0, time = 0;
    get_file_time(h, &date, &time);
    _close(h);
    EXPECT_EQ(date, (44 << 9) | (2 << 5) | 29);  // files take DOS's date

    dfree df{};
    getdfree(0, &df);
    EXPECT_EQ(df.df_bsec, 512u);
    EXPECT_GT(df.df_total, 0u);
    // getdfree counts A: as 1, so 10 means J:, which is not mounted. The failure shows only as
    // FFFFh in df_sclus.
    getdfree(10, &df);
    EXPECT_EQ(df.df_sclus, 0xFFFFu);
    r.ax = 0x3200;
    r.dx = 3;  // C:
    interrupt(0x21, r);
    EXPECT_EQ(r.al(), 0);
    // The call counts drives from 1 and the block counts from 0, so 3 going in and 2 coming back
    // both mean C:.
    EXPECT_EQ(peekb(r.ds, r.bx), 2);  // drive number in the block
    r.ax = 0x3200;
    r.dx = 11;
    interrupt(0x21, r);
    EXPECT_EQ(r.al(), 0xFF);
}

// A drive whose calls fail with a device error a set number of times.
class FlakyFs : public FileSystem {
public:
    int failures = 0;
    int calls = 0;
    int error = doserr::kNotReady;
    // Each call is counted, failed or not, so a test can tell how often DOS tried. With failures
    // at 1 the first call returns the error and the next one returns 0.
    int next() { return ++calls, failures-- > 0 ? error : 0; }
    // Once the failures are used up, open and create still return an ordinary DOS error, so this
    // drive never hands out a file.
    int open(const std::string&, int, std::unique_ptr<FileHandle>*) override { return next() ? error : doserr::kFileNotFound; }
    int create(const std::string&, uint8_t, std::unique_ptr<FileHandle>*) override { return next() ? error : doserr::kAccessDenied; }
    int remove(const std::string&) override { return next(); }
    int rename(const std::string&, const std::string&) override { return next(); }
    int get_attr(const std::string&, uint8_t* a) override { *a = 0; return next(); }
    int set_attr(const std::string&, uint8_t) override { return next(); }
    int mkdir(const std::string&) override { return next(); }
    int rmdir(const std::string&) override { return next(); }
    int list(const std::string&, std::vector<DirEntry>* out) override { out->clear(); return next(); }
    int stat(const std::string&, DirEntry*) override { return next(); }
    int free_space(uint32_t*, uint32_t*, uint16_t*, uint16_t*) override { return next(); }
    // A flush neither uses up a failure nor adds to the count.
    int flush() override { return 0; }
};

struct HardError {
    int errval, ax;
};
std::vector<HardError> g_errors;
// The INT 24h answers are 0 for ignore, 1 for retry, 2 for abort and 3 for fail.
int g_answer = 3;
int record_hard_error(int errval, int ax, int, int) {
    g_errors.push_back({errval, ax});
    // The number of recorded errors decides when retrying stops, so a test that answers 1 must
    // clear g_errors first.
    if (g_answer == 1 && g_errors.size() >= 2) return 3;  // retry once, then fail
    return g_answer;
}

TEST_F(DosFiles, CriticalErrorsGoThroughInt24) {
    auto owned = std::make_unique<FlakyFs>();
    // mount takes ownership, so this plain pointer is how the test still reaches the drive; it is
    // good only while A: stays mounted.
    FlakyFs* flaky = owned.get();
    mount(0, std::move(owned));  // A:

    // Without a handler of the program's the call fails.
    flaky->failures = 1;
    EXPECT_EQ(unlink("A:\\X.TXT"), -1);
    EXPECT_EQ(doserrno(), doserr::kFailOnInt24);

    harderr(record_hard_error);
    g_errors.clear();
    g_answer = 1;
    // Five failures are more than the handler will sit through: it retries once and then fails,
    // which leaves three unused. That is why failures is set afresh below.
    flaky->failures = 5;
    flaky->calls = 0;
    EXPECT_EQ(unlink("A:\\X.TXT"), -1);
    EXPECT_EQ(doserrno(), doserr::kFailOnInt24);
    ASSERT_EQ(g_errors.size(), 2u);
    EXPECT_EQ(flaky->calls, 2);  // the first try and one retry
    EXPECT_EQ(g_errors[0].errval & 0xFF, 2);  // drive not ready
    EXPECT_EQ(g_errors[0].ax & 0xFF, 0);      // drive A:
    EXPECT_EQ(g_errors[0].ax & 0x8000, 0);    // a disk error
    EXPECT_EQ(g_errors[0].ax & 0x0100, 0x0100);  // while writing

    // Retry that succeeds.
    g_errors.clear();
    g_answer = 1;
    flaky->failures = 1;
    EXPECT_EQ(unlink("A:\\X.TXT"), 0);
    EXPECT_EQ(g_errors.size(), 1u);

    // Ignore is not offered for a delete: it fails.
    g_answer = 0;
    flaky->failures = 1;
    EXPECT_EQ(unlink("A:\\X.TXT"), -1);
    EXPECT_EQ(doserrno(), doserr::kFailOnInt24);

    // Errors that are no device errors do not reach INT 24h.
    g_errors.clear();
    // No failures are left, so the drive answers with a plain "file not found" and the handler
    // must not be called.
    EXPECT_EQ(_open("A:\\X.TXT", DOS_RDONLY), -1);
    EXPECT_EQ(doserrno(), doserr::kFileNotFound);
    EXPECT_TRUE(g_errors.empty());
}

// A file that fails its first read after the head has moved on.
class StumblingFile : public FileHandle {
public:
    std::string data = "abcdef";
    uint32_t pos = 0;
    bool stumbled = false;
    int read(void* buf, uint32_t n, uint32_t* done) override {
        if (!stumbled) {
            stumbled = true;
            // The position moves by 2 although no data is delivered. A retry that did not seek
            // back would start at "c".
            pos += 2;
            *done = 0;
            return doserr::kReadFault;
        }
        *done = std::min<uint32_t>(n, uint32_t(data.size()) - pos);
        std::memcpy(buf, data.data() + pos, *done);
        pos += *done;
        return 0;
    }
    int write(const void*, uint32_t, uint32_t* done) override { *done = 0; return 0; }
    int seek(int64_t p) override { pos = uint32_t(p); return 0; }
    uint32_t position() const override { return pos; }
    uint32_t size() const override { return uint32_t(data.size()); }
    int get_time(uint16_t*, uint16_t*) override { return 0; }
    int set_time(uint16_t, uint16_t) override { return 0; }
    int flush() override { return 0; }
    int close() override { return 0; }
};

// The other calls come from FlakyFs with failures left at 0, so the first read is the only thing
// that goes wrong on this drive.
class StumblingFs : public FlakyFs {
public:
    int open(const std::string&, int, std::unique_ptr<FileHandle>* out) override {
        *out = std::make_unique<StumblingFile>();
        return 0;
    }
};

TEST_F(DosFiles, ARetriedReadReadsTheSameBytes) {
    mount(0, std::make_unique<StumblingFs>());
    // Answering retry without a limit is fine here, because the file fails only once.
    harderr([](int, int, int, int) { return 1; });
    int h = _open("A:\\F.DAT", DOS_RDONLY);
    ASSERT_GE(h, 0);
    char buf[8] = {};
    EXPECT_EQ(_read(h, buf, 3), 3);
    // Getting "abc" shows that the position was put back to 0 before the retry; otherwise the
    // result would be "cde".
    EXPECT_STREQ(buf, "abc");
    _close(h);
}

TEST_F(DosFiles, ACountOverstatedByAResidentRoutineStaysInTheBuffer) {
    put("F.DAT", "0123456789");
    // In front of INT 21h: reads and writes report more bytes than asked for.
    install_resident(0x21, 0x0C00, [](Regs& r, far_ptr prev) {
        // AH must be saved before the call, because the result comes back in AX and overwrites the
        // function number.
        const uint8_t ah = r.ah();
        // The previous handler does the real work first, and only the reported count is changed
        // afterwards.
        far_call(prev, r, true);
        if (!r.carry() && (ah == 0x3F || ah == 0x40)) r.ax = 0xFFFF;
    });
    int h = _open("F.DAT", DOS_RDWR);
    ASSERT_GE(h, 0);
    char buf[8];
    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(_read(h, buf, 4), 4);
    // The '#' filling shows that nothing after the fourth byte was touched, even though the
    // routine claimed 65535 bytes.
    EXPECT_EQ(std::string(buf, 8), "0123####");
    EXPECT_EQ(_write(h, "ab", 2), 2);
    _close(h);
}

TEST_F(DosFiles, CriticalErrorAbortEndsTheProgramWithCode3) {
    auto owned = std::make_unique<FlakyFs>();
    // The failure has to be set before the move, since owned is empty afterwards.
    owned->failures = 1;
    mount(0, std::move(owned));
    harderr([](int, int, int, int) { return 2; });
    // The death test runs the call in a child process, so the exit does not end the test program
    // itself.
    EXPECT_EXIT(unlink("A:\\X.TXT"), ::testing::ExitedWithCode(3), "");
}

TEST_F(DosFiles, PrinterNotReadyIsACharacterDeviceError) {
    harderr(record_hard_error);
    g_errors.clear();
    g_answer = 3;
    int h = _creat("PRN", 0);
    ASSERT_GE(h, 0);
    // Opening the printer works; only the write meets the error. Bit 15 of AX then marks a
    // character device, where the disk errors above had it clear.
    EXPECT_EQ(_write(h, "x", 1), -1);
    EXPECT_EQ(doserrno(), doserr::kFailOnInt24);
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(g_errors[0].ax & 0x8000, 0x8000);
    _close(h);
}

}  // namespace
}  // namespace pc
