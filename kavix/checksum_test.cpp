// The 16-bit checksum, the entry-point block of the fast checksum and the
// checksum words of files read by clusters from a floppy image.
#include "kavix/checksum.h"

#include <string>
#include <vector>

#include "kavix/kavix_test_support.h"

namespace kavix::test {
namespace {

TEST(Checksum16, WorkedValues) {
    struct Case {
        std::string bytes;
        uint16_t sum;
    } cases[] = {
        {"", 0x0000},
        {"a", 0x0000},                        // one byte: no words, no sum
        {"ab", 0xC4C0},
        {"abc", 0xC523},                      // the odd last byte counts
        {"abcd", 0x8D8B},
        {std::string(4, '\xFF'), 0xFFF7},
        {std::string(32, '\0'), 0x0110},
        {std::string(512, '\0'), 0x0101},     // the carry of the first addition goes back in
        {"HELLO", 0x237D},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checksum16(c.bytes.data(), uint16_t(c.bytes.size())), c.sum) << c.bytes.size() << " bytes";
}

std::vector<uint8_t> exe_head(uint16_t paragraphs, uint16_t ip, uint16_t cs) {
    std::vector<uint8_t> h(32, 0);
    h[0] = 'M', h[1] = 'Z';
    h[8] = uint8_t(paragraphs), h[9] = uint8_t(paragraphs >> 8);
    h[0x14] = uint8_t(ip), h[0x15] = uint8_t(ip >> 8);
    h[0x16] = uint8_t(cs), h[0x17] = uint8_t(cs >> 8);
    return h;
}

std::vector<uint8_t> com_head(uint16_t jump) {
    std::vector<uint8_t> h(32, 0x90);
    h[0] = 0xE9, h[1] = uint8_t(jump), h[2] = uint8_t(jump >> 8);
    return h;
}

TEST(Checksum16, EntryPointBlockOfTheFastChecksum) {
    struct Case {
        const char* what;
        std::vector<uint8_t> head;
        uint32_t size, offset;
    } cases[] = {
        {"COM: the block would pass the end, the last 32 bytes", com_head(90), 100, 68},
        {"COM: the block at the jump target", com_head(10), 200, 13},
        {"COM: a jump past the end", com_head(300), 200, 0},
        {"EXE: header of 2 paragraphs, IP 10h", exe_head(2, 0x10, 0), 200, 48},
        {"EXE: entry far beyond the end", exe_head(2, 0, 0x100), 200, 0},
        {"EXE: entry 2 bytes past the end", exe_head(2, 170, 0), 200, 168},
        {"no block in a file of 32 bytes", com_head(0), 32, 0},
        {"neither EXE nor a jump", std::vector<uint8_t>(32, 0x90), 500, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(find_entry_point_offset(c.head.data(), c.size), c.offset) << c.what;
    EXPECT_EQ(exe_entry_offset(0xFFFF, 0x0020, 0), 0x10u);  // CS x 16 + IP wraps at 1 MB
    EXPECT_EQ(exe_entry_offset(0x1000, 0x0004, 0x20), 0x10204u);
}

class FileChecksums : public KavixDiskTest {
protected:
    void SetUp() override {
        KavixDiskTest::SetUp();
        image = make_test_floppy();
        put(image, "EMPTY.TXT", host_file("empty", ""));
        put(image, "ONE.TXT", host_file("one", "x"));
        put(image, "TWO.TXT", host_file("two", std::string(1024, '\0')));
        std::vector<uint8_t> exe(200, 0);
        std::vector<uint8_t> head = exe_head(2, 0x10, 0);
        std::copy(head.begin(), head.end(), exe.begin());
        put(image, "PROG.EXE", host_file("prog.exe", exe));
        std::vector<uint8_t> far_exe = exe;
        far_exe[0x17] = 0x01;  // CS 100h: the entry lies 4 KB past the end
        put(image, "FAR.EXE", host_file("far.exe", far_exe));
        start({{"DOSPC_FDD0", image}});
    }
    std::string image;
};

TEST_F(FileChecksums, FullChecksumsByCluster) {
    current_record = &settings.floppy;  // all files, full checksums
    DiskContext* disk = scan('A');
    ASSERT_NE(disk, nullptr);
    ASSERT_EQ(compute_file_checksums(disk), 0);
    struct Case {
        const char* name;
        uint16_t word;
    } cases[] = {
        {"README  TXT", 0xC521},  // C523h with the type 1 in its low bits
        {"HELLO   COM", 0x1125},
        {"NOTE    TXT", 0x020D},  // 0101h + 0101h + 000Ch: each cluster summed on its own
        {"RUN     BAT", 0x237D},
        {"EMPTY   TXT", 0x0000},  // never read, type 0
        {"ONE     TXT", 0x0001},  // one byte sums to 0
        {"TWO     TXT", 0x0201},  // two whole clusters: the chain ends inside the loop
    };
    for (const Case& c : cases) {
        const FileRecord* f = file_named(new_table, c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->checksum, c.word) << c.name;
    }
    close_disk(disk);
}

TEST_F(FileChecksums, FastAndNoneByExtension) {
    SettingsRecord r = settings.floppy;
    r.count = 0;
    std::snprintf(r.extensions[r.count], 4, "COM"), r.types[r.count++] = kChecksumFast;
    std::snprintf(r.extensions[r.count], 4, "EXE"), r.types[r.count++] = kChecksumFast;
    std::snprintf(r.extensions[r.count], 4, "TXT"), r.types[r.count++] = kChecksumNone;
    r.other_type = kChecksumFull;
    current_record = &r;
    DiskContext* disk = scan('A');
    ASSERT_NE(disk, nullptr);
    ASSERT_EQ(compute_file_checksums(disk), 0);
    EXPECT_EQ(file_named(new_table, "HELLO   COM")->checksum, 0xB982);  // head A6AAh + block at 68 12D8h
    EXPECT_EQ(file_named(new_table, "PROG    EXE")->checksum, 0xB6DE);  // head B5CEh + block at 48 0110h
    const std::vector<uint8_t> far_head = exe_head(2, 0x10, 0x100);
    EXPECT_EQ(file_named(new_table, "FAR     EXE")->checksum, (checksum16(far_head.data(), 32) & 0xFFFC) | 2);
    EXPECT_EQ(file_named(new_table, "README  TXT")->checksum, 0x0003);  // type none: nothing read
    EXPECT_EQ(file_named(new_table, "RUN     BAT")->checksum, 0x237D);  // not listed: other files, full

    // A file whose clusters cannot be read gets the checksum 0 and result 5.
    FileRecord lost = *file_named(new_table, "RUN     BAT");
    lost.cluster = 4000;  // past the 2847 clusters of the floppy
    uint16_t sum = 1;
    uint8_t type = 0;
    EXPECT_EQ(checksum_one_file(disk, &lost, &sum, &type, nullptr), 5);
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(type, kChecksumFull);
    close_disk(disk);
}

TEST_F(FileChecksums, NothingToComputeLeavesTheWordsZero) {
    SettingsRecord r = settings.common;  // by the list; every listed type made "none"
    for (int i = 0; i < r.count; ++i) r.types[i] = kChecksumNone;
    std::snprintf(r.extensions[r.count], 4, "TXT"), r.types[r.count++] = kChecksumNone;
    current_record = &r;
    DiskContext* disk = scan('A');
    ASSERT_NE(disk, nullptr);
    ASSERT_GT(new_table.file_count, 0);
    ASSERT_EQ(compute_file_checksums(disk), 0);
    for (uint16_t i = 0; i < new_table.file_count; ++i) EXPECT_EQ(new_table.files[i].checksum, 0) << i;
    close_disk(disk);
}

}  // namespace
}  // namespace kavix::test
