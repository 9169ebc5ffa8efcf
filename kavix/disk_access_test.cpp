// The disk layer below DOS: the drive map, the tracer, BIOS and DOS sector
// access, and the guards against disk structures that cannot be right.
#include "kavix/disk_access.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kavix/kavix_test_support.h"
#include "platform/cpu.h"
#include "platform/dos/dos.h"

namespace kavix::test {
namespace {

using pc::disk::testing::Volume;

// Shared helpers for the tests below. Image building, sector access and start() come from the base
// fixture, so images are prepared first and the emulated PC is started on them afterwards.
class DiskAccess : public KavixDiskTest {
protected:
    // The volume label sits at offset 43 of a FAT12/16 boot sector: 11 characters, filled with
    // spaces and without a terminating zero, hence the explicit length.
    static std::string label_of(const DiskContext* disk) {
        return std::string(reinterpret_cast<const char*>(disk->boot + 43), 11);
    }
    // The label must have at most 11 characters; a longer one would wrap the unsigned subtraction
    // and ask for a huge string.
    static std::string padded(const std::string& label) { return label + std::string(11 - label.size(), ' '); }

};

// Letters go to the primary partitions of both disks first (C:, D:), then to the logical drives of
// the first disk (E:, F:), then to those of the second (G:).
TEST_F(DiskAccess, DriveMapOfTwoHardDisksWithPrimaryAndLogicalDrives) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM0"}}, {{1, 2, "LOGA"}, {6, 6, "LOGB"}});
    // Copied at once, because the next make_hard_disk call puts its own partition starts into
    // offsets. Index 0 is the primary partition here, the logical drives follow.
    const std::vector<uint32_t> at0 = offsets;
    std::string hd1 = make_hard_disk("hd1.img", {{1, 2, "PRIM1"}}, {{1, 2, "LOGC"}});
    const std::vector<uint32_t> at1 = offsets;
    start({{"DOSPC_HDD0", hd0}, {"DOSPC_HDD1", hd1}});
    struct Case {
        char letter;
        uint8_t unit, type;
        uint32_t lba;
        const char* label;
    } cases[] = {
        {'C', 0x80, 6, at0[0], "PRIM0"}, {'D', 0x81, 1, at1[0], "PRIM1"}, {'E', 0x80, 1, at0[1], "LOGA"},
        {'F', 0x80, 6, at0[2], "LOGB"},  {'G', 0x81, 1, at1[1], "LOGC"},
    };
    for (const Case& c : cases) {
        const DriveRecord& d = drive_records[c.letter - 'A'];
        EXPECT_EQ(d.access, kAccessBios) << c.letter;
        EXPECT_EQ(d.unit, c.unit) << c.letter;
        EXPECT_EQ(d.partition_type, c.type) << c.letter;
        EXPECT_EQ(d.lba, c.lba) << c.letter;
        DiskContext* disk = open_disk(c.letter);
        ASSERT_NE(disk, nullptr) << c.letter;
        EXPECT_EQ(disk->partition_start, c.lba) << c.letter;
        EXPECT_EQ(label_of(disk), padded(c.label)) << c.letter;
        // DOS gives the letter to the same volume.
        std::vector<uint8_t> by_dos(kMaxSectorSize);
        // The DOS routine can be called on a disk opened through the BIOS. Its buffer has the
        // largest sector size the layer accepts, though only the first 512 bytes are compared.
        ASSERT_EQ(read_boot_by_dos(disk, by_dos.data()), 0) << c.letter;
        EXPECT_TRUE(std::equal(disk->boot, disk->boot + 512, by_dos.begin())) << c.letter;
        close_disk(disk);
    }
    // H: is the first letter after the five volumes, so its record must still hold the default
    // access.
    EXPECT_EQ(drive_records['H' - 'A'].access, kAccessDos);
    EXPECT_EQ(drive_records['A' - 'A'].partition_type, 1);
    EXPECT_EQ(drive_records['B' - 'A'].unit, 1);
}

TEST_F(DiskAccess, DiskLayoutsWithoutAPrimaryPartition) {
    // The first disk has only an extended partition: nothing is read by the BIOS.
    std::string hd0 = make_hard_disk("hd0.img", {}, {{6, 5, "LOG0"}});
    start({{"DOSPC_HDD0", hd0}});
    // Without a primary partition on the first disk even the logical drive LOG0 gets no BIOS
    // record; all 26 letters stay with DOS.
    for (int i = 0; i < 26; ++i) EXPECT_EQ(drive_records[i].access, kAccessDos) << char('A' + i);
    DiskContext* disk = open_disk('C');  // DOS's C: is that logical drive
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(label_of(disk), padded("LOG0"));
    close_disk(disk);

    // A second disk with only logical drives: they follow those of the first.
    hd0 = make_hard_disk("hd0b.img", {{6, 5, "PRIM0"}}, {{1, 2, "LOG0"}});
    std::string hd1 = make_hard_disk("hd1.img", {}, {{1, 2, "LOG1"}});
    start({{"DOSPC_HDD0", hd0}, {"DOSPC_HDD1", hd1}});
    const char* labels[] = {"PRIM0", "LOG0", "LOG1"};
    for (int i = 0; i < 3; ++i) {
        const char letter = char('C' + i);
        EXPECT_EQ(drive_records[letter - 'A'].access, kAccessBios) << letter;
        // C: and D: lie on the first disk, E: on the second, although the second disk has no
        // primary partition to take D:.
        EXPECT_EQ(drive_records[letter - 'A'].unit, i < 2 ? 0x80 : 0x81) << letter;
        disk = open_disk(letter);
        ASSERT_NE(disk, nullptr) << letter;
        EXPECT_EQ(label_of(disk), padded(labels[i])) << letter;
        close_disk(disk);
    }
}

TEST_F(DiskAccess, TracerFindsTheRomEntryThroughResidentHooks) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM0"}}, {});
    start({{"DOSPC_HDD0", hd0}, {"DOSPC_RESIDENT", "mem:639,13:stealth-boot,13:pass,13:call,01:pass"}});
    // Checks the setup: INT 13h must point below the ROM area at C0000h, into a resident hook.
    // Otherwise the trace would start in ROM and prove nothing about passing through hooks.
    ASSERT_LT(pc::getvect(0x13).linear(), 0xC0000u);
    const pc::far_ptr int1 = pc::getvect(1);
    EXPECT_EQ(trace_bios_int13(), pc::disk::kBiosDiskEntry);
    EXPECT_EQ(pc::getvect(1), int1);  // the single-step vector is put back

