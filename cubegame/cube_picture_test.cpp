// The cells of the picture: a marked layer, and layers that do not exist.
#include "cubegame/cube_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "cubegame/cube_model.h"
#include "cubegame/test_support.h"

namespace cubegame {
namespace {

// Draws the solved cube plain on page 0, redraws single layers and reads pixels back. Black pixels
// inside a cell tell the interleave pattern from a solid fill, and comparing the whole page shows
// that a layer or axis out of range draws nothing. The coordinates hold for N = 3, where a cell is
// (100 - 1) / 3 = 33 pixels wide.
class Picture : public test::OnScreen {
protected:
    void SetUp() override {
        OnScreen::SetUp();
        pc::setactivepage(0);
        draw_all_faces();
    }
    // Colours seen inside FRONT's cell (0, column).
    static std::vector<int> inside_front(int column) {
        std::vector<int> seen(16);
        // The bounds keep clear of the outlines: column 1 is sampled at x = 175..203, between the
        // edges at 173 and 206.
        for (int y = 215; y < 238; ++y)
            for (int x = 142 + column * 33; x < 171 + column * 33; ++x) ++seen[pc::gfx::page_pixel(0, x, y)];
        return seen;
    }
};

TEST_F(Picture, AMarkedLayerHasWhiteOutlinesOverTheInterleavePattern) {
    draw_layer_x(1, MARKED);
    EXPECT_EQ(pc::gfx::page_pixel(0, 173, 230), pc::WHITE) << "left edge of FRONT column 1";
    EXPECT_EQ(pc::gfx::page_pixel(0, 140, 230), pc::LIGHTGRAY) << "column 0 stays plain";
    std::vector<int> seen = inside_front(1);
    EXPECT_GT(seen[12], 0);
    EXPECT_GT(seen[0], 0);
    EXPECT_EQ(inside_front(0)[0], 0);

    draw_layer_x(1, PLAIN);
    EXPECT_EQ(pc::gfx::page_pixel(0, 173, 230), pc::LIGHTGRAY);
    EXPECT_EQ(inside_front(1)[0], 0);
}

TEST_F(Picture, LayersOutsideTheCubeDrawNothing) {
    const std::vector<uint8_t> before = page(0);
    // Layers run 0..2 here, so 3 is the first one past the cube.
    draw_layer_x(3, MARKED);
    draw_layer_y(-1, MARKED);
    draw_layer_z(16, MARKED);
    draw_layer(0, 1, MARKED);
    draw_layer(4, 1, MARKED);
    EXPECT_EQ(page(0), before);
}

}  // namespace
}  // namespace cubegame
