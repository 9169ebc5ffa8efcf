// kavix_test_support.h - a fixture for the unit tests of kavix's disk work: a
// machine booted on disk images made with mkfs.fat and mtools, the program's
// state back at its start, a virtual screen, the BIOS disk entry known and
// the drive map built.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kavix/checksum.h"
#include "kavix/directory_walk.h"
#include "kavix/disk_access.h"
#include "kavix/settings.h"
#include "kavix/start_up.h"
#include "kavix/table_file.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/bios/bios.h"
#include "platform/disk/disk.h"
#include "platform/disk/disk_test_fixture.h"
#include "platform/host/host.h"

namespace kavix::test {

// The program's state as at its start.
inline void reset_program_state() {
    settings = default_settings();
    current_record = &settings.common;
    mode_flags = uint16_t(kModeAlways | kModeLogo | kModeSoundOff);
    second_flags = 0;
    interactive_run = false;
    disk_flags = 0;
    log_directory[0] = 0;
    std::snprintf(program_path, sizeof program_path, "%s", "C:\\KAVIX.EXE");
    free_table_arrays(&new_table);
    free_table_arrays(&old_table);
}

// BIOS key words the tests push.
inline constexpr uint16_t kBiosEsc = 0x011B, kBiosEnter = 0x1C0D;

class KavixDiskTest : public pc::disk::testing::DiskTest {
protected:
    // Subclasses that set up more call this first: it makes the test's folder.
    void SetUp() override { DiskTest::SetUp(); }

    // Boots on the images, as the program finds the machine after start-up.
    void start(const std::map<std::string, std::string>& images) {
        ASSERT_FALSE(dir.empty());
        boot(images);
        // Disk work polls the stop key: a long pause keeps the headless host
        // from ending the run for want of keys.
        pc::host::set_current(pc::host::make_headless_host("wait:86400000", ""));
        reset_program_state();
        ASSERT_EQ(init_screen(25, 80), 0);
        settings.int13_offset = pc::disk::kBiosDiskEntry.off;
        settings.int13_segment = pc::disk::kBiosDiskEntry.seg;
        build_drive_map();
    }

    void TearDown() override {
        close_progress();
        open_window_count = 0;
        top_window = nullptr;
        main_window = Window{};
        free_screen();
        free_table_arrays(&new_table);
        free_table_arrays(&old_table);
        DiskTest::TearDown();
    }

    // A host file with the given bytes.
    std::string host_file(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string p = path(name);
        write_host(p, std::string(bytes.begin(), bytes.end()));
        return p;
    }
    std::string host_file(const std::string& name, const std::string& text) {
        return host_file(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // mcopy of a host file into a volume of an image.
    void put(const std::string& image, const std::string& dos, const std::string& host, uint32_t offset = 0) {
        ASSERT_EQ(sh("mcopy -o -i " + at(image, offset) + " " + host + " ::" + dos), 0) << dos;
    }
    void mkdir(const std::string& image, const std::string& dos, uint32_t offset = 0) {
        ASSERT_EQ(sh("mmd -i " + at(image, offset) + " ::" + dos), 0) << dos;
    }

    // The floppy of most tests: HELLO.COM (a near jump of 90 and 97 NOPs),
    // README.TXT "abc", DOCS\NOTE.TXT (1030 zero bytes), DOCS\OLD\RUN.BAT
    // "HELLO".
    static std::vector<uint8_t> hello_com() {
        std::vector<uint8_t> b = {0xE9, 0x5A, 0x00};
        b.resize(100, 0x90);
        return b;
    }
    std::string make_test_floppy(const std::string& name = "a.img") {
        std::string img = make_floppy(name);
        put(img, "HELLO.COM", host_file("hello.com", hello_com()));
        put(img, "README.TXT", host_file("readme.txt", "abc"));
        mkdir(img, "/DOCS");
        mkdir(img, "/DOCS/OLD");
        put(img, "/DOCS/NOTE.TXT", host_file("note.txt", std::string(1030, '\0')));
        put(img, "/DOCS/OLD/RUN.BAT", host_file("run.bat", "HELLO"));
        return img;
    }

    // A 12-bit FAT entry written into both FATs of a 1.44 MB floppy image.
    void set_fat12(const std::string& image, uint32_t n, uint16_t value) {
        for (uint32_t copy = 0; copy < 2; ++copy) {
            std::vector<uint8_t> fat = sectors(image, 1 + copy * 9, 9);
            const uint32_t at = n * 3 / 2;
            if (n & 1) {
                fat[at] = uint8_t((fat[at] & 0x0F) | ((value << 4) & 0xF0));
                fat[at + 1] = uint8_t(value >> 4);
            } else {
                fat[at] = uint8_t(value);
                fat[at + 1] = uint8_t((fat[at + 1] & 0xF0) | ((value >> 8) & 0x0F));
            }
            patch(image, (1 + copy * 9) * 512, fat);
        }
    }

    // The table of a disk written as a first build writes it; the scan's
    // table stays in new_table.
    void build_table(char letter, uint16_t reserved = 0) {
        DiskContext* disk = scan(letter);
        ASSERT_NE(disk, nullptr);
        ASSERT_EQ(compute_file_checksums(disk), 0);
        disk_flags = 0;
        ASSERT_EQ(write_table_file(disk, &new_table, reserved), 0);
        close_disk(disk);
    }

    // The new table of a disk as a check builds it: opened, walked, summed.
    DiskContext* scan(char letter) {
        DiskContext* disk = open_disk(letter);
        EXPECT_NE(disk, nullptr) << letter;
        if (!disk) return nullptr;
        EXPECT_EQ(alloc_table_arrays(&new_table, kMaxDirectories, kMaxFiles), 0);
        EXPECT_EQ(walk_directory_tree(disk), 0);
        return disk;
    }
    // The file record of a name ("README  TXT"), or null.
    static const FileRecord* file_named(const Table& t, const char* name11) {
        for (uint16_t i = 0; i < t.file_count; ++i)
            if (std::memcmp(t.files[i].name, name11, 11) == 0) return &t.files[i];
        return nullptr;
    }
};

}  // namespace kavix::test