    // A routine that answers the call itself never lets the trace reach the ROM.
    pc::install_resident(0x13, 0x0D00, [](pc::Regs& r, pc::far_ptr) { r.ax = 0; });
    // The handler just installed is the first to get the call and returns without calling the
    // previous one, so there is no path to the ROM entry and the result is null, not the address
    // of a hook.
    EXPECT_TRUE(trace_bios_int13().is_null());
}

TEST_F(DiskAccess, FailingBiosCallsAreRetriedAfterAReset) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM0"}}, {});
    start({{"DOSPC_HDD0", hd0}});
    // Static, so that the lambda can count in it without a capture. It keeps its value between
    // uses, hence the explicit zeroing before each check.
    static int resets;
    resets = 0;
    pc::install_resident(0x13, 0x0D00, [](pc::Regs& r, pc::far_ptr prev) {
        // Function 0 in AH is the disk reset. The hook only counts it and hands the call to the
        // previous handler, so the BIOS results stay real.
        if (r.ah() == 0) ++resets;
        pc::far_call(prev, r, true);
    });
    EXPECT_EQ(call_bios_int13(2, 0x82, 0, kTransferBuffer, 1, 1, 0), 0x80);  // no such disk
    EXPECT_EQ(resets, 4);  // five calls in all, a reset between each two
    resets = 0;
    // A read that succeeds at the first attempt must not reset the disk at all.
    EXPECT_EQ(call_bios_int13(2, 0x80, 0, kTransferBuffer, 1, 1, 0), 0);
    EXPECT_EQ(resets, 0);
    uint8_t* mbr = read_master_boot('C');
    ASSERT_NE(mbr, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(mbr, mbr + 512), sectors(hd0, 0));
    // The buffer returned by read_master_boot belongs to the caller, who releases it with
    // free_far.
    free_far(mbr);
    EXPECT_EQ(read_master_boot('D'), nullptr);  // unit 81h is not there
    EXPECT_EQ(last_disk_error, kDiskIoError);
}

