// The settings block: scrambling, the default records, the file as it lies
// on disk, damaged files, and the BIOS disk entry of a new machine.
#include "kavix/settings.h"

#include <fstream>
#include <string>
#include <vector>

#include "kavix/checksum.h"
#include "kavix/kavix_test_support.h"
#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

using namespace pc::literals;

TEST(SettingsBlock, ScrambleKeepsTheMarkerAndUndoesItself) {
    std::vector<uint8_t> block(kSettingsSize, 0);
    scramble_settings(block.data(), kSettingsSize);
    EXPECT_EQ(block[0], 0x00);
    EXPECT_EQ(block[1], 0xFF);
    EXPECT_EQ(block[2], 0xFE);
    EXPECT_EQ(block[2047], 0x01);
    scramble_settings(block.data(), kSettingsSize);
    EXPECT_EQ(block, std::vector<uint8_t>(kSettingsSize, 0));
}

TEST(SettingsBlock, DefaultRecords) {
    const SettingsBlock b = default_settings();
    EXPECT_EQ(b.common.mode, kListMode);
    EXPECT_EQ(b.common.other_type, 3);
    ASSERT_EQ(b.common.count, 9);
    const char* order[] = {"COM", "EXE", "SYS", "BAT", "BIN", "LIB", "OVL", "OVY", "DRV"};
    const uint8_t types[] = {2, 2, 1, 1, 3, 3, 3, 3, 3};
    for (int i = 0; i < 9; ++i) {
        EXPECT_STREQ(b.common.extensions[i], order[i]);
        EXPECT_EQ(b.common.types[i], types[i]) << order[i];
        EXPECT_STREQ(b.common.viewers[i], "wpview.exe");
        EXPECT_STREQ(b.common.editors[i], (i == 2 || i == 3) ? "edit.com" : "nu.exe") << order[i];
    }
    EXPECT_EQ(b.personal.mode, kAllFilesMode);
    ASSERT_EQ(b.personal.count, 13);
    EXPECT_STREQ(b.personal.extensions[9], "BAK");
    EXPECT_STREQ(b.personal.editors[9], "nu.exe");
    EXPECT_STREQ(b.personal.extensions[12], "PAK");
    EXPECT_STREQ(b.personal.viewers[12], "arcview.exe");
    EXPECT_STREQ(b.personal.editors[12], "edit.com");
    EXPECT_EQ(b.floppy.mode, kAllFilesMode);
    EXPECT_EQ(b.floppy.other_type, 1);
    ASSERT_EQ(b.floppy.count, 1);
    EXPECT_STREQ(b.floppy.extensions[0], "░░░"_cp);
    EXPECT_EQ(b.floppy.types[0], 3);
    EXPECT_STREQ(b.table_name, "Kavix═░═.░░░"_cp);
    EXPECT_STREQ(b.dos_command, "KORMIDAN *");
}

class SettingsFile : public KavixDiskTest {
protected:
    void SetUp() override {
        KavixDiskTest::SetUp();
        start({});
    }
    // The file in the program's directory, C:\ (the test's folder).
    std::string host_path() const { return path(pc::cp866_to_utf8("K-AVIX-░.░░░"_cp)); }
    std::vector<uint8_t> raw() const { return file_bytes(host_path()); }
    void set_raw(const std::vector<uint8_t>& bytes) {
        pc::_chmod("C:\\K-avix-░.░░░"_cp, 1, 0);
        std::ofstream(host_path(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           long(bytes.size()));
    }
    // The block of the file, unscrambled, changed and sealed again.
    template <typename F>
    void rewrite(F change) {
        std::vector<uint8_t> b = raw();
        scramble_settings(b.data(), kSettingsSize);
        change(b);
        const uint16_t sum = checksum_settings(b.data());
        b[2046] = uint8_t(sum), b[2047] = uint8_t(sum >> 8);
        scramble_settings(b.data(), kSettingsSize);
        set_raw(b);
    }
};

TEST_F(SettingsFile, WrittenScrambledWithItsChecksum) {
    interactive_run = true;
    mode_flags = 0x6001;
    settings.memory_kb = 640;
    ASSERT_EQ(save_settings(), 0);
    std::vector<uint8_t> b = raw();
    ASSERT_EQ(b.size(), 2048u);
    EXPECT_EQ(b[0], 0xAA);  // the marker stands unchanged in the file
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 9, b.begin() + 16),
              (std::vector<uint8_t>{0xF7, 0xF5, 0xFC, 0xB7, 0xBC, 0xBF, 0xF1}));  // 00 03 09 "COM" 00
    EXPECT_EQ(pc::_chmod("C:\\K-avix-░.░░░"_cp, 0) & 0x07, 3);  // read-only and hidden
    scramble_settings(b.data(), kSettingsSize);
    EXPECT_EQ(b[2046] | (b[2047] << 8), checksum16(b.data(), 2046));
    EXPECT_EQ(b[1897] | (b[1898] << 8), 640);
    EXPECT_EQ(b[1899] | (b[1900] << 8), 0x6001);  // the flags of an interactive run
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1884])), std::string("Kavix═░═.░░░"_cp));

    // A batch run keeps the flags of the last interactive one; /E writes a
    // normal file over the read-only one.
    interactive_run = false;
    mode_flags = kModeAlways | kModeNormalAttributes;
    ASSERT_EQ(save_settings(), 0);
    b = raw();
    scramble_settings(b.data(), kSettingsSize);
    EXPECT_EQ(b[1899] | (b[1900] << 8), 0x6001);
    EXPECT_EQ(pc::_chmod("C:\\K-avix-░.░░░"_cp, 0) & 0x07, 0);
}

