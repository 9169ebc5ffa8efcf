/*
 * Each test boots a fresh headless machine, puts characters in text memory or a pixel on a
 * graphics page, and compares the picture from render() or the files from write() with values
 * worked out by hand. Output goes to a temporary folder that the fixture creates after the boot
 * and removes at the end. The last test takes the failure paths, where the functions must return
 * false and name the path on stderr.
 */
#include "platform/host/snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/bios/bios.h"
#include "platform/bios/console_fonts.h"
#include "platform/core_test_util.h"
#include "platform/cpu.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace {

using pc::test::slurp;

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        dir = pc::test::temp_path("snapshot");
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SnapshotTest, TextFilesShowGlyphsAndAttributes) {
    // Pairs of character code and attribute: control codes that need pictographs, both ends of the
    // Cyrillic and block range, and plain ASCII.
    const uint8_t cells[][2] = {{0, 0x07}, {1, 0x1F}, {0x18, 0x70}, {0x7F, 0x8C}, {0x80, 0x4E}, {0xDB, 0x00}, {'a', 0xFF}};
    for (size_t i = 0; i < std::size(cells); ++i) {
        // A text cell is two bytes, the character at the even offset and the attribute after it,
        // so cell 3 fills offsets 6 and 7.
        pc::pokeb(0xB800, uint16_t(i * 2), cells[i][0]);
        pc::pokeb(0xB800, uint16_t(i * 2 + 1), cells[i][1]);
    }
    ASSERT_TRUE(pc::snapshot::write((dir / "s").string()));
    std::istringstream txt(slurp(dir / "s.txt"));
    std::string line;
    std::getline(txt, line);
    // Code 0 comes out as a space. Seven cells were set, so 73 blanks fill the line to 80.
    EXPECT_EQ(line, " ☺↑⌂А█a" + std::string(73, ' '));
    int lines = 1;
    while (std::getline(txt, line)) ++lines;
    EXPECT_EQ(lines, 25);
    std::string attr = slurp(dir / "s.attr");
    // A line is 80 cells of two digits plus the newline, 161 bytes.
    EXPECT_EQ(attr.size(), 25u * 161u);
    // Seven cells give 14 digits; the closing 07 is the eighth cell, still as the boot left it.
    EXPECT_EQ(attr.substr(0, 16), "071F708C4E00FF07");
    EXPECT_EQ(attr[160], '\n');
}

TEST_F(SnapshotTest, TextPictureUsesTheConsoleFontAndTextColours) {
    pc::poke(0xB800, 0, 0x1E41);  // 'A' yellow on blue
    pc::snapshot::Picture p = pc::snapshot::render();
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 400);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            // The top bit of a font row is the leftmost pixel. Attribute 1Eh gives foreground 14
            // and background 1.
            bool on = pc::font8x16['A'][y] & (0x80 >> x);
            EXPECT_EQ(p.pixels[size_t(y * 640 + x)], on ? 14 : 1) << x << "," << y;
        }
    EXPECT_EQ(p.rgb[14][0], 0xFF);
    EXPECT_EQ(p.rgb[6][1], 0x55);  // brown, not dark yellow
    ASSERT_TRUE(pc::snapshot::write((dir / "p").string()));
    EXPECT_GT(std::filesystem::file_size(dir / "p.png"), 100u);
}

TEST_F(SnapshotTest, GraphicsModesShowTheVisualPageOnly) {
    pc::test::call_int(0x10, 0x0010);  // 640 x 350
    ASSERT_TRUE(pc::gfx::active());
    pc::gfx::set_page_pixel(0, 5, 7, 12);
    pc::snapshot::Picture p = pc::snapshot::render();
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 350);
    EXPECT_EQ(p.pixels[size_t(7 * 640 + 5)], 12);
    // A leftover file would make the check for absence below fail for the wrong reason.
    std::filesystem::remove(dir / "g.txt");
    ASSERT_TRUE(pc::snapshot::write((dir / "g").string()));
    EXPECT_TRUE(std::filesystem::exists(dir / "g.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "g.txt"));
}

TEST_F(SnapshotTest, UnwritablePathIsReported) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pc::snapshot::write("/nonexistent/folder/x"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent/folder/x.txt"), std::string::npos);
    // A disk that fills up while the picture is written (noise does not
    // compress, so the writer fails in the middle of its rows).
    pc::snapshot::Picture noise;
    noise.width = 640;
    noise.height = 480;
    uint32_t seed = 1;
    // The fixed seed makes the same noise on each run; unsigned arithmetic wraps, and the shift
    // keeps the top five bits.
    for (int i = 0; i < 640 * 480; ++i) noise.pixels.push_back(uint8_t((seed = seed * 1103515245u + 12345u) >> 27));
    testing::internal::CaptureStderr();
    // This device opens normally but refuses the data, so the failure comes from writing and not
    // from opening.
    EXPECT_FALSE(pc::snapshot::write_png("/dev/full", noise));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/dev/full"), std::string::npos);
}

}  // namespace
