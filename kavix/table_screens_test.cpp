// The screens that change stored tables: the boot sector check per disk and
// the subtrees excluded from the checks.
#include <string>
#include <vector>

#include "kavix/checksum.h"
#include "kavix/kavix_test_support.h"
#include "platform/dos/dos.h"

namespace kavix::test {
namespace {

constexpr uint16_t kBiosSpace = 0x3920, kBiosDown = 0x5000, kBiosUp = 0x4800;

class TableScreens : public KavixDiskTest {
protected:
    void SetUp() override {
        KavixDiskTest::SetUp();
        hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM0"}}, {{6, 5, "LOG0"}});
        at = offsets;
        mkdir(hd0, "/A", at[0]);
        mkdir(hd0, "/A/B", at[0]);
        put(hd0, "/A/B/RUN.COM", host_file("run.com", hello_com()), at[0]);
        start({{"DOSPC_HDD0", hd0}});
        build_table('C');
        build_table('D');
        free_table_arrays(&new_table);
        // Screens read keys: a script that runs out ends the test at once.
        pc::host::set_current(pc::host::make_headless_host("wait:200000", ""));
    }
    static TableHeader header_of(char letter) {
        TableHeader h;
        const int handle = open_table_file(letter, &h);
        EXPECT_GE(handle, 0) << letter;
        if (handle >= 0) pc::_close(handle);
        return h;
    }
    static std::string table_bytes(char letter) {
        char p[96];
        std::string bytes;
        EXPECT_TRUE(dos_get(make_table_path(letter, p, sizeof p), &bytes));
        return bytes;
    }
    static void keys(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) pc::keyboard::push(w);
    }
    std::string hd0;
    std::vector<uint32_t> at;
};

TEST_F(TableScreens, BootSectorCheckSwitchedPerDisk) {
    keys({kBiosSpace, kBiosEsc});  // C: off
    select_boot_sectors();
    EXPECT_EQ(header_of('C').disk_flags, kDiskBootUnchecked);
    EXPECT_EQ(header_of('D').disk_flags, 0);
    keys({kBiosDown, kBiosSpace, kBiosUp, kBiosSpace, kBiosEsc});  // D: off, C: on again
    select_boot_sectors();
    EXPECT_EQ(header_of('C').disk_flags, 0);
    EXPECT_EQ(header_of('D').disk_flags, kDiskBootUnchecked);
    char p[96];
    EXPECT_EQ(pc::_chmod(make_table_path('D', p, sizeof p), 0) & 7, 3);
    std::string out;
    EXPECT_EQ(fsck(hd0, at[0], &out), 0) << out;
    EXPECT_EQ(fsck(hd0, at[1], &out), 0) << out;
}

TEST_F(TableScreens, SubtreeMarks) {
    TableHeader h;
    const int handle = open_table_file('C', &h);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(read_table_body('C', &h, handle, &old_table), 0);
    pc::_close(handle);
    ASSERT_EQ(old_table.dir_count, 2);  // A, and B in it
    Table& t = old_table;
    struct Step {
        uint16_t dir;
        uint8_t disk, a, b;         // disk flags and the two records' marks after the choice
        bool a_excluded, b_excluded;
    } steps[] = {
        {kRootIndex, kDiskUnmarkedExcluded, 0, 0, true, true},  // everything unmarked is excluded
        {1, kDiskUnmarkedExcluded, 0, kDirChecked, true, false},  // B shown excluded: marked checked
        {1, kDiskUnmarkedExcluded, 0, 0, true, true},            // B's own mark goes: excluded by A again
        {kRootIndex, 0, 0, 0, false, false},
        {0, 0, kDirExcluded, 0, true, true},                      // A shown checked: excluded with B
        {1, 0, kDirExcluded, kDirChecked, true, false},
        {0, 0, 0, kDirChecked, false, false},                     // A's own exclusion goes
        {1, 0, 0, 0, false, false},
    };
    disk_flags = 0;
    for (const Step& s : steps) {
        toggle_subtree_mark(&t, s.dir);
        EXPECT_EQ(disk_flags, s.disk);
        EXPECT_EQ(t.dirs[0].flags, s.a);
        EXPECT_EQ(t.dirs[1].flags, s.b);
        EXPECT_EQ(is_directory_excluded(&t, 0), s.a_excluded);
        EXPECT_EQ(is_directory_excluded(&t, 1), s.b_excluded);
    }

    // The marks are stored: the table is rewritten whole and reads back.
    toggle_subtree_mark(&t, 0);
    disk_flags = kDiskUnmarkedExcluded;
    h.disk_flags = disk_flags;
    ASSERT_EQ(rewrite_table_file('C', h, &t), 0);
    TableHeader again;
    const int reread = open_table_file('C', &again);
    ASSERT_GE(reread, 0);
    ASSERT_EQ(read_table_body('C', &again, reread, &new_table), 0);
    pc::_close(reread);
    EXPECT_EQ(again.disk_flags, kDiskUnmarkedExcluded);
    EXPECT_EQ(new_table.dirs[0].flags, kDirExcluded);
    EXPECT_EQ(new_table.files[0].checksum, 0xB982);
    std::string out;
    EXPECT_EQ(fsck(hd0, at[0], &out), 0) << out;
}

TEST_F(TableScreens, SubtreeScreenWithoutAChangeLeavesTheTable) {
    const std::string before = table_bytes('C');
    keys({kBiosEnter, kBiosDown, kBiosEsc, kBiosEsc});  // C:, a look at the tree, out
    edit_excluded_subtrees();
    EXPECT_TRUE(pc::keyboard::empty());
    EXPECT_EQ(table_bytes('C'), before);
}

}  // namespace
}  // namespace kavix::test
