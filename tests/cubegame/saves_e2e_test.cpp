// cubegame end to end: F2 over a saved game on a disk that fills part way
// keeps the old save byte for byte; with room it gives exactly the new one.
#include <gtest/gtest.h>

#include "cubegame/test_support.h"
#include "platform/disk/disk_test_fixture.h"
#include "tests/harness/harness.h"

namespace {

using pc::disk::testing::DiskTest;

// A 3 x 3 game: the layer marked, 110 turns on top of the 25 of the
// scramble (516 characters to save, more than a cluster), F2, then the end.
std::string played() {
    std::string keys = "Space Enter 1 ";
    for (int i = 0; i < 110; ++i) keys += "G ";
    return keys + "< Esc y";
}

class CubegameSaves : public DiskTest {
protected:
    harness::Result play(std::map<std::string, std::string> files = {}) {
        harness::Options o;
        o.keys = played();
        o.files = std::move(files);
        o.env = images;
        return harness::run(CUBEGAME_BIN, o);
    }
    std::map<std::string, std::string> images;
};

TEST_F(CubegameSaves, ASaveThatDoesNotFitKeepsTheOldOne) {
    const std::string old = cubegame::test::kSolved3 + "000";
    // C: on a hard disk of 512-byte clusters with the old save and no room besides.
    const std::string hd = make_hard_disk("hd0.img", {{6, 5, "CUBE"}}, {});
    const uint32_t c = offsets[0];
    write_host(path("old.cub"), old);
    ASSERT_EQ(sh("mcopy -i " + at(hd, c) + " " + path("old.cub") + " ::VISUAL3.CUB"), 0);
    fill(hd, c, 0);
    images = {{"DOSPC_HDD0", hd}};
    harness::Result r = play();
    EXPECT_EQ(r.exit_code, 0) << r.err;  // the game goes on to its end
    std::string out;
    ASSERT_EQ(sh("mtype -i " + at(hd, c) + " ::VISUAL3.CUB", &out), 0);
    EXPECT_EQ(out, old);
    ASSERT_EQ(sh("mdir -a -b -i " + at(hd, c) + " ::", &out), 0);
    EXPECT_EQ(out.find("$$$"), std::string::npos) << out;
    EXPECT_EQ(fsck(hd, c, &out), 0) << out;

    // With room the save over the old one is the game just played.
    images.clear();
    const std::string fresh = play().file("VISUAL3.CUB");
    ASSERT_EQ(fresh.size(), 111u + 3 * (25 + 110));
    harness::Result again = play({{"VISUAL3.CUB", old}});
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.file("VISUAL3.CUB"), fresh);
}

}  // namespace
