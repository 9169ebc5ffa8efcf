// Hard disks and floppies at boot: DOS letters, BIOS INT 13h, DOS INT
// 25h/26h, INT 2Fh/13h, resident routines that change what DOS reads, and
// the restart.
#include <unistd.h>

#include "platform/disk/disk_test_fixture.h"
#include "platform/disk/image.h"

namespace pc::disk {
namespace {

using Disks = testing::DiskTest;
using testing::Volume;

std::string label_of(int drive) {
    std::vector<DirEntry> entries;
    FileSystem* fs = pc::drive_fs(drive);
    if (!fs || fs->list("", &entries) != 0) return "?";
    for (auto& e : entries)
        if (e.attr & FA_LABEL) {
            std::string s = e.name;
            s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
            while (!s.empty() && s.back() == ' ') s.pop_back();
            return s;
        }
    return "";
}

TEST_F(Disks, LettersOfTwoHardDisksAsDosGivesThem) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM0"}}, {{1, 2, "LOG0A"}, {1, 2, "LOG0B"}});
    std::string hd1 = make_hard_disk("hd1.img", {{1, 2, "PRIM1"}}, {{1, 2, "LOG1A"}});
    std::string fd = make_floppy("a.img", "FLOPPYA");
    boot({{"DOSPC_FDD0", fd}, {"DOSPC_HDD0", hd0}, {"DOSPC_HDD1", hd1}});
    const char* expected[] = {"FLOPPYA", "", "PRIM0", "PRIM1", "LOG0A", "LOG0B", "LOG1A"};
    for (int d = 0; d < 7; ++d) {
        if (d == 1) continue;
        EXPECT_EQ(label_of(d), expected[d]) << char('A' + d) << ":";
    }
    EXPECT_EQ(pc::drive_fs(1), nullptr);
    EXPECT_EQ(peekb(bda::kSeg, bda::kHardDisks), 2);
    EXPECT_EQ(peek(bda::kSeg, bda::kEquipment) & 0xC1, 0x01);  // one floppy drive
    // A file written to a logical drive lands in that partition.
    ASSERT_TRUE(dos_put("F:\\ON.LOG", "logical"));
    std::string out;
    ASSERT_EQ(sh("mtype -i " + at(hd0, offsets[2]) + " ::ON.LOG", &out), 0) << out;
    EXPECT_EQ(out, "logical");
    EXPECT_EQ(fsck(hd0, offsets[2], &out), 0) << out;
}

TEST_F(Disks, SecondDiskWithoutPrimaryAndFirstWithOnlyLogical) {
    std::string hd0 = make_hard_disk("hd0.img", {}, {{1, 2, "ONLYLOG"}});
    std::string hd1 = make_hard_disk("hd1.img", {}, {{1, 2, "LOG1"}});
    boot({{"DOSPC_HDD0", hd0}, {"DOSPC_HDD1", hd1}});
    EXPECT_EQ(label_of(2), "ONLYLOG");
    EXPECT_EQ(label_of(3), "LOG1");
}

TEST_F(Disks, ExtendedChainThatLoopsEnds) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM"}}, {{1, 2, "LA"}, {1, 2, "LB"}});
    // The second record links back to the first.
    const uint64_t second = uint64_t(7) * testing::kCylinder * 512;
    patch(hd0, second + 0x1CE + 4, {0x05});
    patch(hd0, second + 0x1CE + 8, {0, 0, 0, 0});  // relative 0: the start of the extended partition
    std::string why;
    auto image = Image::open(hd0, &why);
    ASSERT_TRUE(image);
    DiskLayout layout = read_layout(*image);
    EXPECT_TRUE(layout.has_primary);
    EXPECT_EQ(layout.logical.size(), 2u);
}

