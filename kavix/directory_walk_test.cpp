// The directory walk (its order, what it records and what it refuses), the
// sort by start cluster and the directory tree.
#include "kavix/directory_walk.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kavix/kavix_test_support.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

using namespace pc::literals;

// Tests the directory code first on hand-built 32-byte entries and records, then on whole floppy
// images. The entry tests feed classification, name formatting and the table's add functions, and
// the sort test fills file records directly. The Walk tests build an image with helper commands,
// start the emulated machine with it, and let walk() open the disk, allocate new_table and run the
// real walk. Nearly everything is checked through the global new_table, so each test has to
// allocate its arrays before using them. Some tests then damage the FAT or directory entries of an
// image and expect a read error.
std::vector<uint8_t> entry(const char* name11, uint8_t attr, uint16_t cluster = 0, uint32_t size = 0) {
    std::vector<uint8_t> e(32, 0);
    std::copy(name11, name11 + 11, e.begin());
    e[11] = attr;
    e[26] = uint8_t(cluster), e[27] = uint8_t(cluster >> 8);
    for (int i = 0; i < 4; ++i) e[size_t(28 + i)] = uint8_t(size >> (8 * i));
    return e;
}

TEST(DirectoryEntries, Classes) {
    struct Case {
        std::vector<uint8_t> e;
        int kind;
    } cases[] = {
        {std::vector<uint8_t>(32, 0), kEntryEnd},
        {entry(".          ", 0x10), kEntrySkipped},
        {entry("..         ", 0x10), kEntrySkipped},
        {entry("\xE5OLD    TXT", 0x20), kEntrySkipped},
        {entry("FLOPPY     ", 0x08), kEntrySkipped},    // volume label
        {entry("Ax\0y\0z\0\0\0\0\0", 0x0F), kEntrySkipped},  // a piece of a long name
        {entry("DOCS       ", 0x10), kEntryDirectory},
        {entry("HIDDEN     ", 0x12), kEntryDirectory},  // a hidden directory is a directory
        {entry("FILE    TXT", 0x20), kEntryFile},
        {entry("SYSTEM  SYS", 0x07), kEntryFile},
    };
    // The 11 name bytes are printed on failure to show which case it was.
    for (const Case& c : cases) EXPECT_EQ(classify_dir_entry(c.e.data()), c.kind) << std::string(c.e.begin(), c.e.begin() + 11);
    char out[13];
    EXPECT_STREQ(format_entry_name("README  TXT", out), "README.TXT");
    EXPECT_STREQ(format_entry_name("README  TXT", out, true), "Readme.txt");
    EXPECT_STREQ(format_entry_name("DOCS       ", out), "DOCS");
    // Blanks are dropped wherever they stand in either part, not only up to the first one.
    EXPECT_STREQ(format_entry_name("A       B  ", out), "A.B");
}

TEST(DirectoryEntries, WhatGoesIntoTheTable) {
    pc::boot_for_test();
    reset_program_state();
    // Room for 2 directories and 4 files, small enough to reach both limits below.
    ASSERT_EQ(alloc_table_arrays(&new_table, 2, 4), 0);
    const char* table = "Kavix═C═.░░░"_cp;
    // The program's own files, the disk's table under another name, and
    // (by the list) a file whose extension is not listed stay out.
    copy_text(settings.table_name, sizeof settings.table_name, "Kavix═░═.TAB"_cp);
    char renamed[13];
    make_table_name('C', renamed);
    // Leaving a file out is no error: these calls return 0 as well, so only file_count shows that
    // nothing was added.
    EXPECT_EQ(add_file_record(kRootIndex, table, entry("KAVIX═░═░░░"_cp, 0x23).data(), &new_table), 0);
    EXPECT_EQ(add_file_record(kRootIndex, table, entry("K-AVIX-░░░░"_cp, 0x23).data(), &new_table), 0);
    EXPECT_EQ(add_file_record(kRootIndex, renamed, entry("KAVIX═C═TAB"_cp, 0x23).data(), &new_table), 0);
    EXPECT_EQ(add_file_record(kRootIndex, table, entry("NOTES   TXT", 0x20).data(), &new_table), 0);
    EXPECT_EQ(new_table.file_count, 0);
    // Start cluster and size must arrive in the record as they stand in the entry, while the
    // checksum starts at 0.
    EXPECT_EQ(add_file_record(kRootIndex, table, entry("RUN     COM", 0x20, 7, 300).data(), &new_table), 0);
    ASSERT_EQ(new_table.file_count, 1);
    EXPECT_EQ(new_table.files[0].cluster, 7);
    EXPECT_EQ(new_table.files[0].size, 300u);
    EXPECT_EQ(new_table.files[0].checksum, 0);
    // All files, up to the table's size: then 8; directories likewise 7.
    current_record = &settings.personal;
    // RUN.COM already holds one of the 4 places, so three more fit and the next one gives 8.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(add_file_record(0, table, entry("NOTES   TXT", 0x20).data(), &new_table), 0) << i;
    EXPECT_EQ(add_file_record(0, table, entry("MORE    TXT", 0x20).data(), &new_table), 8);
    EXPECT_EQ(add_directory_record(kRootIndex, entry("A          ", 0x10).data(), &new_table), 0);
    EXPECT_EQ(add_directory_record(kRootIndex, entry("B          ", 0x10).data(), &new_table), 0);
    EXPECT_EQ(add_directory_record(kRootIndex, entry("C          ", 0x10).data(), &new_table), 7);
    // The limit of a disk: 2891 directories fit.
    ASSERT_EQ(alloc_table_arrays(&new_table, kMaxDirectories, 0), 0);
    // The capacity alone decides here: the same name is added again and again, and duplicates are
    // accepted.
    for (int i = 0; i < kMaxDirectories; ++i)
        ASSERT_EQ(add_directory_record(kRootIndex, entry("D          ", 0x10).data(), &new_table), 0);
    EXPECT_EQ(add_directory_record(kRootIndex, entry("D          ", 0x10).data(), &new_table), 7);
    free_table_arrays(&new_table);
}

