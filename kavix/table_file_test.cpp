// The table file: written byte for byte as its layout says, read back,
// refused when outdated or damaged, replaced only once a new one is whole.
#include "kavix/table_file.h"

#include <string>
#include <vector>

#include "kavix/checksum.h"
#include "kavix/kavix_test_support.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

using namespace pc::literals;

// The casts to uint8_t matter where char is signed: a byte of 80h or more would otherwise be
// sign-extended and spoil the other half of the word.
uint16_t word(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }

class TableFile : public KavixDiskTest {
protected:
    static std::string dos_table_path(char letter) {
        char p[96];
        return make_table_path(letter, p, sizeof p);
    }
    static std::string read_table(char letter) {
        std::string bytes;
        EXPECT_TRUE(dos_get(dos_table_path(letter), &bytes));
        return bytes;
    }
    // A table is stored read-only and hidden, and DOS refuses to open a read-only file for
    // writing, so the attributes are cleared first. The ASSERT leaves only this helper; the
    // calling test goes on.
    static void write_table(char letter, const std::string& bytes) {
        const std::string p = dos_table_path(letter);
        pc::_chmod(p.c_str(), 1, 0);
        ASSERT_TRUE(dos_put(p, bytes));
    }
    // A part of the file, unscrambled.
    static std::vector<uint8_t> plain(char letter, const std::string& file, size_t at, size_t length) {
        // Scrambling is an XOR, so the same call undoes it. The running value starts afresh for
        // each part, so `at` must be the first byte of a part; a slice from the middle would come
        // out as noise.
        std::vector<uint8_t> b(file.begin() + long(at), file.begin() + long(at + length));
        scramble_table_data(letter, b.data(), uint32_t(b.size()));
        return b;
    }
};