TEST_F(DiskAccess, BiosReadsSplitAtTracksAndBootWritesNeedAConsistentPlace) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM0"}}, {});
    const uint32_t start_lba = offsets[0];
    start({{"DOSPC_HDD0", hd0}});
    DiskContext* disk = open_disk('C');
    ASSERT_NE(disk, nullptr);
    // 100 sectors from logical 50: the rest of one track, whole tracks, a remainder.
    std::vector<uint8_t> got(100 * 512);
    // 100 sectors are 51200 bytes, five times the 10240-byte track buffer, so the read cannot pass
    // in one piece. Sector numbers count from the volume's boot sector, which is why the image is
    // compared from start_lba + 50.
    ASSERT_EQ(read_sectors(disk, 50, 100, got.data()), 0);
    EXPECT_EQ(got, sectors(hd0, start_lba + 50, 100));

    // Saved before any write: once lba is raised by one below, this is the sector a write that
    // trusted lba alone would overwrite.
    const std::vector<uint8_t> next_sector = sectors(hd0, start_lba + 1);
    std::vector<uint8_t> boot(disk->boot, disk->boot + 512);
    // Byte 3 begins the OEM name, which is no part of the disk's geometry, so the changed boot
    // sector still describes the same volume.
    boot[3] = 'K';
    EXPECT_EQ(write_boot_sector(disk, boot.data()), 0);
    EXPECT_EQ(sectors(hd0, start_lba)[3], 'K');
    // A partition table whose address and sector number disagree: no write.
    drive_records['C' - 'A'].lba += 1;
    boot[3] = 'X';
    EXPECT_EQ(write_boot_sector(disk, boot.data()), -1);
    // Both possible targets are checked, the sector the cylinder/head/sector address names and the
    // one lba now names. Neither may have changed.
    EXPECT_EQ(sectors(hd0, start_lba)[3], 'K');
    EXPECT_EQ(sectors(hd0, start_lba + 1), next_sector);
    close_disk(disk);
}

TEST_F(DiskAccess, LargeVolumeThroughDosUsesTheRequestPacket) {
    std::string hd0 = path("big.img");
    // 70000 sectors are more than the 65535 that the 16-bit sector number of the small INT 25h
    // form can address, so opening must end with form 1.
    ASSERT_EQ(sh("truncate -s " + std::to_string(70000 * 512) + " " + hd0), 0);
    ASSERT_EQ(sh("mkfs.fat -F 16 -n BIG " + hd0), 0);  // a whole-disk volume of 70000 sectors
    put(hd0, "FILE.TXT", host_file("file.txt", "packet"));
    start({{"DOSPC_HDD0", hd0}});
    EXPECT_EQ(drive_records['C' - 'A'].access, kAccessDos);
    DiskContext* disk = open_disk('C');
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(disk->form, 1);
    EXPECT_EQ(disk->fat16, 1);
    std::vector<uint8_t> root(disk->bytes_per_sector);
    // The root directory follows the reserved sectors and the FAT copies. Its first entry is the
    // label set by mkfs.fat, so FILE.TXT is the second, 32 bytes in.
    const uint32_t root_sector = disk->reserved_sectors + uint32_t(disk->fats) * disk->sectors_per_fat;
    ASSERT_EQ(read_sectors(disk, root_sector, 1, root.data()), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(root.data() + 32), 11), "FILE    TXT");
    close_disk(disk);
}

