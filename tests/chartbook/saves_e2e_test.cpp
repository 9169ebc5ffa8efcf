// chartbook end to end: saves over existing documents on a disk that fills
// up part way through keep the old file byte for byte and say so, and a
// save with room gives exactly the new bytes.
#include <gtest/gtest.h>

#include "platform/disk/disk_test_fixture.h"
#include "tests/harness/harness.h"

namespace {

using pc::disk::testing::DiskTest;

const std::string kOldTable = "2 2\r\n X Y\r\n 1 2\r\n 3 4\r\n";

// A new table of 120 rows and 12 columns typed in the editor (every value
// 0), saved with F2 under the name OLD (the name rule makes OLD.DAT; ДА to
// the overwrite question), then F10 and back out of the next menus.
const std::string kBigTableSaved =
    "Space \"0\" Enter Enter Enter \"120\" Enter \"12\" Enter "
    "F2 \"old\" Enter Enter Enter snap:saved F10 Esc Esc";

// What that table's file holds: the counts, the names not_1..not_12, the rows.
std::string big_table() {
    std::string text = "120 12\r\n";
    for (int c = 1; c <= 12; ++c) {
        char name[16];
        std::snprintf(name, sizeof name, " %-8s", ("not_" + std::to_string(c)).c_str());
        text += name;
    }
    text += "\r\n";
    for (int r = 0; r < 120; ++r) {
        for (int c = 0; c < 12; ++c) text += " 0       ";
        text += "\r\n";
    }
    return text;
}

class ChartbookSaves : public DiskTest {
protected:
    harness::Result chartbook(const std::string& keys, std::map<std::string, std::string> files = {}) {
        harness::Options o;
        o.keys = keys;
        o.files = std::move(files);
        o.env = images;
        o.env["DOSPC_MOUSE"] = "none";
        return harness::run(CHARTBOOK_BIN, o);
    }
    // C: on a hard disk image of 512-byte clusters holding the given files,
    // filled so that `left` bytes stay free.
    void full_disk(const std::map<std::string, std::string>& files, uint64_t left) {
        hd = make_hard_disk("hd0.img", {{6, 5, "CHART"}}, {});
        c_at = offsets[0];
        for (auto& [name, text] : files) {
            write_host(path("put.tmp"), text);
            ASSERT_EQ(sh("mcopy -i " + at(hd, c_at) + " " + path("put.tmp") + " ::" + name), 0);
        }
        fill(hd, c_at, left);
        images = {{"DOSPC_HDD0", hd}};
    }
    std::string mtype(const std::string& name) {
        std::string out;
        return sh("mtype -i " + at(hd, c_at) + " ::" + name, &out) == 0 ? out : "(missing)";
    }
    std::string listing() {
        std::string out;
        sh("mdir -a -b -i " + at(hd, c_at) + " ::", &out);
        return out;
    }

    std::string hd;
    uint32_t c_at = 0;
    std::map<std::string, std::string> images;
};

TEST_F(ChartbookSaves, ATableThatDoesNotFitKeepsTheOldFile) {
    full_disk({{"OLD.DAT", kOldTable}}, 512);
    harness::Result r = chartbook(kBigTableSaved);
    EXPECT_EQ(r.exit_code, 97) << r.err;
    EXPECT_EQ(mtype("OLD.DAT"), kOldTable);
    EXPECT_EQ(listing().find("$$$"), std::string::npos) << listing();
    // Not saved: the editor keeps the form of a new table (a saved one
    // shows its name in the loaded form).
    EXPECT_EQ(r.snapshot("saved").text(10, 1, 38), " ВВЕДИТЕ РАЗМЕРЫ ТАБЛИЦЫ, ЧИСЛО СТРОК:");
    std::string out;
    EXPECT_EQ(fsck(hd, c_at, &out), 0) << out;

    // With room the same save replaces the file with exactly the new bytes.
    images.clear();
    harness::Result ok = chartbook(kBigTableSaved, {{"OLD.DAT", kOldTable}});
    EXPECT_EQ(ok.exit_code, 97) << ok.err;
    EXPECT_EQ(ok.file("OLD.DAT"), big_table());
    EXPECT_EQ(ok.snapshot("saved").text(1, 2, 16), "ИМЯ:    OLD.DAT ");
}

TEST_F(ChartbookSaves, TheSettingsFileOnAFullDiskStaysAndNoSignalSounds) {
    full_disk({{"QV_SET.QV", "5 5"}}, 0);
    // The set-up menu: sensitivity 100 and 1, then item 2 saves.
    const std::string keys = "Space \"7\" Enter \"1\" Enter \"100\" Enter \"1\" Enter \"2\" Enter Esc \"8\" Enter";
    harness::Result r = chartbook(keys);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(mtype("QV_SET.QV"), "5 5");
    EXPECT_TRUE(r.tones().empty());
    EXPECT_EQ(listing().find("$$$"), std::string::npos) << listing();

    images.clear();
    harness::Result ok = chartbook(keys, {{"qv_set.qv", "5 5"}});
    EXPECT_EQ(ok.exit_code, 0) << ok.err;
    EXPECT_EQ(ok.file("qv_set.qv"), "100 1");
    EXPECT_FALSE(ok.tones().empty());
}

}  // namespace
