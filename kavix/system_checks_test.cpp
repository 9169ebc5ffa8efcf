// The system-area steps on floppy images with a table, and the fields their
// pages show.
#include "kavix/system_checks.h"

#include <string>
#include <vector>

#include "kavix/kavix_test_support.h"
#include "kavix/pending.h"
#include "platform/bios/mouse.h"
#include "platform/dos/dos.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

using namespace pc::literals;

constexpr uint16_t kBiosLeft = 0x4B00, kBiosRight = 0x4D00;

TEST(SystemChecks, PartitionEntryLine) {
    std::vector<uint8_t> e(16, 0);
    e[0] = 0x80;                  // boot indicator
    e[1] = 1;                     // start head
    e[2] = 0x01, e[3] = 0x00;     // sector 1, cylinder 0
    e[4] = 0x06;                  // type
    e[5] = 15;                    // end head
    e[6] = 63 | 0x40, e[7] = 99;  // sector 63, cylinder 256 + 99
    e[8] = 63;
    e[12] = 0x81, e[13] = 0x89, e[14] = 0x01;  // 100737
    char line[96];
    format_partition_entry(e.data(), line, sizeof line);
    EXPECT_EQ(pc::cp866_to_utf8(line), "│  6h│ 80h│   1    0    1 │  15  355   63 │        63 │    100737 │");
    EXPECT_EQ(cylinder_of(0x6341), 355);
    EXPECT_EQ(cylinder_of(0xFFC0), 1023);
}

TEST(SystemChecks, BootFieldsWithAndWithoutTheExtendedRecord) {
    std::vector<uint8_t> s(512, 0);
    std::memcpy(s.data() + 3, "MSDOS5.0", 8);
    s[11] = 0x00, s[12] = 0x02;  // 512
    s[16] = 2;
    s[21] = 0xF8;
    s[28] = 0x3F, s[29] = 0x00, s[30] = 0x01, s[31] = 0x00;  // hidden 1003Fh
    s[36] = 0x80;
    s[38] = 0x29;
    s[39] = 0x44, s[40] = 0x33, s[41] = 0x22, s[42] = 0x11;
    std::memcpy(s.data() + 43, "LABEL      FAT16   ", 19);
    BootFields f;
    unpack_boot_fields(s.data(), &f);
    EXPECT_STREQ(f.oem, "MSDOS5.0");
    EXPECT_EQ(f.bytes_per_sector, 512);
    EXPECT_EQ(f.fats, 2);
    EXPECT_EQ(f.media, 0xF8);
    EXPECT_EQ(f.hidden_sectors, 0x1003Fu);
    EXPECT_EQ(f.drive_number, 0x80);
    EXPECT_EQ(f.serial_number, 0x11223344u);
    EXPECT_STREQ(f.volume_label, "LABEL      ");
    EXPECT_STREQ(f.file_system, "FAT16   ");

    s[38] = 0;  // no extended record: the hidden count is a word, the rest empty
    unpack_boot_fields(s.data(), &f);
    EXPECT_EQ(f.hidden_sectors, 0x3Fu);
    EXPECT_EQ(f.drive_number, 0);
    EXPECT_EQ(f.serial_number, 0u);
    EXPECT_STREQ(f.volume_label, "");
    EXPECT_STREQ(f.file_system, "");
}

TEST(SystemChecks, ClusterList) {
    const uint16_t list[] = {100, 200, 300};
    EXPECT_EQ(is_in_cluster_list(list, 3, 200), 1);
    EXPECT_EQ(is_in_cluster_list(list, 2, 300), 0);  // only the first count numbers
    EXPECT_EQ(is_in_cluster_list(list, 0, 100), 0);
}

class StartUpChecks : public KavixDiskTest {};

TEST_F(StartUpChecks, MemoryAlarmRemembersTheNewSizeOnlyWhenAsked) {
    start({});
    struct Case {
        uint16_t now;
        bool right_button;
        std::vector<uint16_t> keys;
        uint16_t remembered;
    } cases[] = {
        {639, true, {kBiosEnter}, 640},              // the right button leaves the choice where it was
        {639, false, {kBiosEnter}, 640},             // shrunk: "  Продолжить так  " is chosen
        {639, false, {kBiosLeft, kBiosEnter}, 639},  // " Запомнить новое "
        {641, false, {kBiosEnter}, 641},             // grown: " Запомнить новое " is chosen
        {641, true, {kBiosRight, kBiosEnter}, 640},
    };
    for (const Case& c : cases) {
        settings.memory_kb = 640;
        pc::poke(pc::bda::kSeg, pc::bda::kMemoryKb, c.now);
        if (c.right_button) pc::mouse::click(1);
        for (uint16_t k : c.keys) pc::keyboard::push(k);
        EXPECT_EQ(check_dos_memory_size(), 0);
        EXPECT_EQ(settings.memory_kb, c.remembered) << c.now << (c.right_button ? " after the right button" : "");
    }
}