TEST_F(DiskAccess, ImpossibleBootSectorsAreReadErrors) {
    const std::string image = make_floppy("a.img");
    const std::vector<uint8_t> good = sectors(image, 0);
    start({{"DOSPC_FDD0", image}});
    struct Case {
        const char* what;
        size_t at;
        // Written at offset at, low byte first: B8h 0Bh is 3000. 128 sectors of 512 bytes make
        // 65536, one more than the 16-bit cluster_bytes can hold. A one-sector FAT has room for
        // 341 12-bit entries where 2849 are needed, and a volume of 10 sectors ends before its
        // data area, which starts at sector 33.
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"sector size 0", 11, {0x00, 0x00}},
        {"sector size 3000", 11, {0xB8, 0x0B}},
        {"sector size 8192", 11, {0x00, 0x20}},
        {"no sectors per cluster", 13, {0}},
        {"3 sectors per cluster", 13, {3}},
        {"clusters of 64 KB", 13, {128}},
        {"no reserved sectors", 14, {0, 0}},
        {"no FAT", 16, {0}},
        {"FAT of no sectors", 22, {0, 0}},
        {"FAT too small for the clusters", 22, {1, 0}},
        {"data area past the volume", 19, {10, 0}},
    };
    for (const Case& c : cases) {
        // Each case starts from the good sector, so exactly one field is wrong at a time.
        std::vector<uint8_t> boot = good;
        std::copy(c.bytes.begin(), c.bytes.end(), boot.begin() + long(c.at));
        patch(image, 0, boot);
        // Cleared so that the error seen afterwards must come from this open and not from the case
        // before.
        last_disk_error = 0;
        EXPECT_EQ(open_disk('A'), nullptr) << c.what;
        EXPECT_EQ(last_disk_error, kDiskIoError) << c.what;
    }
    patch(image, 0, good);
    DiskContext* disk = open_disk('A');
    ASSERT_NE(disk, nullptr);
    // 2880 sectors less 1 reserved, 18 for two FATs and 14 for the root directory leave 2847
    // clusters of one sector.
    EXPECT_EQ(disk->clusters, 2847u);
    EXPECT_EQ(disk->fat16, 0);
    close_disk(disk);
    EXPECT_EQ(probe_disk('A'), 512);
    EXPECT_EQ(probe_disk('B'), 0);  // no disk
}

TEST_F(DiskAccess, ClustersAndChainsOutsideTheDiskAreRefused) {
    const std::string image = make_floppy("a.img");
    set_fat12(image, 2, 3);       // 2 -> 3 -> end
    set_fat12(image, 3, 0xFFF);
    set_fat12(image, 4, 4000);    // points past the last cluster (2848)
    set_fat12(image, 5, 0xFF7);   // bad
    set_fat12(image, 6, 0xFF3);   // reserved
    set_fat12(image, 2848, 0xFFF);
    start({{"DOSPC_FDD0", image}});
    DiskContext* disk = open_disk('A');
    ASSERT_NE(disk, nullptr);
    struct Case {
        uint32_t cluster, next;
    } cases[] = {{2, 3}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {2848, 1}, {0, 0}, {1, 0}, {2849, 0}, {70000, 0}};
    // 2849 is the first number past the disk, yet its entry still lies inside the 9-sector FAT,
    // which has room for 3072. The limit must therefore come from the cluster count, not from the
    // size of the FAT.
    for (const Case& c : cases) EXPECT_EQ(next_cluster(c.cluster, disk), c.next) << c.cluster;
    EXPECT_TRUE(is_bad_cluster(5, disk));
    // Entry 4 leads off the disk, which breaks the chain but is not the bad mark FF7h. A number
    // outside the disk is not reported as bad either.
    EXPECT_FALSE(is_bad_cluster(4, disk));
    EXPECT_FALSE(is_bad_cluster(2849, disk));
    EXPECT_NE(read_cluster(disk, 2848), nullptr);
    EXPECT_EQ(read_cluster(disk, 2849), nullptr);
    EXPECT_EQ(read_cluster(disk, 1), nullptr);
    // 0 also means an empty cluster buffer in DiskContext, so it must not pass for a cached
    // cluster.
    EXPECT_EQ(read_cluster(disk, 0), nullptr);
    close_disk(disk);
}

