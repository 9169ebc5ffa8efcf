// Files on FAT images through the DOS layer, checked against mtools and
// fsck.fat; damaged and write-protected images.
#include "platform/disk/fat.h"

#include <sys/stat.h>

#include "platform/disk/disk_test_fixture.h"

namespace pc::disk {
namespace {

using FatFiles = testing::DiskTest;

// The i / 511 term keeps neighbouring sectors different. Since i * 7 repeats every 256 bytes, a
// 512-byte sector would otherwise equal the next one, and swapped or repeated clusters would go
// unseen. With seed 1, byte 0 is 13 and byte 512 is 14.
std::string pattern(size_t n, int seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char((i * 7 + seed * 13 + i / 511) & 0xFF);
    return s;
}

// The image is handed to the outside tools while the drive is still mounted, so this passes only
// if the data, entries and FATs have reached the image file by then.
TEST_F(FatFiles, WrittenThroughDosReadByMtoolsAndClean) {
    std::string img = make_floppy("a.img");
    boot({{"DOSPC_FDD0", img}});
    const std::string big = pattern(70000, 1);  // 137 clusters of 512 bytes
    {
        int h = pc::_creat("A:\\BIG.BIN", 0);
        ASSERT_GE(h, 0) << pc::doserrno();
        EXPECT_EQ(pc::_write(h, big.data(), 40000), 40000) << pc::doserrno();
        // The first write stops 64 bytes into its 79th cluster (78 * 512 = 39936), so this one has
        // to fill the rest of that cluster before the chain grows.
        EXPECT_EQ(pc::_write(h, big.data() + 40000, 30000), 30000) << pc::doserrno();
        pc::_close(h);
    }
    // DOCS ends up with ".", "..", OLD and 20 files, 23 entries in all, while one 512-byte cluster
    // holds 16.
    ASSERT_EQ(pc::mkdir("A:\\DOCS"), 0);
    ASSERT_EQ(pc::mkdir("A:\\DOCS\\OLD"), 0);
    // The mdir listing is searched for DOCS/OLD/RUN.BAT, so a path given in lower case must be
    // stored in upper case.
    ASSERT_TRUE(dos_put("a:\\docs\\old\\run.bat", "HELLO\r\n"));
    // A folder that needs a second cluster for its entries.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(dos_put("A:\\DOCS\\F" + std::to_string(i) + ".TXT", pattern(i * 50, i)));
    // Seek past the end, write, then truncate another file by a write of 0 bytes.
    int h = pc::_creat("A:\\GAP.DAT", 0);
    ASSERT_GE(h, 0);
    // The write that follows makes the file 3003 bytes long. The gap covers five whole clusters
    // and 440 bytes of the sixth, and all of it must read as zeros.
    ASSERT_EQ(pc::lseek(h, 3000, SEEK_SET), 3000);
    ASSERT_EQ(pc::_write(h, "end", 3), 3);
    pc::_close(h);
    ASSERT_TRUE(dos_put("A:\\CUT.DAT", pattern(5000, 3)));
    h = pc::_open("A:\\CUT.DAT", pc::DOS_RDWR);
    ASSERT_EQ(pc::lseek(h, 700, SEEK_SET), 700);
    // A write of 0 bytes cuts the file at the current position: of the ten clusters for 5000
    // bytes, two remain for 700.
    ASSERT_EQ(pc::_write(h, "", 0), 0);
    pc::_close(h);

    std::string out;
    ASSERT_EQ(sh("mdir -b -/ -i " + img + " ::", &out), 0) << out;
    for (const char* name : {"BIG.BIN", "DOCS/OLD/RUN.BAT", "DOCS/F19.TXT", "GAP.DAT", "CUT.DAT"})
        EXPECT_NE(out.find(name), std::string::npos) << name << " in\n" << out;
    ASSERT_EQ(sh("mcopy -n -i " + img + " ::BIG.BIN ::GAP.DAT ::CUT.DAT ::DOCS/F7.TXT " + dir), 0);
    auto host = [&](const char* n) {
        auto b = file_bytes(path(n));
        return std::string(b.begin(), b.end());
    };
    EXPECT_EQ(host("BIG.BIN"), big);
    EXPECT_EQ(host("GAP.DAT"), std::string(3000, '\0') + "end");
    EXPECT_EQ(host("CUT.DAT"), pattern(5000, 3).substr(0, 700));
    EXPECT_EQ(host("F7.TXT"), pattern(350, 7));
    // Catches what comparing contents cannot: a chain that does not fit the size in its entry, or
    // clusters marked used that no entry reaches.
    EXPECT_EQ(fsck(img, 0, &out), 0) << out;
    // Both FAT copies are kept alike (9 sectors each after the boot sector).
    EXPECT_EQ(sectors(img, 1, 9), sectors(img, 10, 9));
}

TEST_F(FatFiles, WrittenByMtoolsReadThroughDosAndSectors) {
    std::string img = make_floppy("a.img");
    const std::string data = pattern(3000, 5);
    write_host(path("data.bin"), data);
    write_host(path("Long Name.txt"), "long");
    ASSERT_EQ(sh("mmd -i " + img + " ::SUB && mcopy -i " + img + " " + path("data.bin") + " ::SUB/DATA.BIN && mcopy -i " +
                 img + " '" + path("Long Name.txt") + "' ::"),
              0);
    boot({{"DOSPC_FDD0", img}});
    std::string got;
    ASSERT_TRUE(dos_get("A:\\SUB\\DATA.BIN", &got));
    EXPECT_EQ(got, data);
    // The long-named file shows once, by its short name.
    std::vector<std::string> names;
    pc::ffblk blk;
    // Attribute 0 asks for ordinary files only, so the folder SUB is left out and one name
    // remains.
    for (int r = pc::findfirst("A:\\*.*", &blk, 0); r == 0; r = pc::findnext(&blk)) names.push_back(blk.ff_name);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].substr(0, 4), "LONG");
    // The same bytes through INT 25h: the file's first cluster.
    DirEntry e;
    ASSERT_EQ(pc::drive_fs(0)->stat("SUB\\DATA.BIN", &e), 0);
    const uint32_t first_data = 1 + 9 * 2 + 14;  // boot, two FATs, 224 root entries
    // Data clusters are numbered from 2, hence the subtraction. first_data is 33, so a file
    // starting at cluster 3 would begin at sector 34.
    Regs r = absolute(0x25, 0, first_data + (e.start_cluster - 2), 1, false);
    ASSERT_FALSE(r.carry()) << std::hex << r.ax;
    auto sec = memory_bytes(0x3000, 512);
    EXPECT_EQ(std::string(sec.begin(), sec.end()), data.substr(0, 512));
}