TEST_F(Disks, BiosReadsAndWritesChsSectors) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM"}}, {});
    std::string fd = make_floppy("a.img");
    boot({{"DOSPC_FDD0", fd}, {"DOSPC_HDD0", hd0}});
    // The master boot record, the partition's boot sector (cylinder 0, head 1).
    Regs r = bios(2, 0x80, 0, 0, 1);
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(memory_bytes(0x3000, 512), sectors(hd0, 0));
    r = bios(2, 0x80, 0, 1, 1, 2, true);
    EXPECT_EQ(r.al(), 2);
    EXPECT_EQ(memory_bytes(0x3000, 1024), sectors(hd0, 63, 2));
    // A floppy sector: cylinder 1, head 1, sector 18 is LBA 71.
    r = bios(2, 0x00, 1, 1, 18);
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(memory_bytes(0x3000, 512), sectors(fd, 71));
    // A write lands at its LBA: cylinder 2, head 3, sector 4 = (2*16+3)*63+3.
    std::vector<uint8_t> data(512, 0xA5);
    copy_in(0x3000, 0, data.data(), data.size());
    r = bios(3, 0x80, 2, 3, 4);
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(sectors(hd0, (2 * 16 + 3) * 63 + 3), data);

    struct Case {
        const char* what;
        uint8_t fn, unit;
        uint32_t cyl;
        uint8_t head, sector, count, status;
    } cases[] = {
        {"sector 0", 2, 0x80, 0, 0, 0, 1, 0x04},
        {"sector past the track", 2, 0x80, 0, 0, 64, 1, 0x04},
        {"head past the disk", 2, 0x80, 0, 16, 1, 1, 0x04},
        {"cylinder past the disk", 2, 0x80, 5, 0, 1, 1, 0x04},
        {"no second hard disk", 2, 0x81, 0, 0, 1, 1, 0x80},
        {"no second floppy", 2, 0x01, 0, 0, 1, 1, 0x80},
        {"count 0", 2, 0x80, 0, 0, 1, 0, 0x01},
        {"unknown function", 0x42, 0x80, 0, 0, 1, 1, 0x01},
        {"reset", 0, 0x80, 0, 0, 0, 0, 0x00},
    };
    for (const Case& c : cases) {
        r = bios(c.fn, c.unit, c.cyl, c.head, c.sector, c.count);
        EXPECT_EQ(r.ah(), c.status) << c.what;
        EXPECT_EQ(r.carry(), c.status != 0) << c.what;
    }
    // Status of the last operation, per kind of drive.
    bios(2, 0x80, 0, 0, 0);
    EXPECT_EQ(bios(1, 0x80, 0, 0, 0).ah(), 0x04);
    EXPECT_EQ(bios(1, 0x00, 0, 0, 0).ah(), 0x80);
    // Parameters: 5 cylinders, 16 heads, 63 sectors; one hard disk.
    r = bios(8, 0x80, 0, 0, 0);
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(r.ch(), 4);
    EXPECT_EQ(r.cl() & 0x3F, 63);
    EXPECT_EQ(r.dh(), 15);
    EXPECT_EQ(r.dl(), 1);
    r = bios(8, 0x00, 0, 0, 0);
    EXPECT_EQ(r.ch(), 79);
    EXPECT_EQ(r.cl(), 18);
    EXPECT_EQ(r.dh(), 1);
    EXPECT_EQ(r.bl(), 4);
}

TEST_F(Disks, AbsoluteSectorsSmallAndLargeForms) {
    // A FAT16 partition of over 65535 sectors (36 MB, sparse on the host).
    std::string hd0 = make_hard_disk("hd0.img", {{6, 70, "BIG"}}, {});
    std::string fd = make_floppy("a.img");
    boot({{"DOSPC_FDD0", fd}, {"DOSPC_HDD0", hd0}});
    // The small form on the big volume fails with 0207h; the packet works.
    Regs r = absolute(0x25, 2, 0, 1, false);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, 0x0207);
    r = absolute(0x25, 2, 0, 2, true);
    ASSERT_FALSE(r.carry()) << std::hex << r.ax;
    EXPECT_EQ(memory_bytes(0x3000, 1024), sectors(hd0, offsets[0], 2));
    // Writes through DOS files are what the sector services read.
    ASSERT_TRUE(dos_put("C:\\SEEN.TXT", "written through DOS"));
    DirEntry e;
    ASSERT_EQ(pc::drive_fs(2)->stat("SEEN.TXT", &e), 0);
    DriveParams dp;
    ASSERT_EQ(pc::drive_fs(2)->drive_params(&dp), 0);
    r = absolute(0x25, 2, dp.first_data_sector + uint32_t(e.start_cluster - 2) * dp.sectors_per_cluster, 1, true);
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(linear(0x3000, 0)), 19), "written through DOS");
    // Floppy: small form; write then read back; errors by range and drive.
    std::vector<uint8_t> data(1024, 0x5A);
    copy_in(0x3000, 0, data.data(), data.size());
    r = absolute(0x26, 0, 2000, 2, false);
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(sectors(fd, 2000, 2), data);
    EXPECT_EQ(absolute(0x25, 0, 2879, 2, false).ax, 0x0408);
    EXPECT_FALSE(absolute(0x25, 0, 0, 0, false).carry());  // no sectors: nothing moves
    EXPECT_EQ(absolute(0x25, 1, 0, 1, false).ax, 0x8002);   // no B:
    EXPECT_EQ(absolute(0x25, 25, 0, 1, false).ax, 0x8002);  // no Z:
}