TEST_F(DiskAccess, Fat16WindowEndsAtTheFatsEnd) {
    // 32 cylinders with one sector a cluster: a FAT of 126 sectors (64 KB).
    std::string hd0 = make_hard_disk("hd0.img", {{6, 32, "WINDOW"}}, {});
    const uint32_t part = offsets[0];
    start({{"DOSPC_HDD0", hd0}});
    DiskContext* disk = open_disk('C');
    ASSERT_NE(disk, nullptr);
    ASSERT_EQ(disk->fat16, 1);
    ASSERT_GT(uint32_t(disk->sectors_per_fat) * 512, 61440u);
    EXPECT_EQ(disk->fat_bytes, 61440u);
    // 61440 bytes hold 30720 two-byte entries, numbered 0 to 30719.
    EXPECT_EQ(disk->fat_last, 30719u);
    const uint32_t last = disk->clusters + 1;
    // A chain at the top of the disk, written into the first FAT.
    const uint32_t fat_at = (part + disk->reserved_sectors) * 512u;
    // Two neighbouring entries, low byte first: last - 1 points to last, and last holds the end
    // mark FFFFh.
    patch(hd0, fat_at + (last - 1) * 2, {uint8_t(last), uint8_t(last >> 8), 0xFF, 0xFF});
    close_disk(disk);
    // Opened anew so that the FAT is read from the patched image.
    disk = open_disk('C');
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(next_cluster(last - 1, disk), last);
    // The window holds 120 sectors of 256 entries and is moved back to end with the FAT. With 126
    // sectors it starts at sector 6 and holds entries 1536 to 32255; starting it at the wanted
    // entry would run past the FAT.
    const uint32_t window_start = uint32_t(disk->sectors_per_fat) - 120;
    EXPECT_EQ(disk->fat_first, window_start * 256);
    EXPECT_EQ(disk->fat_last, window_start * 256 + 30719);
    EXPECT_EQ(next_cluster(last, disk), 1u);
    EXPECT_EQ(next_cluster(5, disk), 0u);  // back to the window at the start
    EXPECT_EQ(disk->fat_first, 0u);
    close_disk(disk);
}

