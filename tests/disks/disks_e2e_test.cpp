// The disks through a real program binary and the headless host: files on
// floppy and hard disk images, resident routines and the restart.
#include <gtest/gtest.h>

#include "platform/disk/disk_test_fixture.h"
#include "tests/harness/harness.h"

namespace {

using pc::disk::testing::DiskTest;

// Makes floppy and hard disk images, hands them to disktool through DOSPC_ environment settings
// and checks the outcome from two sides: disktool's own output, and mtools and fsck on the image
// files. The tool helper starts a new process per call, so whatever one call leaves for the next
// must be in the images. No final snapshot is requested, as these tests look at no screen.
class DisksE2e : public DiskTest {
protected:
    harness::Result tool(std::vector<std::string> args, const std::map<std::string, std::string>& images) {
        harness::Options o;
        o.args = std::move(args);
        o.env = images;
        o.final_snapshot = false;
        return harness::run(DISKTOOL_BIN, o);
    }
};

TEST_F(DisksE2e, FilesOnFloppyPrimaryAndLogicalDrives) {
    std::string fd = make_floppy("a.img");
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM0"}}, {{1, 2, "LOG0"}});
    // Copied because offsets is about hd1 once the next disk is made: offsets[0] below is the
    // start of PRIM1.
    std::vector<uint32_t> hd0_offsets = offsets;
    std::string hd1 = make_hard_disk("hd1.img", {{1, 2, "PRIM1"}}, {});
    write_host(path("from.txt"), "written by mtools");
    ASSERT_EQ(sh("mcopy -i " + at(hd1, offsets[0]) + " " + path("from.txt") + " ::FROM.TXT"), 0);
    const std::map<std::string, std::string> images = {
        {"DOSPC_FDD0", fd}, {"DOSPC_HDD0", hd0}, {"DOSPC_HDD1", hd1}};
    // C: the primary of 80h, D: that of 81h, E: the logical drive of 80h.
    for (auto [name, text] : {std::pair{"A:\\ON_A.TXT", "floppy"}, {"C:\\ON_C.TXT", "primary"},
                              {"E:\\ON_E.TXT", "logical"}}) {
        harness::Result r = tool({"write", name, text}, images);
        EXPECT_EQ(r.exit_code, 0) << name << r.err;
    }
    harness::Result r = tool({"cat", "D:\\FROM.TXT"}, images);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("written by mtools"), std::string::npos) << r.out;
    std::string out;
    ASSERT_EQ(sh("mtype -i " + fd + " ::ON_A.TXT", &out), 0);
    EXPECT_EQ(out, "floppy");
    ASSERT_EQ(sh("mtype -i " + at(hd0, hd0_offsets[0]) + " ::ON_C.TXT", &out), 0);
    EXPECT_EQ(out, "primary");
    ASSERT_EQ(sh("mtype -i " + at(hd0, hd0_offsets[1]) + " ::ON_E.TXT", &out), 0);
    EXPECT_EQ(out, "logical");
    EXPECT_EQ(fsck(fd, 0, &out), 0) << out;
    EXPECT_EQ(fsck(hd0, hd0_offsets[0], &out), 0) << out;
    EXPECT_EQ(fsck(hd0, hd0_offsets[1], &out), 0) << out;
}

TEST_F(DisksE2e, ResidentRoutinesHideTheBootSectorFromDosOnly) {
    std::string hd0 = make_hard_disk("hd0.img", {{6, 5, "PRIM0"}}, {});
    std::vector<uint8_t> original = sectors(hd0, 63);
    patch(hd0, 2 * 512, original);                         // the copy a stealth routine keeps
    // Overwrites bytes 3 to 8 of sector 63, from image offset 32259 on, so the sector and its copy
    // in sector 2 now differ.
    patch(hd0, 63 * 512 + 3, {'I', 'N', 'F', 'E', 'C', 'T'});  // the sector on the disk
    const std::map<std::string, std::string> env = {{"DOSPC_HDD0", hd0},
                                                    {"DOSPC_RESIDENT", "mem:639,13:stealth-boot,13:pass"}};
    harness::Result r = tool({"trace"}, env);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("F000:1300"), std::string::npos) << r.out;
    r = tool({"sector", "2", "0"}, env);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    char hex[40] = {};
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02X", original[size_t(i)]);
    // The marker would show within these 16 bytes, with 49 ('I') as the fourth, so finding the
    // original bytes proves that the read was answered from the copy.
    EXPECT_NE(r.out.find(hex), std::string::npos) << r.out;
}

TEST_F(DisksE2e, RestartKeepsWhatWasWrittenAndSkipsExitHandlers) {
    std::string fd = make_floppy("a.img");
    harness::Result r = tool({"restart", "A:\\LAST.TXT", "before the restart"}, {{"DOSPC_FDD0", fd}});
    // disktool returns 1 if the write fails and 3 if the jump comes back, so 0 can only come from
    // the restart itself.
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.err.find("the machine restarts (warm start)"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("exit handler ran"), std::string::npos) << r.err;
    std::string out;
    // disktool never closes this file, so the text is on the floppy only if the restart flushes
    // open files.
    ASSERT_EQ(sh("mtype -i " + fd + " ::LAST.TXT", &out), 0) << out;
    EXPECT_EQ(out, "before the restart");
    EXPECT_EQ(fsck(fd, 0, &out), 0) << out;
}

}  // namespace