TEST_F(Disks, DiskHandlerSavedAtBoot) {
    std::string fd = make_floppy("a.img");
    boot({{"DOSPC_FDD0", fd}});
    auto ask = [](far_ptr ds_dx, far_ptr es_bx) {
        Regs r;
        r.ax = 0x1300;
        r.ds = ds_dx.seg, r.dx = ds_dx.off, r.es = es_bx.seg, r.bx = es_bx.off;
        interrupt(0x2F, r);
        return std::pair(far_ptr(r.ds, r.dx), far_ptr(r.es, r.bx));
    };
    auto first = ask(far_ptr(0x1234, 0x5678), far_ptr(0x1111, 0x2222));
    EXPECT_EQ(first.first, kBiosDiskEntry);
    EXPECT_EQ(first.second, kBiosDiskEntry);
    auto second = ask(first.first, first.second);  // put back what was there
    EXPECT_EQ(second.first, far_ptr(0x1234, 0x5678));
    EXPECT_EQ(ask(kBiosDiskEntry, kBiosDiskEntry).first, kBiosDiskEntry);
    // A boot-time routine on INT 13h is what DOS saved; one loaded later is not.
    boot({{"DOSPC_FDD0", fd}, {"DOSPC_RESIDENT", "13:pass,mem:639,13:stealth-boot"}});
    EXPECT_EQ(peek(bda::kSeg, bda::kMemoryKb), 639);
    EXPECT_EQ(dos_saved_int13(), far_ptr(0x9FC0, 0));
    EXPECT_EQ(getvect(0x13), far_ptr(0x0C00, 0));
    EXPECT_EQ(ask(kBiosDiskEntry, kBiosDiskEntry).first, far_ptr(0x9FC0, 0));
}

TEST_F(Disks, StealthRoutineChangesWhatDosReadsNotTheRomEntry) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM"}}, {});
    // The disk holds a changed boot sector; the original sits in sector 3 of track 0.
    std::vector<uint8_t> original = sectors(hd0, 63);
    patch(hd0, 2 * 512, original);
    patch(hd0, 63 * 512 + 3, {'C', 'H', 'A', 'N', 'G', 'E', 'D', '!'});
    const std::vector<uint8_t> changed = sectors(hd0, 63);
    boot({{"DOSPC_HDD0", hd0}, {"DOSPC_RESIDENT", "13:stealth-boot,13:pass,25:pass"}});
    // Through DOS (INT 25h, sector 0 of C:) the original shows.
    Regs r = absolute(0x25, 2, 0, 1, false);
    ASSERT_FALSE(r.carry()) << std::hex << r.ax;
    EXPECT_EQ(memory_bytes(0x3000, 512), original);
    // So it does through the vector, while the ROM entry reads the disk.
    EXPECT_FALSE(bios(2, 0x80, 0, 1, 1).carry());
    EXPECT_EQ(memory_bytes(0x3000, 512), original);
    EXPECT_FALSE(bios(2, 0x80, 0, 1, 1, 1, true).carry());
    EXPECT_EQ(memory_bytes(0x3000, 512), changed);
    // Other sectors are not touched, and files still work through the chain.
    ASSERT_TRUE(dos_put("C:\\HOOKED.TXT", "through two routines"));
    std::string got;
    ASSERT_TRUE(dos_get("C:\\HOOKED.TXT", &got));
    EXPECT_EQ(got, "through two routines");
}