TEST_F(FatFiles, DeleteRenameAttributesAndTimes) {
    std::string img = make_floppy("a.img");
    write_host(path("Long Name.txt"), "long");
    ASSERT_EQ(sh("mcopy -i " + img + " '" + path("Long Name.txt") + "' ::"), 0);
    boot({{"DOSPC_FDD0", img}});
    ASSERT_TRUE(dos_put("A:\\ONE.TXT", "one"));
    ASSERT_EQ(pc::mkdir("A:\\DIR"), 0);
    ASSERT_EQ(pc::rename("A:\\ONE.TXT", "A:\\DIR\\TWO.TXT"), 0);  // moved into a folder
    ASSERT_EQ(pc::rename("A:\\DIR", "A:\\FOLDER"), 0);
    // No folder SUB exists on this disk, so the move must fail and leave FOLDER where it is; the
    // next lines still use it there.
    EXPECT_EQ(pc::rename("A:\\FOLDER", "A:\\SUB\\FOLDER"), -1);
    ASSERT_NE(pc::_chmod("A:\\FOLDER\\TWO.TXT", 1, FA_RDONLY | FA_HIDDEN), -1);
    EXPECT_EQ(pc::_chmod("A:\\FOLDER\\TWO.TXT", 0), FA_RDONLY | FA_HIDDEN);
    EXPECT_EQ(pc::_open("A:\\FOLDER\\TWO.TXT", pc::DOS_WRONLY), -1);
    EXPECT_EQ(pc::unlink("A:\\FOLDER\\TWO.TXT"), -1);
    EXPECT_EQ(pc::doserrno(), doserr::kAccessDenied);
    // A file stamped with a date and time keeps them.
    int h = pc::_creat("A:\\STAMP.TXT", FA_ARCH);
    ASSERT_GE(h, 0);
    pc::_write(h, "x", 1);
    // DOS packs the year since 1980, month and day into one word and hours, minutes and seconds /
    // 2 into the other. This gives 0x279F and 0xBF7D; the 29 stands for 58 seconds.
    const uint16_t date = uint16_t(((1999 - 1980) << 9) | (12 << 5) | 31), time = uint16_t((23 << 11) | (59 << 5) | 29);
    ASSERT_EQ(pc::set_file_time(h, date, time), 0);
    // The stamp is set after the write, and closing must not replace it with the current time.
    pc::_close(h);
    std::string listing;
    ASSERT_EQ(sh("mdir -i " + img + " ::STAMP.TXT", &listing), 0);
    EXPECT_NE(listing.find("1999-12-31  23:59"), std::string::npos) << listing;
    EXPECT_EQ(pc::_chmod("A:\\STAMP.TXT", 0), FA_ARCH);
    // Deleting the long-named file frees its long-name entries too.
    ASSERT_EQ(pc::unlink("A:\\LONGNA~1.TXT"), 0);
    EXPECT_EQ(pc::access("A:\\LONGNA~1.TXT", 0), -1);
    std::string out;
    ASSERT_EQ(sh("mtype -i " + img + " ::FOLDER/TWO.TXT", &out), 0);
    EXPECT_EQ(out, "one");
    EXPECT_EQ(fsck(img, 0, &out), 0) << out;
    EXPECT_EQ(out.find("Orphan"), std::string::npos) << out;
    // The read-only bit made unlink fail above, so it is cleared first; the folder must then be
    // empty before rmdir.
    ASSERT_NE(pc::_chmod("A:\\FOLDER\\TWO.TXT", 1, 0), -1);
    ASSERT_EQ(pc::unlink("A:\\FOLDER\\TWO.TXT"), 0);
    ASSERT_EQ(pc::rmdir("A:\\FOLDER"), 0);
    EXPECT_EQ(fsck(img, 0, &out), 0) << out;
}