TEST_F(TableFile, FloppyTableByteForByte) {
    const std::string image = make_test_floppy();
    start({{"DOSPC_FDD0", image}});
    // The header carries the record in force, and the comparison of bytes 33 to 593 below expects
    // this one.
    current_record = &settings.floppy;
    build_table('A', 0x1234);
    const std::string t = read_table('A');
    // The same sums give the offsets used below: the boot copy at 465 + 596 = 1061, directories at
    // 1061 + 512 = 1573, files at 1573 + 34 = 1607. ASSERT, because the slices taken later rely on
    // this length.
    ASSERT_EQ(t.size(), 465u + 596 + 512 + 2 * 17 + 4 * 25);  // 1707: no master boot copy, no bad clusters
    EXPECT_EQ(t.substr(462, 3), "\r\n\x1A");
    EXPECT_NE(t.substr(0, 465).find("Kavixlens v.6.01"), std::string::npos);
    EXPECT_EQ(word(t, 465), 8);  // the version is not scrambled
    // Of the DOS attribute bits read-only (1), hidden (2) and system (4), just the first two are
    // set.
    EXPECT_EQ(pc::_chmod(dos_table_path('A').c_str(), 0) & 7, 3);

    std::vector<uint8_t> h(t.begin() + 465, t.begin() + 1061);
    // Unscrambling starts at byte 2, where the running value began. Starting at 0 would garble the
    // plain version and put every later word one step out.
    scramble_table_data('A', h.data() + 2, 594);
    auto w = [&h](size_t at) { return uint16_t(h[at] | (h[at + 1] << 8)); };
    EXPECT_EQ(w(2), 2026);  // the machine's clock: 31 December 2026, 12:00
    EXPECT_EQ(h[4], 31);
    EXPECT_EQ(h[5], 12);
    EXPECT_EQ(h[7], 12);
    EXPECT_EQ(w(10), 0);    // a floppy keeps no master boot sector
    EXPECT_EQ(w(12), 0);
    EXPECT_EQ(w(14), 512);
    const std::vector<uint8_t> boot = sectors(image, 0);
    EXPECT_EQ(w(16), checksum16(boot.data(), 512));
    EXPECT_EQ(w(18), 0);
    EXPECT_EQ(w(20), 0);
    EXPECT_EQ(w(22), 2);
    EXPECT_EQ(w(26), 4);
    EXPECT_EQ(w(30), 0x1234);  // the reserved word handed in
    EXPECT_EQ(h[32], 0);
    std::vector<uint8_t> record(kSettingsRecordSize);
    pack_settings_record(settings.floppy, record.data());
    // 33 + 561 = 594: the packed record fills the space right up to the header's checksum, so this
    // also pins the record's size.
    EXPECT_EQ(std::vector<uint8_t>(h.begin() + 33, h.begin() + 594), record);
    // The sum covers the plain bytes, the version included, and stops short of its own word.
    EXPECT_EQ(w(594), checksum16(h.data(), 594));

    EXPECT_EQ(plain('A', t, 1061, 512), boot);
    const std::vector<uint8_t> dirs = plain('A', t, 1573, 34);
    EXPECT_EQ(checksum16(dirs.data(), 34), w(24));
    // DOCS: one subdirectory, in the root, unmarked; OLD: in DOCS.
    std::vector<uint8_t> docs(dirs.begin(), dirs.begin() + 17), old(dirs.begin() + 17, dirs.end());
    EXPECT_EQ(std::string(docs.begin(), docs.begin() + 11), "DOCS       ");
    EXPECT_EQ(docs[11], 1);
    EXPECT_EQ(docs[12] | (docs[13] << 8), 0xFFFF);
    EXPECT_EQ(docs[16], 0);
    EXPECT_EQ(std::string(old.begin(), old.begin() + 11), "OLD        ");
    // OLD's parent is 0, the position of DOCS in the records and not the root, which is FFFFh. A
    // parent stands before its children.
    EXPECT_EQ(old[12] | (old[13] << 8), 0);
    const std::vector<uint8_t> files = plain('A', t, 1607, 100);
    EXPECT_EQ(checksum16(files.data(), 100), w(28));
    // dir is an index into the directory records: 0 is DOCS, 1 is OLD. The rows stand in the order
    // of the stored records.
    struct Want {
        const char* name;
        uint16_t dir, checksum;
        uint32_t size;
    } want[] = {
        {"HELLO   COM", 0xFFFF, 0x1125, 100},
        {"README  TXT", 0xFFFF, 0xC521, 3},
        {"NOTE    TXT", 0, 0x020D, 1030},
        {"RUN     BAT", 1, 0x237D, 5},
    };
    uint16_t last_cluster = 0;
    for (int i = 0; i < 4; ++i) {
        const uint8_t* f = files.data() + 25 * i;
        EXPECT_EQ(std::string(f, f + 11), want[i].name);
        EXPECT_EQ(f[11] | (f[12] << 8), want[i].dir) << i;
        EXPECT_EQ(f[13] | (f[14] << 8), want[i].checksum) << i;
        const uint16_t cluster = uint16_t(f[19] | (f[20] << 8));
        // Starting from 0, this also demands that the first file has a start cluster other than 0.
        EXPECT_GT(cluster, last_cluster) << i;  // in start-cluster order
        last_cluster = cluster;
        EXPECT_EQ(uint32_t(f[21] | (f[22] << 8) | (f[23] << 16) | (f[24] << 24)), want[i].size) << i;
    }
    std::string out;
    EXPECT_EQ(fsck(image, 0, &out), 0) << out;

    // A floppy's table brings its settings record along, but never the
    // programs kavix would start: those stay this machine's.
    {
        SettingsRecord planted = settings.floppy;
        copy_text(planted.viewers[0], sizeof planted.viewers[0], "evil.exe");
        TableHeader h;
        int handle = open_table_file('A', &h);
        ASSERT_GE(handle, 0);
        // Closed before the rewrite, which puts a new file in the place of the one this handle is
        // open on.
        pc::_close(handle);
        h.record = planted;
        // Without a table the directory records keep their marks; only the header changes.
        ASSERT_EQ(rewrite_table_file('A', h, nullptr), 0);
        handle = open_table_file('A', &h);
        ASSERT_GE(handle, 0);
        pc::_close(handle);
        // The header shows the record just as stored. The copy put in force differs: its types
        // come from the table, its viewers from this machine's settings.
        EXPECT_STREQ(h.record.viewers[0], "evil.exe");
        EXPECT_STREQ(floppy_table_record.viewers[0], "wpview.exe");
        EXPECT_EQ(floppy_table_record.types[0], settings.floppy.types[0]);
    }

    // Read back: the same records; a floppy's table brings its settings record.
    TableHeader header;
    const int handle = open_table_file('A', &header);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(header.file_count, 4);
    // Opening a floppy's table has a side effect: it moves current_record away from
    // settings.floppy.
    EXPECT_EQ(current_record, &floppy_table_record);
    // The body is read from where open_table_file left the handle, with the header it filled in.
    // The file is the one rewritten above, so success also shows that the rewrite kept the body
    // and its checksums intact.
    ASSERT_EQ(read_table_body('A', &header, handle, &old_table), 0);
    pc::_close(handle);
    ASSERT_EQ(old_table.file_count, 4);
    ASSERT_EQ(old_table.dir_count, 2);
    // This count is not stored in the header; it follows from the parent indexes. DOCS lies in the
    // root, OLD does not.
    EXPECT_EQ(old_table.root_dirs, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::string(old_table.files[i].name, 11), want[i].name);
        EXPECT_EQ(old_table.files[i].checksum, want[i].checksum);
        EXPECT_EQ(old_table.files[i].time, new_table.files[i].time);
        EXPECT_EQ(old_table.files[i].date, new_table.files[i].date);
    }
}

