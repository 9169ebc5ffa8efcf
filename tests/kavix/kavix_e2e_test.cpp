// kavix end to end: the program started headless on disk images made with
// mkfs.fat and mtools, in batch mode and interactively, with its exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/disk/disk_test_fixture.h"
#include "platform/text.h"
#include "tests/harness/harness.h"

namespace {

using namespace pc::literals;
using pc::disk::testing::DiskTest;

// Batch runs need no keys: the work runs to its end after the script.
const char* const kNoKeys = "";

uint16_t word(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }

class KavixE2e : public DiskTest {
protected:
    harness::Result kavix(std::vector<std::string> args, const std::string& keys = kNoKeys,
                          std::map<std::string, std::string> env = {}) {
        harness::Options o;
        o.args = std::move(args);
        o.keys = keys;
        for (auto& [k, v] : images) env.emplace(k, v);
        o.env = env;
        return harness::run(KAVIX_BIN, o);
    }

    // A hard disk whose C: holds a COM file in a folder.
    std::string make_c(const std::string& name = "hd0.img") {
        std::string hd = make_hard_disk(name, {{6, 5, "PRIM0"}}, {});
        c_at = offsets[0];
        write_host(path("run.com"), std::string("\xE9\x5A\x00", 3) + std::string(97, '\x90'));
        EXPECT_EQ(sh("mmd -i " + at(hd, c_at) + " ::/TOOLS"), 0);
        EXPECT_EQ(sh("mcopy -i " + at(hd, c_at) + " " + path("run.com") + " ::/TOOLS/RUN.COM"), 0);
        return hd;
    }
    std::string make_a() {
        std::string fd = make_floppy("a.img");
        write_host(path("readme.txt"), "abc");
        EXPECT_EQ(sh("mcopy -i " + fd + " " + path("readme.txt") + " ::README.TXT"), 0);
        return fd;
    }
    // A file of a FAT volume, read with mtools ("" when missing).
    std::string mtype(const std::string& image, uint32_t offset, const std::string& dos) {
        const std::string out = path("mcopy.out");
        std::remove(out.c_str());
        if (sh("mcopy -n -i " + at(image, offset) + " \"::" + dos + "\" " + out) != 0) return "";
        return harness::read_file(out);
    }

    // Small program files, `count` of them in folders of 100, copied onto a volume.
    void put_programs(const std::string& image, uint32_t offset, int count) {
        const std::string tree = path("tree");
        for (int i = 0; i < count; ++i) {
            const std::string folder = tree + "/D" + std::to_string(i / 100);
            std::filesystem::create_directories(folder);
            write_host(folder + "/P" + std::to_string(i % 100) + ".COM", "program " + std::to_string(i));
        }
        ASSERT_EQ(sh("mcopy -s -i " + at(image, offset) + " " + tree + "/* ::"), 0);
        std::filesystem::remove_all(tree);
    }

