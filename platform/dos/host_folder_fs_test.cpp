// The host-folder drive: DOS names over host names, attributes, times.
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/dos/dos_test_fixture.h"

namespace pc {
namespace {

using HostFolderFs = pc::testing::DosTest;

// The host folder is filled with names that do and don't fit DOS, then the listing and open are
// checked against the same rules: case is ignored, and a name shown in the list can be opened as
// written there.
TEST_F(HostFolderFs, NamesMatchWithoutCaseAndOnlyValidNamesShow) {
    put("sales.dat", "1");
    put("Mixed.Txt", "2");
    // None of these three can be a DOS 8.3 name: the first has nothing before its dot, the second
    // has more than eight characters before it, and the third has two dots.
    put(".profile", "x");
    put("a-very-long-name.txt", "x");
    put("two.dots.txt", "x");
    put("отчет.txt", "3");
    std::filesystem::create_directory(host("docs"));
    auto fs = make_host_folder_fs(dir);

    std::vector<DirEntry> list;
    ASSERT_EQ(fs->list("", &list), 0);
    std::vector<std::string> names;
    for (auto& e : list) names.push_back(e.name);
    // Names come back in upper case and in byte order. The Cyrillic one is in code page 866, one
    // byte a letter, so its five letters give five bytes that sort after the ASCII names.
    EXPECT_EQ(names, (std::vector<std::string>{"DOCS", "MIXED.TXT", "SALES.DAT", "\x8E\x92\x97\x85\x92.TXT"}));
    EXPECT_EQ(list[0].attr, FA_DIREC);

    std::unique_ptr<FileHandle> h;
    ASSERT_EQ(fs->open("SALES.DAT", 0, &h), 0);
    char c = 0;
    uint32_t done = 0;
    ASSERT_EQ(h->read(&c, 1, &done), 0);
    EXPECT_EQ(c, '1');
    h->close();
    EXPECT_EQ(fs->open("\x8E\x92\x97\x85\x92.TXT", 0, &h), 0);
    h->close();
    // Three failures a program can tell apart: the folder exists but the file doesn't, the folder
    // itself is missing, and the name is a folder rather than a file.
    EXPECT_EQ(fs->open("MISSING.DAT", 0, &h), doserr::kFileNotFound);
    EXPECT_EQ(fs->open("NODIR\\X.DAT", 0, &h), doserr::kPathNotFound);
    EXPECT_EQ(fs->open("DOCS", 0, &h), doserr::kAccessDenied);

    // Subfolders list "." and ".." first.
    ASSERT_EQ(fs->list("DOCS", &list), 0);
    // The folder was created empty, so the two dot entries are all it holds.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, ".");
    EXPECT_EQ(list[1].name, "..");
}

// An existing host file is matched without regard to case and keeps its spelling, while a file
// that is really new gets the upper-case DOS name.
TEST_F(HostFolderFs, CreatesUpperCaseAndReusesAnExistingSpelling) {
    put("notes.txt", "old");
    auto fs = make_host_folder_fs(dir);
    std::unique_ptr<FileHandle> h;
    ASSERT_EQ(fs->create("NOTES.TXT", 0, &h), 0);  // truncates the host file, keeps its name
    h->close();
    EXPECT_EQ(get("notes.txt"), "");
    EXPECT_FALSE(exists("NOTES.TXT"));
    ASSERT_EQ(fs->create("NEW.DAT", 0, &h), 0);
    h->close();
    EXPECT_TRUE(exists("NEW.DAT"));

    // Of two host spellings, the one written as DOS writes it wins.
    put("dup.txt", "lower");
    put("DUP.TXT", "upper");
    ASSERT_EQ(fs->open("DUP.TXT", 0, &h), 0);
    char buf[8] = {};
    uint32_t done = 0;
    h->read(buf, 5, &done);
    h->close();
    EXPECT_STREQ(buf, "upper");
    std::vector<DirEntry> list;
    fs->list("", &list);
    // Both host files fold to the same DOS name, so the listing must show it once, not twice.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](auto& e) { return e.name == "DUP.TXT"; }), 1);

    // A rename that only changes the spelling is allowed; onto another file it is not.
    ASSERT_EQ(fs->rename("NOTES.TXT", "NOTES.TXT"), 0);
    EXPECT_TRUE(exists("NOTES.TXT"));
    EXPECT_EQ(fs->rename("NEW.DAT", "NOTES.TXT"), doserr::kAccessDenied);
    EXPECT_EQ(fs->rename("NEW.DAT", "NOPE\\NEW.DAT"), doserr::kPathNotFound);
}

// Read-only is carried by the host's write permission. Hidden has no such permission bit, yet it
// must read back as it was set.
TEST_F(HostFolderFs, AttributesReadOnlyFromPermissionOthersKept) {
    put("A.TXT", "a");
    auto fs = make_host_folder_fs(dir);
    uint8_t attr = 0;
    ASSERT_EQ(fs->get_attr("A.TXT", &attr), 0);
    EXPECT_EQ(attr, FA_ARCH);  // untouched host files show archive
    ASSERT_EQ(fs->set_attr("A.TXT", FA_RDONLY | FA_HIDDEN), 0);
    struct stat st;
    ::stat(host("A.TXT").c_str(), &st);
    EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
    ASSERT_EQ(fs->get_attr("A.TXT", &attr), 0);
    EXPECT_EQ(attr, FA_RDONLY | FA_HIDDEN);

    std::unique_ptr<FileHandle> h;
    // Read-only refuses opening for writing (mode 1), truncating and deleting; opening for reading
    // (mode 0) still works.
    EXPECT_EQ(fs->open("A.TXT", 1, &h), doserr::kAccessDenied);
    EXPECT_EQ(fs->create("A.TXT", 0, &h), doserr::kAccessDenied);
    EXPECT_EQ(fs->remove("A.TXT"), doserr::kAccessDenied);
    EXPECT_EQ(fs->open("A.TXT", 0, &h), 0);
    h->close();
    // The folder bit describes what an entry is, so a program can't set it on a file.
    EXPECT_EQ(fs->set_attr("A.TXT", FA_DIREC), doserr::kAccessDenied);
    ASSERT_EQ(fs->set_attr("A.TXT", 0), 0);
    ASSERT_EQ(fs->get_attr("A.TXT", &attr), 0);
    // Attributes cleared on purpose read back as 0, not as the archive bit that an untouched file
    // shows.
    EXPECT_EQ(attr, 0);
    EXPECT_EQ(fs->remove("A.TXT"), 0);

    // Created with attributes; writing sets archive when the file closes.
    ASSERT_EQ(fs->create("T.BIN", FA_RDONLY | FA_HIDDEN, &h), 0);
    uint32_t done = 0;
    EXPECT_EQ(h->write("xy", 2, &done), 0);  // the new handle still writes
    h->close();
    ASSERT_EQ(fs->get_attr("T.BIN", &attr), 0);
    EXPECT_EQ(attr, FA_RDONLY | FA_HIDDEN | FA_ARCH);
    EXPECT_EQ(get("T.BIN"), "xy");
}

// Follows one file's time through four steps: the host's own time, a read that leaves it alone, a
// write that stamps it at close, and a time set by the program that replaces the stamp.
TEST_F(HostFolderFs, WrittenFilesGetTheMachineClockTime) {
    put("OLD.TXT", "x");
    struct timespec ts[2] = {{1700000000, 0}, {1700000000, 0}};  // 2023-11-14
    ::utimensat(AT_FDCWD, host("OLD.TXT").c_str(), ts, 0);
    auto fs = make_host_folder_fs(dir);
    DirEntry e;
    ASSERT_EQ(fs->stat("OLD.TXT", &e), 0);
    uint16_t date, time;
    unix_to_dos_time(1700000000, &date, &time);
    EXPECT_EQ(e.date, date);
    EXPECT_EQ(e.time, time);
    EXPECT_EQ(date >> 9, 2023 - 1980);

    // Reading does not change the time; writing stamps "now" at close.
    std::unique_ptr<FileHandle> h;
    // Mode 2 opens for reading and writing, so this shows that write access alone doesn't stamp
    // the file; only a real write does.
    ASSERT_EQ(fs->open("OLD.TXT", 2, &h), 0);
    char c;
    uint32_t done;
    h->read(&c, 1, &done);
    h->close();
    ASSERT_EQ(fs->stat("OLD.TXT", &e), 0);
    EXPECT_EQ(e.date, date);
    ASSERT_EQ(fs->open("OLD.TXT", 2, &h), 0);
    h->write("y", 1, &done);
    h->close();
    ASSERT_EQ(fs->stat("OLD.TXT", &e), 0);
    uint16_t now_date, now_time;
    dos_now_packed(&now_date, &now_time);
    // Only the date is compared, because the clock may pass into the next 2-second step between
    // the close and this reading.
    EXPECT_EQ(e.date, now_date);

    // A time the program sets wins over the stamp, in 2-second steps.
    ASSERT_EQ(fs->open("OLD.TXT", 2, &h), 0);
    h->write("z", 1, &done);
    // Packed form of 1990-03-07 13:45:22: the year counts from 1980, so 10 is 1990, and seconds
    // are stored halved, so 11 is 22.
    uint16_t set_date = (10 << 9) | (3 << 5) | 7, set_time = (13 << 11) | (45 << 5) | 11;
    h->set_time(set_date, set_time);
    h->close();
    ASSERT_EQ(fs->stat("OLD.TXT", &e), 0);
    EXPECT_EQ(e.date, set_date);
    EXPECT_EQ(e.time, set_time);
}

// A packed date holds year minus 1980, month and day in 7, 4 and 5 bits; a packed time holds hour,
// minute and half seconds in 5, 6 and 5.
TEST(DosTime, PackedFormsRoundTripAndClamp) {
    uint16_t date, time;
    int64_t t = dos_time_to_unix((46 << 9) | (12 << 5) | 31, (12 << 11) | (0 << 5) | 5);  // 2026-12-31 12:00:10
    unix_to_dos_time(t, &date, &time);
    EXPECT_EQ(date, (46 << 9) | (12 << 5) | 31);
    EXPECT_EQ(time, (12 << 11) | 5);
    unix_to_dos_time(0, &date, &time);  // 1970: before DOS time
    // Times too early for the format clamp to its first day, 1980-01-01.
    EXPECT_EQ(date, (0 << 9) | (1 << 5) | 1);
    unix_to_dos_time(t + 1, &date, &time);  // odd seconds round down
    EXPECT_EQ(time, (12 << 11) | 5);
}

}  // namespace
}  // namespace pc