TEST(SortByCluster, AscendingInPlace) {
    pc::boot_for_test();
    reset_program_state();
    // A fixed seed gives the same 500 numbers on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // No record, a single one, duplicates together with both ends of the 16-bit range, and 32768
    // beside 32767, which differ in every bit.
    std::vector<std::vector<uint16_t>> cases = {
        {}, {9}, {5, 0, 65535, 3, 3, 1024, 0, 2}, {32768, 32767, 1, 0},
    };
    std::vector<uint16_t> many(500);
    for (uint16_t& c : many) c = uint16_t(random());
    cases.push_back(many);
    for (const auto& clusters : cases) {
        ASSERT_EQ(alloc_table_arrays(&new_table, 0, uint16_t(clusters.size())), 0);
        for (uint16_t c : clusters) {
            FileRecord& f = new_table.files[new_table.file_count++];
            f = FileRecord{};
            f.cluster = c;
            f.size = uint32_t(c) * 3;  // travels with its record
        }
        // The same guard as in the walk: with no records the last index would be -1.
        if (new_table.file_count > 1) sort_files_by_cluster(0, new_table.file_count - 1, 15);
        std::vector<uint16_t> want = clusters;
        std::sort(want.begin(), want.end());
        // Comparing the size as well shows that whole records were swapped and not just their
        // cluster numbers.
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(new_table.files[i].cluster, want[i]) << i;
            EXPECT_EQ(new_table.files[i].size, uint32_t(want[i]) * 3) << i;
        }
        free_table_arrays(&new_table);
    }
}

// Gives each test a fresh floppy image. The order is to fill the image, call boot_floppy, then
// walk; the records stay in new_table for the checks.
class Walk : public KavixDiskTest {
protected:
    void SetUp() override {
        KavixDiskTest::SetUp();
        image = make_floppy("a.img");
    }
    std::string image;
    void boot_floppy() {
        start({{"DOSPC_FDD0", image}});
        current_record = &settings.floppy;  // every file
    }
    // The disk is opened anew on each call because an open disk keeps its FAT in memory and would
    // not see a later change to the image.
    int16_t walk() {
        DiskContext* disk = open_disk('A');
        // An ASSERT macro needs a function that returns void, so the null case is handled by hand
        // with -1, which is not a result of the walk.
        EXPECT_NE(disk, nullptr);
        if (!disk) return -1;
        EXPECT_EQ(alloc_table_arrays(&new_table, kMaxDirectories, kMaxFiles), 0);
        const int16_t result = walk_directory_tree(disk);
        close_disk(disk);
        return result;
    }
};