    std::map<std::string, std::string> images;
    uint32_t c_at = 0;
};

// Unattended runs as from a batch file, with no key script at all: the
// program polls its stop key all through the work, and still runs to its end.
TEST_F(KavixE2e, UnattendedRunsWithoutAKeyScriptWorkToTheirEnd) {
    const std::string floppy_table = pc::cp866_to_utf8("KAVIX═░═.░░░"_cp);
    const std::string c_table = pc::cp866_to_utf8("KAVIX═C═.░░░"_cp);
    struct Case {
        bool floppy;
        int files;
    };
    for (const Case c : {Case{true, 300}, Case{true, 2000}, Case{false, 300}, Case{false, 2000}}) {
        SCOPED_TRACE((c.floppy ? "A: " : "C: ") + std::to_string(c.files));
        const std::string image = c.floppy ? make_a() : make_c();
        const uint32_t offset = c.floppy ? 0 : c_at;
        const std::string disk = c.floppy ? "A:" : "C:";
        const std::string& table = c.floppy ? floppy_table : c_table;
        put_programs(image, offset, c.files);
        images = {{c.floppy ? "DOSPC_FDD0" : "DOSPC_HDD0", image}};
        harness::Result r = kavix({disk, "/W", "/A"}, kNoKeys, {{"DOSPC_KEYS", ""}});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string built = mtype(image, offset, table);
        ASSERT_GT(built.size(), size_t(c.files) * 25);

        // One more program; the update of the next day writes the table again with it.
        write_host(path("new.com"), "new");
        ASSERT_EQ(sh("mcopy -i " + at(image, offset) + " " + path("new.com") + " ::D0/NEW.COM"), 0);
        r = kavix({disk, "/U"}, kNoKeys, {{"DOSPC_KEYS", ""}, {"DOSPC_CLOCK", "2027-01-01 09:00:00"}});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string updated = mtype(image, offset, table);
        EXPECT_EQ(updated.size(), built.size() + 25);             // one file record more
        EXPECT_NE(updated.substr(465, 10), built.substr(465, 10));  // a new date in the header
        std::string out;
        EXPECT_EQ(fsck(image, offset, &out), 0) << out;
    }
}

TEST_F(KavixE2e, BuildsTheTableOfADiskInBatchMode) {
    const std::string hd = make_c();
    images = {{"DOSPC_HDD0", hd}};
    harness::Result r = kavix({"C:", "/W", "/A"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Kavixlens v.6.01"), std::string::npos) << r.out;  // the exit banner

    const std::string table = mtype(hd, c_at, pc::cp866_to_utf8("KAVIX═C═.░░░"_cp));
    // Banner, header, master boot and boot sector copies, one directory, one file.
    ASSERT_EQ(table.size(), 465u + 596 + 512 + 512 + 17 + 25);
    EXPECT_EQ(table.substr(462, 3), "\r\n\x1A");
    EXPECT_EQ(word(table, 465), 8);
    std::string attributes;
    sh("mattrib -i " + at(hd, c_at) + " ::" + pc::cp866_to_utf8("KAVIX═C═.░░░"_cp), &attributes);
    EXPECT_NE(attributes.find("R"), std::string::npos) << attributes;
    EXPECT_NE(attributes.find("H"), std::string::npos) << attributes;
    // The settings went to the program's directory, C:\ of the same disk.
    const std::string settings = mtype(hd, c_at, pc::cp866_to_utf8("K-AVIX-░.░░░"_cp));
    ASSERT_EQ(settings.size(), 2048u);
    EXPECT_EQ(uint8_t(settings[0]), 0xAA);
    std::string out;
    EXPECT_EQ(fsck(hd, c_at, &out), 0) << out;

    // A lower-case letter is the same disk; a second build replaces the table.
    r = kavix({"c:", "/w", "/a"}, kNoKeys, {{"DOSPC_CLOCK", "2027-01-02 08:30:00"}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string again = mtype(hd, c_at, pc::cp866_to_utf8("KAVIX═C═.░░░"_cp));
    ASSERT_EQ(again.size(), table.size());
    EXPECT_NE(again.substr(465, 10), table.substr(465, 10));  // a new date in the header
    EXPECT_EQ(fsck(hd, c_at, &out), 0) << out;
}

TEST_F(KavixE2e, OnceADaySkipOfDiskCEndsWithExitCode1) {
    const std::string hd = make_c();
    const std::string fd = make_a();
    images = {{"DOSPC_HDD0", hd}, {"DOSPC_FDD0", fd}};
    ASSERT_EQ(kavix({"C:", "A:", "/W", "/A"}).exit_code, 0);
    const std::string c_table = mtype(hd, c_at, pc::cp866_to_utf8("KAVIX═C═.░░░"_cp));
    ASSERT_FALSE(c_table.empty());
    ASSERT_FALSE(mtype(fd, 0, pc::cp866_to_utf8("KAVIX═░═.░░░"_cp)).empty());

    // The same day: both disks are skipped; for C: the exit code says so.
    harness::Result r = kavix({"C:", "A:", "/D", "/U"});
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(mtype(hd, c_at, pc::cp866_to_utf8("KAVIX═C═.░░░"_cp)), c_table);
    r = kavix({"A:", "/D", "/U"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The next day C: is checked.
    r = kavix({"C:", "/D", "/U"}, kNoKeys, {{"DOSPC_CLOCK", "2027-01-01 09:00:00"}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST_F(KavixE2e, FatalStartUpErrorEndsWithExitCode10) {
    // A machine of 16 KB: no room for the program's screen.
    harness::Result r = kavix({"C:", "/W"}, kNoKeys, {{"DOSPC_MEMORY_KB", "16"}});
    EXPECT_EQ(r.exit_code, 10) << r.err;
    EXPECT_NE(r.out.find("Мало памяти !"), std::string::npos) << r.out;
    EXPECT_FALSE(r.has_file(pc::cp866_to_utf8("K-AVIX-░.░░░"_cp)));
}

TEST_F(KavixE2e, BadArgumentsShowTheirMessageAndEndWithExitCode0) {
    struct Case {
        const char* arg;
        const char* message;
    } cases[] = {
        {"/X", "Неизвестный ключ:"},
        {"FOO", "Неверный параметр в командной строке:"},
        {"1:", "Неверный параметр в командной строке:"},
    };
    auto text = [](const harness::Snapshot& s) {
        std::string screen;
        for (const std::string& row : s.rows) screen += row + "\n";
        return screen;
    };
    for (const Case& c : cases) {
        // Esc cuts the siren short; the box then waits for its key. F10 there
        // ends the run as well, before the exit handler is installed.
        for (const char* close : {"Esc", "F10"}) {
            harness::Result r = kavix({"C:", c.arg}, std::string("Esc snap:box ") + close);
            EXPECT_EQ(r.exit_code, 0) << c.arg << r.err;
            const std::string screen = text(r.snapshot("box"));
            EXPECT_NE(screen.find(c.message), std::string::npos) << c.arg << "\n" << screen;
            EXPECT_NE(screen.find(std::string(" ") + c.arg + " "), std::string::npos) << c.arg << "\n" << screen;
            EXPECT_FALSE(r.has_file(pc::cp866_to_utf8("K-AVIX-░.░░░"_cp))) << c.arg;  // nothing saved
            // The DOS screen is back: nothing of the program stays on it.
            const std::string after = text(r.snapshot());
            EXPECT_EQ(after.find("Kavixlens"), std::string::npos) << c.arg << " " << close << "\n" << after;
            EXPECT_EQ(after.find(c.message), std::string::npos) << c.arg << " " << close << "\n" << after;
        }
    }
}

TEST_F(KavixE2e, InteractiveRunsKeepTheirOptionsInTheSettings) {
    auto flags_of = [](const harness::Result& r) {
        std::string b = r.file(pc::cp866_to_utf8("K-AVIX-░.░░░"_cp));
        if (b.size() != 2048) return -1;
        for (size_t p = 0; p < b.size(); ++p) b[p] = char(uint8_t(b[p]) ^ uint8_t(2048 - p));
        return int(word(b, 1899));
    };
    harness::Result r = kavix({"/F", "/S", "/N"}, "F10");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(flags_of(r), 0x6021);  // fast, sound off, no title wait; /N took the logo away
    // The next run starts with fast mode and sound off; it waits on the title.
    harness::Options o;
    o.keys = "Enter F10";
    o.files[pc::cp866_to_utf8("K-AVIX-░.░░░"_cp)] = r.file(pc::cp866_to_utf8("K-AVIX-░.░░░"_cp));
    harness::Result next = harness::run(KAVIX_BIN, o);
    ASSERT_EQ(next.exit_code, 0) << next.err;
    EXPECT_EQ(flags_of(next), 0x6401);
}

TEST_F(KavixE2e, ADirectoryThatLeadsBackToItsParentIsAReadError) {
    // A:\DIR holds a file and the subdirectory LOOP, whose entry is turned
    // to DIR's own first cluster.
    const std::string fd = make_a();
    ASSERT_EQ(sh("mmd -i " + fd + " ::/DIR ::/DIR/LOOP"), 0);
    ASSERT_EQ(sh("mcopy -i " + fd + " " + path("readme.txt") + " ::/DIR/FILE.TXT"), 0);
    point_entry(fd, "/DIR", "LOOP       ", "/DIR");
    images = {{"DOSPC_FDD0", fd}};

    harness::Result r = kavix({"A:", "/W", "/A"}, "wait:3000 snap:box Esc");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::string screen;
    for (const std::string& row : r.snapshot("box").rows) screen += row + "\n";
    EXPECT_NE(screen.find(" Ошибка чтения на диске  A:"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("На диске больше"), std::string::npos) << screen;
    EXPECT_EQ(mtype(fd, 0, pc::cp866_to_utf8("KAVIX═░═.░░░"_cp)), "");  // no table written
}

TEST_F(KavixE2e, DiskNotAvailable) {
    harness::Result r = kavix({"B:", "/U"}, "Esc snap:box Esc");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const harness::Snapshot s = r.snapshot("box");
    std::string screen;
    for (const std::string& row : s.rows) screen += row + "\n";
    EXPECT_NE(screen.find("Диск B: не доступен !"), std::string::npos) << screen;
}

}  // namespace
