#include "chartbook/engine/frame_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "chartbook/document/model.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"

namespace chartbook {
namespace {

struct Place {
    int x, y, w, h;
    bool operator==(const Place&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Place& p) {
    return os << "(" << p.x << "," << p.y << " " << p.w << "x" << p.h << ")";
}

// A 640 x 480 page zone of format 2 with the pixel font (letters 8 x 8).
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        pc::boot_for_test();
        ASSERT_TRUE(pc::gfx::set_custom_mode(640, 480, 1));
        MaxXn = 639;
        MaxYn = 479;
        kumh = 1;
        mp = 0;
        rx = ry = 50;
        dstrmx = 0;
        for (int a = 0; a < kFrames; ++a) {
            kg[a] = 0;
            xo[a][0] = "X";
            yo[a][0] = "Y";
            x00i[a] = y00i[a] = ddxi[a] = ddyi[a] = -1;
        }
    }
    // The quantity names go back to the empty texts of the model.
    void TearDown() override {
        for (auto* names : {&xo, &yo})
            for (auto& row : *names)
                for (auto& n : row) n = "";
    }
    void layout(int variant, int frames, int zone_height = 240) {
        x00 = 69;
        y00 = 360;
        ddx = 500;
        ddy = zone_height;
        vraz = variant;
        kp = frames;
        rrazm();
    }
    static Place at(int f) { return {x00i[f], y00i[f], ddxi[f], ddyi[f]}; }
};

struct Arrangement {
    int vraz, frames;
    std::vector<Place> places;  // frame 0 first
};

TEST_F(Layout, EveryArrangement) {
    const Arrangement cases[] = {
        {0, 2, {{69, 360, 500, 240}, {69, 360, 500, 240}}},
        {1, 2, {{69, 240, 500, 120}, {69, 360, 500, 120}}},
        {2, 2, {{69, 360, 250, 240}, {319, 360, 250, 240}}},
        {3, 3, {{69, 168, 500, 46}, {69, 264, 500, 46}, {69, 360, 500, 46}}},
        {4, 3, {{69, 360, 133, 240}, {252, 360, 133, 240}, {435, 360, 133, 240}}},
        // The two rows of the corners come from two formulas and differ by a pixel.
        {5, 4, {{69, 215, 224, 94}, {344, 216, 224, 94}, {69, 360, 224, 94}, {344, 360, 224, 94}}},
        {6, 6, {{69, 215, 133, 95}, {252, 215, 133, 95}, {435, 215, 133, 95},
                {69, 360, 133, 95}, {252, 360, 133, 95}, {435, 360, 133, 95}}},
        {7, 6, {{69, 168, 225, 46}, {344, 168, 225, 46}, {69, 264, 225, 46},
                {344, 264, 225, 46}, {69, 360, 225, 46}, {344, 360, 225, 46}}},
        {8, 9, {{69, 168, 133, 46}, {252, 168, 133, 46}, {435, 168, 133, 46},
                {69, 264, 133, 46}, {252, 264, 133, 46}, {435, 264, 133, 46},
                {69, 360, 133, 46}, {252, 360, 133, 46}, {435, 360, 133, 46}}},
        {9, 3, {{69, 215, 225, 95}, {344, 360, 225, 240}, {69, 360, 225, 95}}},
        {10, 3, {{69, 360, 225, 240}, {344, 215, 225, 95}, {344, 360, 225, 95}}},
        {11, 3, {{69, 215, 500, 95}, {69, 360, 225, 95}, {344, 360, 225, 95}}},
        // Fewer frames than slots: each frame in the slot of its number.
        {5, 1, {{69, 215, 224, 94}}},
        {8, 2, {{69, 168, 133, 46}, {252, 168, 133, 46}}},
        {10, 2, {{69, 360, 225, 240}, {344, 215, 225, 95}}},
    };
    for (const Arrangement& c : cases) {
        SetUp();
        layout(c.vraz, c.frames);
        for (size_t f = 0; f < c.places.size(); ++f)
            EXPECT_EQ(at(int(f)), c.places[f]) << "vraz " << c.vraz << " frame " << f;
        EXPECT_EQ(vraz, c.vraz);
        EXPECT_EQ(ry, 50);
    }
}

TEST_F(Layout, SpacingVariantAndFallbacks) {
    ry = 20;  // below 3 letters + 8: raised to 3 letters + 10
    layout(12, 2);
    EXPECT_EQ(ry, 34);
    EXPECT_EQ(vraz, 3);  // a variant out of range is drawn as 3

    // More frames than the variant has slots: the default arrangement.
    SetUp();
    layout(5, 6);
    EXPECT_EQ(vraz, 7);
    EXPECT_EQ(at(0), (Place{69, 168, 225, 46}));
    EXPECT_EQ(at(5), (Place{344, 360, 225, 46}));

    // Six stacked frames on a short zone: ry goes below 0 until each frame
    // is 16 pixels high.
    SetUp();
    layout(3, 6, 60);
    EXPECT_EQ(ry, -8);
    EXPECT_EQ(at(0).h, 16);

    // One frame cannot get higher by lowering the spacing: no endless loop.
    SetUp();
    layout(3, 1, 10);
    EXPECT_EQ(at(0), (Place{69, 360, 500, 10}));
    SetUp();
    layout(4, 1);
    EXPECT_EQ(rx, 50);
}

TEST_F(Layout, RoomForTheXNameAndTheLegend) {
    mp = 2;
    xo[0][0] = "ABCDEFGHIJKLMNOPQRSTUVWX";  // 192 pixels
    yo[0][0] = "YYYYYYYY";                  // 64 pixels
    layout(0, 1);
    EXPECT_EQ(dstrm, 64);
    EXPECT_EQ(dstrmx, 192);
    EXPECT_EQ(ddx, 175);  // 474 for the X name, then 639 - 69 - 395 for the legend
    EXPECT_EQ(at(0).w, 175);

    // Names that would leave nothing of the frames: they keep 24 pixels.
    SetUp();
    mp = 2;
    xo[0][0] = "ABCDEFGHIJKLMNOPQRSTUVWXABCDEFGHIJKLMNOPQRSTUVWXABCDEFGHIJKLMNOP";
    layout(0, 1);
    EXPECT_EQ(ddx, 24);
}

}  // namespace
}  // namespace chartbook