TEST_F(SettingsFile, ReadBackAndDamagedFilesLeaveTheDefaults) {
    copy_text(settings.viewer, sizeof settings.viewer, "lister.com");
    settings.bios_date_sum = sum_bios_date();
    settings.int13_segment = 0xF000, settings.int13_offset = 0x1300;
    ASSERT_EQ(save_settings(), 0);
    const std::vector<uint8_t> good = raw();

    settings = default_settings();
    EXPECT_EQ(read_settings_file(), 0);
    EXPECT_STREQ(settings.viewer, "lister.com");

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int16_t result;
    };
    std::vector<uint8_t> short_file(good.begin(), good.end() - 1);
    std::vector<uint8_t> flipped = good;
    flipped[1700] ^= 0x04;
    std::vector<uint8_t> no_marker = good;
    no_marker[0] = 0x55;
    const Case cases[] = {
        {"2047 bytes", short_file, 5},
        {"one bit changed", flipped, 0},
        {"no marker", no_marker, 0},
    };
    for (const Case& c : cases) {
        set_raw(c.bytes);
        settings = default_settings();
        EXPECT_EQ(read_settings_file(), c.result) << c.what;
        EXPECT_STREQ(settings.viewer, "wpview.exe") << c.what;
    }

    // A sealed file whose record says 19 extensions: that record takes its
    // default, the rest of the block is taken.
    set_raw(good);
    rewrite([](std::vector<uint8_t>& b) { b[9 + 2] = 19; });
    settings = default_settings();
    EXPECT_EQ(read_settings_file(), 0);
    EXPECT_STREQ(settings.viewer, "lister.com");
    EXPECT_EQ(settings.common.count, 9);
}

TEST_F(SettingsFile, NewMachineFindsTheBiosEntryAndRemembersTheMemorySize) {
    // Settings written on another machine: another BIOS date and 600 KB.
    settings.bios_date_sum = uint16_t(sum_bios_date() + 1);
    settings.memory_kb = 600;
    settings.int13_segment = 0xF000, settings.int13_offset = 0x1234;
    ASSERT_EQ(save_settings(), 0);
    settings = default_settings();
    EXPECT_EQ(read_settings_file(), 0);
    EXPECT_EQ(bios_int13_entry(), pc::disk::kBiosDiskEntry);  // what DOS saved at boot
    EXPECT_EQ(settings.memory_kb, 640);
    EXPECT_EQ(settings.bios_date_sum, sum_bios_date());
    EXPECT_EQ(sum_bios_date(), 0xC2C9);  // "01/01/92"

    // On the same machine the remembered entry stands: DOS is not asked.
    settings.int13_offset = 0x1234;
    ASSERT_EQ(save_settings(), 0);
    settings = default_settings();
    EXPECT_EQ(read_settings_file(), 0);
    EXPECT_EQ(bios_int13_entry(), pc::far_ptr(0xF000, 0x1234));
}

TEST_F(SettingsFile, EntryTracedWhenDosSavedAHandlerBelowTheRom) {
    // A boot-time routine in front of the BIOS: DOS saved it as its disk handler.
    start({{"DOSPC_RESIDENT", "mem:639,13:stealth-boot,13:pass,13:call"}});
    for (uint8_t flags : {uint8_t(0), kNoDosQueries}) {
        second_flags = flags;
        if (flags == 0) pc::keyboard::push(kBiosEnter);  // past the warning that DOS's handler is not the BIOS
        settings = default_settings();
        EXPECT_EQ(read_settings_file(), 0) << int(flags);
        EXPECT_EQ(bios_int13_entry(), pc::disk::kBiosDiskEntry) << int(flags);
        EXPECT_EQ(settings.memory_kb, 639);
    }
}

TEST_F(SettingsFile, NoBiosEntryIsFatal) {
    // A routine that answers INT 13h itself, never reaching the ROM, which DOS
    // took for its disk handler.
    const pc::far_ptr hider = pc::install_resident(0x13, 0x0D00, [](pc::Regs& r, pc::far_ptr) { r.ax = 0; });
    pc::Regs r;
    r.ax = 0x1300;
    r.ds = hider.seg, r.dx = hider.off, r.es = hider.seg, r.bx = hider.off;
    pc::interrupt(0x2F, r);
    EXPECT_TRUE(trace_bios_int13().is_null());
    pc::keyboard::push(kBiosEnter);  // past the warning that DOS's handler is not the BIOS
    pc::keyboard::push(kBiosEsc);  // cuts the siren short
    pc::keyboard::push(kBiosEsc);  // closes the box
    settings = default_settings();
    EXPECT_EQ(read_settings_file(), 10);
}

}  // namespace
}  // namespace kavix::test