class SystemSteps : public KavixDiskTest {
protected:
    void SetUp() override {
        KavixDiskTest::SetUp();
        fd = make_test_floppy();
    }
    // Builds the table, then opens it as a check does.
    void build(char letter = 'A') {
        start({{"DOSPC_FDD0", fd}});
        current_record = &settings.floppy;
        build_table(letter);
        free_table_arrays(&new_table);
        reopen(letter);
    }
    void reopen(char letter = 'A') {
        if (handle >= 0) pc::_close(handle);
        handle = open_table_file(letter, &header);
        ASSERT_GE(handle, 0);
        close_disk(disk);
        disk = open_disk(letter);
        ASSERT_NE(disk, nullptr);
    }
    void TearDown() override {
        if (handle >= 0) pc::_close(handle);
        close_disk(disk);
        free_new_bad_clusters();
        KavixDiskTest::TearDown();
    }
    std::string fd;
    TableHeader header;
    int handle = -1;
    DiskContext* disk = nullptr;
};

TEST_F(SystemSteps, NewBadClustersOnly) {
    set_fat12(fd, 100, 0xFF7);
    build();
    EXPECT_EQ(header.bad_count, 1);
    EXPECT_EQ(check_bad_clusters(disk, &header, handle), 0);  // 100 was bad already
    set_fat12(fd, 200, 0xFF7);
    reopen();
    ASSERT_EQ(check_bad_clusters(disk, &header, handle), 1);
    EXPECT_EQ(new_bad_clusters[0], 200);
    set_fat12(fd, 100, 0x000);  // no longer bad: not reported
    reopen();
    EXPECT_EQ(check_bad_clusters(disk, &header, handle), 1);
}

TEST_F(SystemSteps, SectorStepsThatReadNothing) {
    build();
    EXPECT_EQ(check_master_boot(disk, &header, handle), kSectorNotChecked);  // a floppy has no copy
    EXPECT_EQ(check_boot_sector(disk, &header, handle), kSectorUnchanged);
    header.disk_flags = kDiskBootUnchecked;
    EXPECT_EQ(check_boot_sector(disk, &header, handle), kSectorNotChecked);
    // The signature alone is not a change.
    patch(fd, 510, {0x00, 0x00});
    header.disk_flags = 0;
    reopen();
    EXPECT_EQ(check_boot_sector(disk, &header, handle), kSectorUnchanged);
}

TEST_F(SystemSteps, ChangedBootSectorIsSavedAndRestored) {
    build();
    const std::vector<uint8_t> original = sectors(fd, 0);
    patch(fd, 39, {0x44, 0x33, 0x22, 0x11});  // the serial number
    const std::vector<uint8_t> changed = sectors(fd, 0);
    reopen();
    // " Восстановить ", "  Уверен  ", the offered path, "   Продолжить   ".
    for (uint16_t k : {kBiosLeft, kBiosEnter, kBiosRight, kBiosEnter, kBiosEnter, kBiosRight, kBiosEnter})
        pc::keyboard::push(k);
    EXPECT_EQ(check_boot_sector(disk, &header, handle), kSectorRestored);
    EXPECT_EQ(sectors(fd, 0), original);
    EXPECT_EQ(std::vector<uint8_t>(disk->boot, disk->boot + 512), original);  // a table written now holds it
    std::string saved;
    ASSERT_TRUE(dos_get("C:\\BOOT_A.SEC", &saved));
    EXPECT_EQ(saved, std::string(changed.begin(), changed.end()));
    EXPECT_EQ(pc::_chmod("C:\\BOOT_A.SEC", 0) & 0x27, 0x20);
    std::string out;
    EXPECT_EQ(fsck(fd, 0, &out), 0) << out;
}

TEST_F(SystemSteps, AlarmKeepsTheSectorUntilContinueOrAConfirmedRestore) {
    build();
    patch(fd, 100, {0xCC});  // the loader
    reopen();
    // Esc moves to " Продолжить " without closing; " Восстановить " then
    // " Сомневаюсь " keeps the alarm; Home and Enter continue.
    for (uint16_t k : {kBiosEsc, kBiosRight, kBiosEnter, kBiosEnter, uint16_t(0x4700), kBiosEnter})
        pc::keyboard::push(k);
    EXPECT_EQ(check_boot_sector(disk, &header, handle), kSectorChanged);
    EXPECT_EQ(sectors(fd, 0)[100], 0xCC);
    std::string saved;
    EXPECT_FALSE(dos_get("C:\\BOOT_A.SEC", &saved));
}

}  // namespace
}  // namespace kavix::test