TEST_F(Walk, SubdirectoriesAreReadInDiskOrderNotTreeOrder) {
    mkdir(image, "/A");
    mkdir(image, "/B");
    put(image, "BIG", host_file("big", std::string(20000, 'x')));
    for (const char* d : {"/B/C", "/A/D", "/B/C/E", "/A/D/F"}) mkdir(image, d);  // C lies before D
    put(image, "/A/D/F/DEEP.TXT", host_file("deep", "deep"));
    put(image, "EMPTY.TXT", host_file("empty", ""));
    // The expected order below rests on where the clusters were allocated, so this is made sure of
    // first.
    ASSERT_LT(first_cluster(image, "/B/C"), first_cluster(image, "/A/D"));
    boot_floppy();
    ASSERT_EQ(walk(), 0);
    // D is found first (A is read before B), but C lies nearer and is read
    // first, so its child E is found before F.
    const char* names[] = {"A", "B", "D", "C", "E", "F"};
    // Parents are record indexes: D has parent 0, which is A, and E has parent 3, which is C.
    const uint16_t parents[] = {kRootIndex, kRootIndex, 0, 1, 3, 2};
    const uint8_t subdirs[] = {1, 1, 1, 1, 0, 0};
    ASSERT_EQ(new_table.dir_count, 6);
    for (int i = 0; i < 6; ++i) {
        char name[13];
        EXPECT_STREQ(format_entry_name(new_table.dirs[i].name, name), names[i]);
        EXPECT_EQ(new_table.dirs[i].parent, parents[i]) << names[i];
        EXPECT_EQ(new_table.dirs[i].subdirs, subdirs[i]) << names[i];
        EXPECT_TRUE(new_table.dir_flags[i] & kDirRead) << names[i];
    }
    EXPECT_EQ(new_table.root_dirs, 2);
    // Files by start cluster; the empty one first.
    ASSERT_EQ(new_table.file_count, 3);
    // Record names are compared as their 11 raw bytes, blanks included.
    EXPECT_EQ(std::string(new_table.files[0].name, 11), "EMPTY   TXT");
    EXPECT_EQ(std::string(new_table.files[1].name, 11), "BIG        ");
    EXPECT_EQ(std::string(new_table.files[2].name, 11), "DEEP    TXT");
    // Record 5 is F, the directory that holds the file.
    EXPECT_EQ(new_table.files[2].dir, 5);

    // The tree, with D's subtree excluded.
    new_table.dirs[2].flags = kDirExcluded;
    static const ColourPair bright = {{0x7F, 0x0F}};
    LineStore store;
    // Fewer than the 7 lines needed, so drawing has to enlarge the store.
    store.capacity = 4;
    ASSERT_EQ(alloc_text_lines(&store), 0);
    Window list;
    init_window_record(&list);
    list.left = 10;
    list.frame = kSingleFrame;
    list.store = &store;
    uint16_t line_dirs[7];
    ASSERT_EQ(draw_directory_tree(&new_table, &list, "ROOT", &bright, line_dirs), 7);
    const char* lines[] = {"ROOT",
                           "├──A"_cp,
                           "│  └──D"_cp,
                           "│     └──F"_cp,
                           "└──B"_cp,
                           "   └──C"_cp,
                           "      └──E"_cp};
    // Lines go depth first while records are in the order found, so record 2 (D) stands above
    // record 1 (B).
    const uint16_t dirs[] = {kRootIndex, 0, 2, 5, 1, 3, 4};
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(line_text(&store, i), lines[i]) << i;
        EXPECT_EQ(line_dirs[i], dirs[i]) << i;
        const bool excluded = i == 2 || i == 3;
        EXPECT_EQ(line_colours(&store, i) != nullptr, excluded) << i;
        if (excluded) {
            EXPECT_EQ(line_colours(&store, i)[0], 0x7F) << i;
        }
    }
    EXPECT_EQ(list.width, 10 + 1 + 2);  // the longest line, one more, and the frame
    free_text_lines(&store);
}

TEST_F(Walk, LongNamesLabelsAndDeletedEntriesLeaveNoRecords) {
    // A long name is stored as extra entries in front of the short one; only the short one may
    // become a record.
    put(image, "/longfilename.text", host_file("long", "long"));
    put(image, "GONE.TXT", host_file("gone", "gone"));
    ASSERT_EQ(sh("mdel -i " + image + " ::GONE.TXT"), 0);
    mkdir(image, "/HID");
    // The hidden attribute must not keep a directory out of the table.
    ASSERT_EQ(sh("mattrib -i " + image + " +h ::/HID"), 0);
    boot_floppy();
    ASSERT_EQ(walk(), 0);
    ASSERT_EQ(new_table.file_count, 1);
    EXPECT_EQ(std::string(new_table.files[0].name, 11), "LONGFI~1TEX");
    ASSERT_EQ(new_table.dir_count, 1);
    EXPECT_EQ(std::string(new_table.dirs[0].name, 11), "HID        ");
}