TEST_F(FatFiles, HandlesShareTheFile) {
    std::string img = make_floppy("a.img");
    boot({{"DOSPC_FDD0", img}});
    ASSERT_TRUE(dos_put("A:\\T.DAT", pattern(4000, 2)));
    int reader = pc::_open("A:\\T.DAT", pc::DOS_RDONLY);
    ASSERT_GE(reader, 0);
    // Recreated while still open for reading; closing the old handle keeps the new file.
    ASSERT_TRUE(dos_put("A:\\T.DAT", "new"));
    char buf[8] = {};
    // The reader is still at position 0. It must see the new size of 3, not the 4000 bytes it was
    // opened on.
    EXPECT_EQ(pc::_read(reader, buf, sizeof buf), 3);
    EXPECT_EQ(pc::_close(reader), 0);
    std::string got;
    ASSERT_TRUE(dos_get("A:\\T.DAT", &got));
    EXPECT_EQ(got, "new");
    std::string out;
    EXPECT_EQ(fsck(img, 0, &out), 0) << out;
}

TEST_F(FatFiles, FullDiskGivesShortWriteAndStaysClean) {
    std::string img = path("small.img");
    ASSERT_EQ(sh("mkfs.fat -C -F 12 " + img + " 160"), 0);
    boot({{"DOSPC_FDD0", img}});
    int h = pc::_creat("A:\\FILL.BIN", 0);
    ASSERT_GE(h, 0);
    std::string chunk(32768, 'x');
    long total = 0;
    // Ten chunks are twice the size of the disk, so the loop must meet a short write. A full disk
    // may return 0 but not -1.
    for (int i = 0; i < 10; ++i) {
        int n = pc::_write(h, chunk.data(), unsigned(chunk.size()));
        ASSERT_GE(n, 0);
        total += n;
        if (n < int(chunk.size())) break;
    }
    pc::_close(h);
    // Three full chunks are only 98304 bytes, so the fourth must have stored something. The upper
    // bound is the whole image, part of which goes to the boot sector, FATs and root folder.
    EXPECT_GT(total, 100000);
    EXPECT_LT(total, 160 * 1024);
    DirEntry e;
    ASSERT_EQ(pc::drive_fs(0)->stat("FILL.BIN", &e), 0);
    EXPECT_EQ(long(e.size), total);
    std::string out;
    EXPECT_EQ(fsck(img, 0, &out), 0) << out;
}

