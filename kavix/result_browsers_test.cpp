// Deleting a file from a result page, and the lines of the directory page.
#include "kavix/result_browsers.h"

#include "kavix/change_analysis.h"
#include "kavix/kavix_test_support.h"
#include "kavix/ui/keys.h"
#include "platform/bios/console.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

using namespace pc::literals;

// Tests of deleting a file from a result page and of one text line of the directory page. The
// deletion tests share a fixture that builds a floppy image, scans it as drive A and then checks
// the image with outside disk tools, so a result doesn't rest on the code under test alone. Keys
// are queued before each call, because the dialogs take them from the keyboard buffer while the
// call runs.
constexpr uint16_t kBiosLeft = 0x4B00, kBiosRight = 0x4D00;

TEST(ResultBrowsers, DirectoryPageLineOfAFile) {
    FileRecord f;
    std::memcpy(f.name, "NAME    EXT", 11);
    f.size = 1234;
    // DOS packs the year since 1980 above bit 9, the month above bit 5 and the day below; here 14,
    // 3 and 5.
    f.date = uint16_t(((1994 - 1980) << 9) | (3 << 5) | 5);
    f.time = uint16_t((12 << 11) | (7 << 5));
    char line[48];
    format_directory_file(f, line);
    EXPECT_EQ(pc::cp866_to_utf8(line), "NAME     EXT│     1234│ 5-03-94│ 12:07");
    // Year field 46 is 2026 and prints as 26.
    f.date = uint16_t(((2026 - 1980) << 9) | (12 << 5) | 31);  // two digits after 1999 as well
    format_directory_file(f, line);
    EXPECT_EQ(pc::cp866_to_utf8(line), "NAME     EXT│     1234│31-12-26│ 12:07");
}

class Deleting : public KavixDiskTest {
protected:
    void SetUp() override {
        KavixDiskTest::SetUp();
        fd = make_test_floppy();
        // The attribute is set on the image before the scan starts.
        ASSERT_EQ(sh("mattrib -i " + fd + " +r ::DOCS/NOTE.TXT"), 0);
        start({{"DOSPC_FDD0", fd}});
        current_record = &settings.floppy;
        disk = scan('A');
    }
    void TearDown() override {
        close_disk(disk);
        close_window(0, &main_window);
        free_text_lines(&main_window_store);
        KavixDiskTest::TearDown();
    }
    // delete_file takes a position in new_table.files, so the pointer found is turned into one. A
    // missing name fails the test and gives 0.
    uint16_t index_of(const char* name11) {
        const FileRecord* f = file_named(new_table, name11);
        EXPECT_NE(f, nullptr) << name11;
        return f ? uint16_t(f - new_table.files) : 0;
    }
    // The text of the message line (row 24 from column 16).
    static std::string message_line(int length) {
        // The low byte of a screen cell is the character, the high byte its colour.
        std::string s;
        for (int i = 0; i < length; ++i) s += char(cell_at(24, 16 + i) & 0xFF);
        return s;
    }
    bool on_disk(const std::string& dos) {
        return sh("mdir -i " + fd + " ::" + dos) == 0;
    }
    static void keys(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) pc::keyboard::push(w);
    }
    std::string fd;
    DiskContext* disk = nullptr;
};

TEST_F(Deleting, AFileIsDeletedOnce) {
    const uint16_t readme = index_of("README  TXT");
    // The erase button is the default, so one step right is needed to keep the file.
    keys({kBiosRight, kBiosEnter});  // "  Оставить  "
    EXPECT_EQ(delete_file(disk, readme), 3);
    EXPECT_TRUE(on_disk("README.TXT"));
    keys({kBiosEnter});  // "  Стереть  "
    EXPECT_EQ(delete_file(disk, readme), 0);
    EXPECT_FALSE(on_disk("README.TXT"));
    EXPECT_TRUE(new_table.file_cells[readme].flags & kFileErased);
    keys({kBiosEsc, kBiosEsc});  // the siren cut short, then the box
    EXPECT_EQ(delete_file(disk, readme), 2);
    // Del again on the page says the file is gone already; other keys do nothing.
    ASSERT_EQ(save_dos_screen(), 0);
    show_message("", nullptr);
    keys({kBiosEsc, kBiosEsc});
    EXPECT_EQ(on_file_key(kKeyDel, disk, readme), 2);
    EXPECT_FALSE(pc::kbhit());  // the box took its keys
    EXPECT_EQ(message_line(22), "Файл был стерт ранее !"_cp);
    EXPECT_EQ(on_file_key(kKeyF3, disk, readme), 2);
    std::string out;
    // The file system must still be consistent after the deletion.
    EXPECT_EQ(fsck(fd, 0, &out), 0) << out;
}

TEST_F(Deleting, AReadOnlyFileIsKeptUnlessConfirmedTwice) {
    const uint16_t note = index_of("NOTE    TXT");
    keys({kBiosEnter, kBiosEnter});  // the warning's default keeps it
    EXPECT_EQ(delete_file(disk, note), 1);
    EXPECT_TRUE(on_disk("DOCS/NOTE.TXT"));
    // Function 0 reads the attributes; bit 0 is read-only and must survive a refusal.
    EXPECT_EQ(pc::_chmod("A:\\DOCS\\NOTE.TXT", 0) & 1, 1);
    keys({kBiosEnter, kBiosLeft, kBiosEnter});
    EXPECT_EQ(delete_file(disk, note), 0);
    EXPECT_FALSE(on_disk("DOCS/NOTE.TXT"));
}

TEST_F(Deleting, AFileThatIsGoneIsReported) {
    const uint16_t run = index_of("RUN     BAT");
    // Removed behind the program's back, the file is still listed in new_table.
    ASSERT_EQ(sh("mdel -i " + fd + " ::DOCS/OLD/RUN.BAT"), 0);
    keys({kBiosEnter, kBiosEsc, kBiosEsc});
    EXPECT_EQ(delete_file(disk, run), -1);
    EXPECT_FALSE(new_table.file_cells[run].flags & kFileErased);
}

}  // namespace
}  // namespace kavix::test