TEST_F(TableFile, OutdatedDamagedAndMissingTables) {
    const std::string image = make_test_floppy();
    start({{"DOSPC_FDD0", image}});
    current_record = &settings.floppy;
    TableHeader header;
    EXPECT_EQ(open_table_file('A', &header), -1);
    build_table('A');
    const std::string good = read_table('A');
    // open is the expected negative result, or 0 for any valid handle. body counts only when the
    // open succeeds.
    struct Case {
        const char* what;
        size_t at;
        uint8_t bits;  // XORed in (0: the file cut at `at`)
        int open;
        int16_t body;
    } cases[] = {
        {"version 7", 465, 0x0F, -2, 0},
        {"one bit of the header", 470, 0x01, -3, 0},
        {"one bit of the file records", 1650, 0x10, 0, 9},
        {"one bit of the directory records", 1580, 0x02, 0, 9},
        {"cut inside the header", 1000, 0, -1, 0},
        {"cut inside the file records", 1650, 0, 0, 5},
    };
    // A table sealed with a directory whose parent comes after it: the walk
    // never writes one, and following it could loop.
    {
        const int handle = open_table_file('A', &header);
        ASSERT_GE(handle, 0);
        ASSERT_EQ(read_table_body('A', &header, handle, &old_table), 0);
        pc::_close(handle);
        // DOCS now lies in OLD and OLD in DOCS. The rewrite seals this with fitting checksums, so
        // the 9 below must come from the check of the parent order.
        old_table.dirs[0].parent = 1;
        ASSERT_EQ(rewrite_table_file('A', header, &old_table), 0);
        const int forged = open_table_file('A', &header);
        ASSERT_GE(forged, 0);
        EXPECT_EQ(read_table_body('A', &header, forged, &old_table), 9);
        pc::_close(forged);
    }
    for (const Case& c : cases) {
        // Each case starts again from the good bytes, so no damage carries over, nor does the
        // forged table above.
        std::string bad = c.bits ? good : good.substr(0, c.at);
        if (c.bits) bad[c.at] = char(bad[c.at] ^ c.bits);
        write_table('A', bad);
        const int handle = open_table_file('A', &header);
        if (c.open < 0) {
            EXPECT_EQ(handle, c.open) << c.what;
            continue;
        }
        ASSERT_GE(handle, 0) << c.what;
        EXPECT_EQ(read_table_body('A', &header, handle, &old_table), c.body) << c.what;
        EXPECT_EQ(old_table.files, nullptr) << c.what;  // nothing half read is kept
        pc::_close(handle);
    }
}