TEST_F(DiskAccess, FatKindAtTheClusterCountBoundaryIsThatOfDos) {
    // Whole-disk volumes of one sector a cluster around 4085 clusters, the
    // count from which DOS (and mkfs.fat, fsck.fat, mtools) take the FAT as
    // 16-bit. mkfs.fat makes neither 4085 nor 4086 clusters, so the volume
    // of 4087 loses two sectors at its end. A file at the top of each disk
    // runs through the cluster numbers FF0h and up.
    struct Case {
        int bits;
        // formatted is the size given to mkfs.fat, total the size left afterwards. Clusters are
        // total less 1 reserved sector, 14 root sectors and two FATs: 4123 - 15 - 24 = 4084, and
        // 4132 - 15 - 32 = 4085.
        uint32_t formatted, total, clusters;
    } cases[] = {{12, 4123, 4123, 4084}, {16, 4134, 4132, 4085}, {16, 4134, 4134, 4087}};
    std::vector<uint8_t> data(1800);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 13 + 5);
    const std::string host = host_file("data.bin", data);
    for (const Case& c : cases) {
        const std::string image = path("edge" + std::to_string(c.total) + ".img");
        ASSERT_EQ(sh("truncate -s " + std::to_string(c.formatted * 512) + " " + image), 0);
        ASSERT_EQ(sh("mkfs.fat -a -F " + std::to_string(c.bits) + " -s 1 -S 512 -r 224 -g 1/1 " + image), 0);
        std::vector<uint8_t> boot = sectors(image, 0);
        // Offset 19 is the 16-bit total sector count. It is changed together with the image
        // length, so that both give the same volume size.
        put16(boot, 19, uint16_t(c.total));
        patch(image, 0, boot);
        ASSERT_EQ(sh("truncate -s " + std::to_string(c.total * 512) + " " + image), 0);
        // Leaves six clusters free at the top. Filled in order, the 4084-cluster disk has DATA.BIN
        // start at 4080 (FF0h), and its 1800 bytes take four clusters.
        put(image, "FILLER.BIN", host_file("filler.bin", std::string((c.clusters - 6) * 512, 'f')));
        put(image, "DATA.BIN", host);
        start({{"DOSPC_HDD0", image}});
        DiskContext* disk = open_disk('C');
        ASSERT_NE(disk, nullptr) << c.total;
        EXPECT_EQ(disk->clusters, c.clusters);
        EXPECT_EQ(disk->fat16, c.bits == 16 ? 1 : 0) << c.clusters;
        // The chain kavix follows is the one DOS wrote: the same bytes.
        std::vector<uint8_t> root(512);
        ASSERT_EQ(read_sectors(disk, 1 + 2u * disk->sectors_per_fat, 1, root.data()), 0);
        const uint8_t* entry = root.data() + 32;
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(entry), 11), "DATA    BIN");
        const uint16_t first = uint16_t(entry[26] | (entry[27] << 8));
        // Makes sure the file's last cluster, the fourth, reaches FF0h; lower numbers would not
        // show whether such values are followed as links or taken for reserved marks.
        EXPECT_GE(first + 3, 0xFF0);
        std::vector<uint8_t> got(data.size());
        for (uint32_t at = 0; at < got.size(); at += 512) {
            // Three full reads of 512 bytes, then 1800 - 1536 = 264.
            const uint16_t n = uint16_t(std::min<size_t>(512, got.size() - at));
            ASSERT_EQ(read_file_bytes(disk, first, at, n, got.data() + at), n) << c.clusters << " at " << at;
        }
        EXPECT_EQ(got, data) << c.clusters;
        close_disk(disk);
        // And DOS reads the same file.
        std::vector<uint8_t> by_dos(data.size() + 1);
        FILE* f = pc::fopen("C:\\DATA.BIN", "rb");
        ASSERT_NE(f, nullptr) << c.clusters;
        // The buffer has room for one byte more than the file, so a file that DOS sees as too long
        // fails the comparison as well.
        by_dos.resize(std::fread(by_dos.data(), 1, by_dos.size(), f));
        std::fclose(f);
        EXPECT_EQ(by_dos, data) << c.clusters;
    }
}

TEST_F(DiskAccess, FileBytesAcrossAClusterBoundary) {
    const std::string image = make_floppy("a.img");
    std::vector<uint8_t> data(2000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
    put(image, "DATA.BIN", host_file("data.bin", data));
    start({{"DOSPC_FDD0", image}});
    DiskContext* disk = open_disk('A');
    ASSERT_NE(disk, nullptr);
    std::vector<uint8_t> root(512);
    // Sector 19 is the floppy's root directory: 1 reserved sector and two FATs of 9.
    ASSERT_EQ(read_sectors(disk, 19, 1, root.data()), 0);
    const uint8_t* entry = root.data() + 32;  // after the volume label
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(entry), 11), "DATA    BIN");
    const uint16_t start_cluster = uint16_t(entry[26] | (entry[27] << 8));
    uint8_t buffer[64];
    // Bytes 500 to 531 cross the boundary at 512: 12 come from the first cluster and 20 from the
    // next in the chain.
    EXPECT_EQ(read_file_bytes(disk, start_cluster, 500, 32, buffer), 32);
    EXPECT_TRUE(std::equal(buffer, buffer + 32, data.begin() + 500));
    // The reader knows no file size: the slack of the last cluster comes along.
    EXPECT_EQ(read_file_bytes(disk, start_cluster, 1990, 32, buffer), 32);
    // Only 10 bytes belong to the 2000-byte file; the other 22 are slack before the chain's end at
    // 2048, and their content is left unchecked.
    EXPECT_TRUE(std::equal(buffer, buffer + 10, data.begin() + 1990));
    EXPECT_EQ(read_file_bytes(disk, start_cluster, 4096, 32, buffer), 0);   // past the end of the chain
    EXPECT_EQ(read_file_head(disk, start_cluster, buffer), 32);
    EXPECT_TRUE(std::equal(buffer, buffer + 32, data.begin()));
    close_disk(disk);
}

}  // namespace
}  // namespace kavix::test