TEST_F(FatFiles, DamagedFatIsAnErrorNotALoop) {
    std::string img = make_floppy("a.img");
    write_host(path("f.bin"), pattern(2000, 1));  // clusters 2..5
    ASSERT_EQ(sh("mcopy -i " + img + " " + path("f.bin") + " ::LOOP.BIN && mcopy -i " + img + " " + path("f.bin") +
                 " ::OUT.BIN"),
              0);
    // LOOP.BIN: cluster 3 points back to 2. OUT.BIN (clusters 6..9): 7 points past the disk.
    auto set12 = [&](uint32_t c, uint16_t v) {
        for (int copy = 0; copy < 2; ++copy) {
            uint64_t off = 512 + uint64_t(copy) * 9 * 512 + c + c / 2;
            auto fat = file_bytes(img);
            uint16_t w = uint16_t(fat[off] | (fat[off + 1] << 8));
            w = (c & 1) ? uint16_t((w & 0x000F) | (v << 4)) : uint16_t((w & 0xF000) | v);
            patch(img, off, {uint8_t(w), uint8_t(w >> 8)});
        }
    };
    set12(3, 2);
    // A FAT of 9 sectors has room for 3072 entries, so 0xFEE (4078) lies beyond any cluster of
    // this disk.
    set12(7, 0xFEE);
    boot({{"DOSPC_FDD0", img}});
    std::string got;
    for (const char* name : {"A:\\LOOP.BIN", "A:\\OUT.BIN"}) {
        int h = pc::_open(name, pc::DOS_RDONLY);
        ASSERT_GE(h, 0) << name;
        char buf[2000];
        // The size alone would not stop the loop: clusters 2, 3, 2, 3 would supply all 2000 bytes,
        // half of them wrong. The read must fail as a whole, even though the first two clusters
        // are sound.
        EXPECT_EQ(pc::_read(h, buf, sizeof buf), -1) << name;
        EXPECT_EQ(pc::doserrno(), doserr::kInvalidData) << name;
        pc::_close(h);
    }
}

TEST_F(FatFiles, WriteProtectedImageGoesThroughCriticalErrors) {
    std::string img = make_floppy("a.img");
    ASSERT_EQ(::chmod(img.c_str(), 0444), 0);
    boot({{"DOSPC_FDD0", img}});
    // Static, so that the handler can reach them without a capture.
    static int calls, last_di;
    calls = 0;
    pc::setvect(0x24, [](Regs& r) {
        ++calls;
        last_di = r.di;
        r.set_al(3);  // fail
    });
    EXPECT_EQ(pc::_creat("A:\\NEW.TXT", 0), -1);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(last_di, 0);  // write-protect
    EXPECT_EQ(pc::access("A:\\NEW.TXT", 0), -1);
    // The BIOS refuses too, and reading still works.
    EXPECT_EQ(bios(3, 0, 0, 0, 1).ah(), 0x03);
    EXPECT_EQ(bios(2, 0, 0, 0, 1).ah(), 0x00);
    // AL holds the same write-protect code 0 that the handler got in DI, and AH the status 3 that
    // the BIOS call returned.
    EXPECT_EQ(absolute(0x26, 0, 0, 1, false).ax, 0x0300);
    ::chmod(img.c_str(), 0644);
}

TEST_F(FatFiles, ImpossibleBootSectorsAreRefused) {
    // Each case overwrites one boot sector field, low byte first: {1, 2} is 513. In the last one
    // the volume claims 10 sectors, though the boot sector, FATs and root folder alone take 33.
    struct Case {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"sector size 0", 11, {0, 0}},
        {"sector size 513", 11, {1, 2}},
        {"no sectors per cluster", 13, {0}},
        {"three sectors per cluster", 13, {3}},
        {"no FAT", 16, {0}},
        {"data beyond the volume", 19, {10, 0}},
    };
    for (const Case& c : cases) {
        std::string img = make_floppy("bad.img");
        patch(img, c.offset, c.bytes);
        std::string why;
        auto image = Image::open(img, &why);
        ASSERT_TRUE(image);
        EXPECT_EQ(FatVolume::mount(VolumeIo{image, 0, 0, image->sector_count()}, &why), nullptr) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        boot({{"DOSPC_FDD0", img}});
        EXPECT_EQ(pc::access("A:\\X", 0), -1) << c.what;
        // Its sectors stay readable for a program that checks the disk itself.
        Regs r = absolute(0x25, 0, 0, 1, false);
        EXPECT_FALSE(r.carry()) << c.what;
        EXPECT_EQ(memory_bytes(0x3000, 512), sectors(img, 0)) << c.what;
    }
}

}  // namespace
}  // namespace pc::disk
