/*
 * Checks both directions of the window file against the emulated text screen: cells read into
 * bytes, and bytes placed back as cells. Every test starts from a screen full of dots, so a stray
 * write stands out. The clipping test keeps one expected copy of video memory, adds each allowed
 * change to it and compares the whole copy after the loads.
 */
#include "vrk/window_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "platform/memory.h"

namespace vrk {
namespace {

class WindowFile : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        fill_rect(1, 1, kScreenCols, kScreenRows, '.', 0x07);
    }
    static std::vector<uint8_t> video_bytes() {
        const uint8_t* v = pc::linear(pc::kColourTextSeg, 0);
        // The 200 bytes past the screen reveal writes that run beyond its last cell.
        return std::vector<uint8_t>(v, v + kScreenBytes + 200);
    }
};

TEST_F(WindowFile, BytesAreSizeThenCellsRowByRow) {
    put_text_at(10, 5, "ABCDE", 0x1E);
    put_text_at(10, 6, "fghij", 0x2F);
    // Columns 11..13 cut the text on both sides, so A, E, f and j must not appear.
    const std::vector<uint8_t> bytes = window_file_bytes({11, 5, 13, 6});
    const std::vector<uint8_t> expected = {3, 2, 'B', 0x1E, 'C', 0x1E, 'D', 0x1E, 'g', 0x2F, 'h', 0x2F, 'i', 0x2F};
    EXPECT_EQ(bytes, expected);

    fill_rect(1, 1, kScreenCols, kScreenRows, ' ', 0x07);
    ASSERT_TRUE(place_window_file(bytes.data(), bytes.size(), 1, 1));
    EXPECT_EQ(cell_char(1, 1), 'B');
    EXPECT_EQ(cell_attr(3, 2), 0x2F);
    EXPECT_EQ(cell_char(4, 1), ' ');
}

TEST_F(WindowFile, LoadsAreClippedToTheScreenAndToTheData) {
    // A stored window of 255 x 255 cells at the bottom-right corner: only the
    // four cells that land on the screen are written.
    std::vector<uint8_t> big = {255, 255};
    for (int i = 0; i < 255 * 255; ++i) {
        big.push_back(uint8_t('a' + i % 26));
        big.push_back(0x4F);
    }
    std::vector<uint8_t> expected = video_bytes();
    auto set_expected = [&](int x, int y, uint8_t ch, uint8_t attr) {
        expected[size_t(((y - 1) * 80 + x - 1) * 2)] = ch;
        expected[size_t(((y - 1) * 80 + x - 1) * 2 + 1)] = attr;
    };
    set_expected(79, 24, 'a', 0x4F);
    set_expected(80, 24, 'b', 0x4F);
    // The second stored row begins at cell 255, and 255 % 26 = 21 gives 'v'. A loader that counted
    // only visible cells would put 'c' here.
    set_expected(79, 25, uint8_t('a' + 255 % 26), 0x4F);
    set_expected(80, 25, uint8_t('a' + 256 % 26), 0x4F);
    ASSERT_TRUE(place_window_file(big.data(), big.size(), 79, 24));
    EXPECT_EQ(video_bytes(), expected);

    // A file that promises 10 x 10 cells but holds two and a half: two cells.
    const std::vector<uint8_t> short_file = {10, 10, 'x', 0x1F, 'y', 0x1F, 'z'};
    ASSERT_TRUE(place_window_file(short_file.data(), short_file.size(), 1, 1));
    set_expected(1, 1, 'x', 0x1F);
    set_expected(2, 1, 'y', 0x1F);
    EXPECT_EQ(video_bytes(), expected);

    // One byte lacks the height, so the load is refused and the screen stays unchanged.
    const uint8_t one = 5;
    EXPECT_FALSE(place_window_file(&one, 1, 1, 1));
    EXPECT_TRUE(place_window_file(big.data(), 2, 1, 1));  // size only: nothing to place
    EXPECT_EQ(video_bytes(), expected);
}

}  // namespace
}  // namespace vrk