TEST_F(Disks, TheResidentAreaAndTheMouseDriverKeepApart) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM"}}, {});
    // Nine boot-time routines with no room above the DOS memory: the resident area
    // takes them all, the ninth where a driver inside that area would sit.
    std::string list;
    for (int i = 0; i < 9; ++i) list += std::string(i ? "," : "") + "13:stealth-boot";
    boot({{"DOSPC_HDD0", hd0}, {"DOSPC_RESIDENT", list}});
    ASSERT_EQ(getvect(0x13), far_ptr(0x0C80, 0));
    Regs r = bios(2, 0x80, 0, 0, 1);  // the outermost routine serves sector 1 from sector 2
    ASSERT_FALSE(r.carry()) << std::hex << r.ax;
    EXPECT_EQ(memory_bytes(0x3000, 512), sectors(hd0, 1));
    Regs m;
    interrupt(0x33, m);
    EXPECT_EQ(m.ax, 0xFFFF);
}

TEST_F(Disks, ResidentListErrors) {
    boot({});
    for (const char* bad : {"13", "xx:pass", "13:sing", "21:stealth-boot", "mem:0", "mem:641", "100:pass"})
        EXPECT_NE(install_residents(bad), "") << bad;
    EXPECT_EQ(install_residents(" 21:call , 2f:pass "), "");
    EXPECT_EQ(getvect(0x2F), far_ptr(0x0C10, 0));
}

TEST_F(Disks, MissingImagesAreClearErrors) {
    boot({{"DOSPC_FDD0", path("none.img")}, {"DOSPC_HDD0", path("none.img")}});
    // A: is a drive with no disk in it: DOS calls fail as not ready.
    ASSERT_NE(pc::drive_fs(0), nullptr);
    uint32_t a, b;
    uint16_t c, d;
    EXPECT_EQ(pc::drive_fs(0)->free_space(&a, &b, &c, &d), doserr::kNotReady);
    EXPECT_EQ(bios(2, 0x00, 0, 0, 1).ah(), 0x80);
    EXPECT_EQ(bios(2, 0x80, 0, 0, 1).ah(), 0x80);
    EXPECT_EQ(peekb(bda::kSeg, bda::kHardDisks), 0);
    // A short image: its sectors past the end are not found.
    std::string fd = make_floppy("a.img");
    ASSERT_EQ(::truncate(fd.c_str(), 100 * 512), 0);
    boot({{"DOSPC_FDD0", fd}});
    EXPECT_EQ(absolute(0x25, 0, 99, 1, false).ax, 0);
    EXPECT_EQ(absolute(0x25, 0, 100, 1, false).ax, 0x0408);
    EXPECT_EQ(bios(2, 0x00, 2, 1, 1).ah(), 0x04);
}

TEST_F(Disks, RestartFlushesAndEndsWithoutExitHandlers) {
    std::string fd = make_floppy("a.img");
    EXPECT_EXIT(
        {
            boot({{"DOSPC_FDD0", fd}});
            std::atexit([] { std::fputs("exit handler ran\n", stderr); });
            FILE* f = pc::fopen("A:\\LAST.TXT", "wb");
            std::fputs("kept", f);  // still in the stream's buffer
            poke(bda::kSeg, bda::kResetFlag, 0x1234);
            Regs r;
            far_call(kRestartEntry, r, false);
            std::fputs("not reached\n", stderr);
        },
        ::testing::ExitedWithCode(0), "^the machine restarts \\(warm start\\)\n$");
    std::string out;
    ASSERT_EQ(sh("mtype -i " + fd + " ::LAST.TXT", &out), 0) << out;
    EXPECT_EQ(out, "kept");
}

// A batch file on a disk image has no host file behind it for the command
// interpreter to read, so it is not run (and not reported as run).
TEST_F(Disks, BatchFileOnAnImageIsNotRun) {
    std::string fd = make_floppy("a.img");
    boot({{"DOSPC_FDD0", fd}});
    FILE* f = pc::fopen("A:\\SHOW.BAT", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("exit 0\n", f);
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(pc::spawn_batch("A:\\SHOW.BAT", {"A:\\X.TXT"}), -1);
    EXPECT_EQ(pc::doserrno(), 2);
    pc::setdisk(0);
    EXPECT_EQ(pc::spawn_batch("show.bat", {}), -1);
}

}  // namespace
}  // namespace pc::disk