TEST_F(Walk, BrokenAndLoopingChainsAreReadErrors) {
    // A directory of two clusters: 30 files fill both, so no end mark is left
    // once they are deleted.
    mkdir(image, "/DIR");
    // With the two dot entries these make 32 entries, 16 in each cluster of 512 bytes.
    for (int i = 0; i < 30; ++i) put(image, "/DIR/F" + std::to_string(i), host_file("f", ""));
    boot_floppy();
    // The undamaged directory is walked first, which shows that its second cluster is reached
    // through the chain.
    ASSERT_EQ(walk(), 0);
    EXPECT_EQ(new_table.file_count, 30);
    const uint16_t first = first_cluster(image, "/DIR");
    std::string fat_text;
    sh("mshowfat -i " + image + " ::/DIR", &fat_text);
    // The range sign proves that the second cluster is first + 1, which the change to the FAT
    // below relies on.
    ASSERT_NE(fat_text.find('-'), std::string::npos) << fat_text;  // two clusters in a row
    // The chain loops through entries that are all deleted.
    for (int i = 0; i < 30; ++i) ASSERT_EQ(sh("mdel -i " + image + " ::/DIR/F" + std::to_string(i)), 0);
    // No entry is left to fill the table or end the directory, so only the map of walked clusters
    // can stop this loop.
    set_fat12(image, first + 1u, first);
    EXPECT_EQ(walk(), kWalkReadError);
    // The chain leads to a free entry.
    set_fat12(image, first, 0x000);
    EXPECT_EQ(walk(), kWalkReadError);
}

// A directory cluster met a second time is a read error at once, long
// before the records that a loop keeps adding would fill the table.
TEST_F(Walk, ADirectoryClusterVisitedTwiceIsAReadError) {
    struct Case {
        const char* what;
        // The function reads image when it is called, so it changes the floppy made in its own
        // round of the loop.
        std::function<void()> spoil;
    } cases[] = {
        {"a chain back to its start, its files all there",
         [&] { set_fat12(image, chain_of(image, "/DIR/SUB").back(), first_cluster(image, "/DIR/SUB")); }},
        {"a subdirectory entry at its parent", [&] { point_entry(image, "/DIR/SUB", "LOOP       ", "/DIR/SUB"); }},
        {"a subdirectory entry at the directory above its parent",
         [&] { point_entry(image, "/DIR/SUB", "LOOP       ", "/DIR"); }},
        {"a subdirectory entry at the root", [&] { point_entry(image, "/DIR/SUB", "LOOP       ", ""); }},
        {"two entries of one directory", [&] { point_entry(image, "/DIR", "OTHER      ", "/DIR/SUB"); }},
    };
    for (const Case& c : cases) {
        // Each case damages its floppy, so the next one needs a new image.
        image = make_floppy("a.img");
        mkdir(image, "/DIR");
        mkdir(image, "/DIR/OTHER");
        mkdir(image, "/DIR/SUB");
        mkdir(image, "/DIR/SUB/LOOP");
        // SUB fills two clusters: no end mark stops a loop of its chain.
        for (int i = 0; i < 29; ++i) put(image, "/DIR/SUB/F" + std::to_string(i), host_file("f", "f"));
        // LOOP, the two dot entries and 29 files are 32 entries, which leaves no free one in the
        // two clusters.
        ASSERT_EQ(chain_of(image, "/DIR/SUB").size(), 2u);
        boot_floppy();
        // The walk must succeed before the damage, so that the error afterwards can only come from
        // it.
        ASSERT_EQ(walk(), 0) << c.what;
        ASSERT_EQ(new_table.dir_count, 4) << c.what;
        c.spoil();
        boot_floppy();
        EXPECT_EQ(walk(), kWalkReadError) << c.what;
        // SUB holds 29 files, so a loop that went on adding them would pass 100 within a few
        // rounds.
        EXPECT_LT(new_table.file_count, 100) << c.what;
    }
}

TEST_F(Walk, TooManyFilesOrDirectories) {
    image = make_test_floppy("t.img");
    boot_floppy();
    DiskContext* disk = open_disk('A');
    ASSERT_NE(disk, nullptr);
    ASSERT_EQ(alloc_table_arrays(&new_table, 2, 3), 0);  // room for 2 directories, 3 files
    EXPECT_EQ(walk_directory_tree(disk), 8);
    ASSERT_EQ(alloc_table_arrays(&new_table, 1, 10), 0);
    EXPECT_EQ(walk_directory_tree(disk), 7);
    // One open disk serves both walks, as the map of walked clusters is made anew for each walk.
    close_disk(disk);
}

}  // namespace
}  // namespace kavix::test