TEST_F(TableFile, HardDiskTableKeepsTheMasterBootSector) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM0"}}, {});
    const uint32_t part = offsets[0];
    put(hd0, "RUN.COM", host_file("run.com", hello_com()), part);
    start({{"DOSPC_HDD0", hd0}});
    build_table('C');
    const std::string t = read_table('C');
    EXPECT_EQ(dos_table_path('C'), "C:\\Kavix═C═.░░░"_cp);
    // 1061, two sectors of 512 and the file records: this disk has no directories and no bad
    // clusters. The file records begin at 1061 + 1024 = 2085.
    ASSERT_EQ(t.size(), 1061u + 512 + 512 + 25 * new_table.file_count);
    EXPECT_EQ(plain('C', t, 1061, 512), sectors(hd0, 0));
    EXPECT_EQ(plain('C', t, 1573, 512), sectors(hd0, part));
    // One record is an odd 25 bytes, so its last byte is left as stored. The checks below stay
    // within bytes 0 to 14.
    const std::vector<uint8_t> files = plain('C', t, 2085, 25);
    EXPECT_EQ(std::string(files.begin(), files.begin() + 11), "RUN     COM");
    EXPECT_EQ(files[13] | (files[14] << 8), 0xB982);  // the common record: COM files fast
    std::string out;
    EXPECT_EQ(fsck(hd0, part, &out), 0) << out;

    // The name's bytes (the letter among them) start the scrambler of C: and up.
    uint8_t a[2] = {0, 0}, c[2] = {0, 0};
    scramble_table_data('A', a, 2);
    scramble_table_data('C', c, 2);
    // Zero bytes XORed with the running value give the value itself. A: yields the bare constant,
    // C: the constant plus the byte sum of its name: 515 for Kavix, 410 for the two bars, 67 for
    // C, 46 for the dot, 528 for the shades, 1566 or 061Eh in all. The cast keeps the difference
    // right if the sum wraps.
    EXPECT_EQ(uint16_t((c[0] | (c[1] << 8)) - (a[0] | (a[1] << 8))), 0x061E);
    // Another table name: the old tables of C: and up are not found.
    copy_text(settings.table_name, sizeof settings.table_name, "Kavix═░═.TAB"_cp);
    TableHeader header;
    EXPECT_EQ(open_table_file('C', &header), -1);
}

TEST_F(TableFile, AFailedWriteKeepsTheOldTable) {
    const std::string image = make_test_floppy();
    start({{"DOSPC_FDD0", image}});
    current_record = &settings.floppy;
    build_table('A');
    const std::string before = read_table('A');
    // Fill the disk to its last cluster: the next table cannot be written.
    std::string listing;
    sh("mdir -i " + image + " ::", &listing);
    const size_t free_at = listing.rfind(" bytes free");
    ASSERT_NE(free_at, std::string::npos);
    size_t from = listing.rfind('\n', free_at) + 1;
    std::string figure;
    // The listing groups the digits with spaces, so only the digits are collected.
    for (size_t i = from; i < free_at; ++i)
        if (listing[i] >= '0' && listing[i] <= '9') figure += listing[i];
    // At most 512 bytes stay free, less than the banner and header alone need.
    put(image, "FILL.BIN", host_file("fill", std::string(std::stoul(figure) - 512, 'f')));
    start({{"DOSPC_FDD0", image}});
    current_record = &settings.floppy;
    // The scan and the write are separate calls here, so that the write's own result can be seen.
    DiskContext* disk = scan('A');
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(write_table_file(disk, &new_table, 0), 5);
    close_disk(disk);
    EXPECT_EQ(read_table('A'), before);
    // -a lists hidden files too; a leftover could otherwise go unnoticed.
    sh("mdir -a -i " + image + " ::", &listing);
    EXPECT_EQ(listing.find("~"), std::string::npos) << listing;  // no half-written table left
    std::string out;
    EXPECT_EQ(fsck(image, 0, &out), 0) << out;
}

TEST_F(TableFile, ReadsAtAnOffsetInPiecesOf32K) {
    start({});
    std::string bytes(70000, 0);
    // i * 7 alone would repeat every 256 bytes. With i / 256 added, bytes 32768 apart differ by
    // 128, so a piece read twice or skipped shows.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 256);
    ASSERT_TRUE(dos_put("C:\\BIG.DAT", bytes));
    const int handle = pc::_open("C:\\BIG.DAT", pc::DOS_RDONLY);
    ASSERT_GE(handle, 0);
    struct Case {
        uint32_t offset, length;
        bool whole;
    } cases[] = {
        {0, 70000, true},       // three pieces
        {5, 0x8000 + 3, true},  // a piece and a bit, from inside the file
        {69999, 1, true},
        {100, 69901, false},    // one byte past the end
    };
    for (const Case& c : cases) {
        std::string got(c.length, 0);
        EXPECT_EQ(read_all_at(handle, c.offset, got.data(), c.length), c.whole) << c.offset << " " << c.length;
        // After a failed read the buffer's contents are not specified, so they are not compared.
        if (c.whole) {
            EXPECT_EQ(got, bytes.substr(c.offset, c.length)) << c.offset;
        }
    }
    pc::_close(handle);
}

TEST(TableNames, WhereTablesLie) {
    reset_program_state();
    // Without kModePersonal a table lies in the root of its own disk; with it, beside the program,
    // whatever the program is called. The letter in the name keeps the disks apart, while A: keeps
    // the shade in its place.
    struct Case {
        const char* program;
        uint16_t flags;
        char letter;
        const char* path;
    } cases[] = {
        {"C:\\KAVIX.EXE", 0, 'A', "A:\\Kavix═░═.░░░"_cp},
        {"C:\\KAVIX.EXE", 0, 'D', "D:\\Kavix═D═.░░░"_cp},
        {"C:\\TOOLS\\KAVIX.EXE", kModePersonal, 'D', "C:\\TOOLS\\Kavix═D═.░░░"_cp},
        {"C:\\TOOLS\\kavix.exe", kModePersonal, 'E', "C:\\TOOLS\\Kavix═E═.░░░"_cp},
        {"C:\\BIN\\CHECK.EXE", kModePersonal, 'C', "C:\\BIN\\Kavix═C═.░░░"_cp},
    };
    for (const Case& c : cases) {
        copy_text(program_path, sizeof program_path, c.program);
        mode_flags = uint16_t(kModeAlways | c.flags);
        char p[96];
        EXPECT_STREQ(make_table_path(c.letter, p, sizeof p), c.path) << c.program;
    }
}

TEST(TableNames, ExcludedSubtrees) {
    reset_program_state();
    Table t;
    DirRecord dirs[6];
    // The tree is a chain 0, 1, 3, 4, 5, with 2 also under 1. The nearest mark upwards decides: 2
    // inherits the exclusion of 1, while 4 and 5 inherit "checked" from 3. Directory 0 finds no
    // mark and takes the root's answer, the disk flag.
    const uint16_t parents[] = {kRootIndex, 0, 1, 1, 3, 4};
    const uint8_t flags[] = {0, kDirExcluded, 0, kDirChecked, 0, 0};
    for (int i = 0; i < 6; ++i) dirs[i].parent = parents[i], dirs[i].flags = flags[i];
    // The table borrows an array on the stack, so it must not go to free_table_arrays.
    t.dirs = dirs;
    t.dir_count = 6;
    struct Case {
        uint8_t disk;
        bool root, d[6];
    } cases[] = {
        {0, false, {false, true, true, false, false, false}},
        {kDiskUnmarkedExcluded, true, {true, true, true, false, false, false}},
    };
    for (const Case& c : cases) {
        disk_flags = c.disk;
        EXPECT_EQ(is_directory_excluded(&t, kRootIndex), c.root);
        for (uint16_t i = 0; i < 6; ++i) EXPECT_EQ(is_directory_excluded(&t, i), c.d[i]) << int(c.disk) << " " << i;
    }
    // Parents that loop (a forged table) still give an answer.
    dirs[4].parent = 5;
    dirs[5].parent = 4;
    // With no mark on either, nothing ends the climb between 4 and 5, and the root is never
    // reached; the climb has to be bounded for the call to return.
    dirs[4].flags = dirs[5].flags = 0;
    disk_flags = 0;
    EXPECT_FALSE(is_directory_excluded(&t, 5));
}

}  // namespace
}  // namespace kavix::test
