// The turn frames: the parallelogram starts on the layer as it stands and
// ends where the model's turn takes it; the cells it carries are the ones of
// that layer; the picture after a turn does not depend on the animation.
#include "cubegame/turn_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cubegame/cube_model.h"
#include "cubegame/cube_picture.h"
#include "cubegame/test_support.h"

namespace cubegame {
namespace {

struct P3 {
    double x, y, z;
};

// A point of the cross-section of layer k, alpha steps along a1 and beta
// along b1 from P as the frames start: X (k, beta, N-alpha), Y (N-alpha, k,
// beta), Z (N-beta, N-alpha, k), in cell edges 0..N.
P3 section_point(int axis, double k, double alpha, double beta) {
    const double n = cube_size;
    if (axis == AXIS_X) return {k, beta, n - alpha};
    if (axis == AXIS_Y) return {n - alpha, k, beta};
    return {n - beta, n - alpha, k};
}

// The quarter turn of a point in cell-edge coordinates.
P3 turned(int axis, int direction, P3 p) {
    const double n = cube_size;
    if (axis == AXIS_X) return direction == 0 ? P3{p.x, n - p.z, p.y} : P3{p.x, p.z, n - p.y};
    if (axis == AXIS_Y) return direction == 0 ? P3{p.z, p.y, n - p.x} : P3{n - p.z, p.y, p.x};
    return direction == 0 ? P3{p.y, n - p.x, p.z} : P3{n - p.y, p.x, p.z};
}

Vec2 on_screen(P3 p) {
    return {140 + p.x * cell_width() + p.z * oblique_step(), 240 - p.y * cell_height() - p.z * oblique_step()};
}

Vec2 frame_point(const TurnFrame& f, double alpha, double beta) {
    return {f.p.x + alpha * f.a1.x + beta * f.b1.x, f.p.y + alpha * f.a1.y + beta * f.b1.y};
}

bool on_face(int face, P3 p) {
    const double n = cube_size;
    switch (face) {
    case FRONT: return p.z == 0;
    case BACK: return p.z == n;
    case LEFT: return p.x == 0;
    case RIGHT: return p.x == n;
    case TOP: return p.y == n;
    default: return p.y == 0;
    }
}

using test::use_size;

TEST(TurnFrames, StartOnTheLayerAndEndWhereTheTurnTakesIt) {
    // The ellipse constants put the corners within a few pixels of the cube's.
    const double tolerance = 5;
    for (int n : {3, 4})
        for (int axis = AXIS_X; axis <= AXIS_Z; ++axis)
            for (int k = 0; k < n; ++k)
                for (int direction : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << "N " << n << " axis " << axis << " layer " << k << " dir "
                                                    << direction);
                    use_size(n);
                    const TurnFrame first = turn_frame(axis, k, direction, 0);
                    const TurnFrame last = turn_frame(axis, k, direction, 5);
                    for (double alpha : {0, n})
                        for (double beta : {0, n}) {
                            const P3 corner = section_point(axis, k, alpha, beta);
                            const Vec2 start = on_screen(corner), end = on_screen(turned(axis, direction, corner));
                            const Vec2 s = frame_point(first, alpha, beta), e = frame_point(last, alpha, beta);
                            EXPECT_NEAR(s.x, start.x, tolerance) << alpha << "," << beta;
                            EXPECT_NEAR(s.y, start.y, tolerance) << alpha << "," << beta;
                            EXPECT_NEAR(e.x, end.x, tolerance) << alpha << "," << beta;
                            EXPECT_NEAR(e.y, end.y, tolerance) << alpha << "," << beta;
                        }
                }
}

TEST(TurnFrames, CellsAndSidesComeFromTheTurningLayer) {
    for (int n : {3, 4})
        for (int axis = AXIS_X; axis <= AXIS_Z; ++axis)
            for (int k = 0; k < n; ++k) {
                SCOPED_TRACE(testing::Message() << "N " << n << " axis " << axis << " layer " << k);
                use_size(n);
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j) {
                        const CubePos c = frame_cell_position(axis, k, i, j);
                        const P3 mid = section_point(axis, k, i + 0.5, j + 0.5);
                        const double layer_mid = k + 0.5;
                        const P3 cell = {std::floor(axis == AXIS_X ? layer_mid : mid.x),
                                         std::floor(axis == AXIS_Y ? layer_mid : mid.y),
                                         std::floor(axis == AXIS_Z ? layer_mid : mid.z)};
                        EXPECT_EQ(c.x, cell.x);
                        EXPECT_EQ(c.y, cell.y);
                        EXPECT_EQ(c.z, cell.z);
                    }
                const double sides[4][2] = {{0, 0.5}, {double(n), 0.5}, {0.5, 0}, {0.5, double(n)}};
                for (int side = 0; side < 4; ++side)
                    EXPECT_TRUE(on_face(frame_side_face(axis, side), section_point(axis, k, sides[side][0], sides[side][1])))
                        << "side " << side;
                // The end face the view shows: X's layer N-1 at x = N, Y's at
                // y = N, Z's layer 0 at z = 0.
                const double end_plane = axis == AXIS_Z ? 0 : n;
                EXPECT_TRUE(on_face(frame_side_face(axis, 4), section_point(axis, end_plane, 0.5, 0.5)));
            }
}

TEST(TurnFrames, OfXTheSidesShownAreThoseOfTheXScheme) {
    // BACK (the side through P along b1) only turning backwards while b1
    // points down; BOTTOM (through P along a1) only forwards while a1 points up.
    for (int n : {3, 4})
        for (int direction : {0, 1})
            for (int o = 1; o <= 4; ++o) {
                use_size(n);
                const TurnFrame f = turn_frame(AXIS_X, 1, direction, o);
                const FacingSides s = facing_sides(AXIS_X, f);
                EXPECT_EQ(s.along_b, direction == 1 && f.b1.y > 0 ? 0 : 1) << n << " " << direction << " " << o;
                EXPECT_EQ(s.along_a, direction == 0 && f.a1.y < 0 ? 2 : 3) << n << " " << direction << " " << o;
            }
}

using TurnOnScreen = test::OnScreen;

TEST_F(TurnOnScreen, LeavesTheSamePictureAsATurnWithoutAnimation) {
    for (int n : {3, 4})
        for (int axis = AXIS_X; axis <= AXIS_Z; ++axis)
            for (int kind : {TURN_LAYER, TURN_CUBE})
                for (int layer = 0; layer < (kind == TURN_CUBE ? 1 : n); ++layer)
                    for (int direction : {0, 1}) {
                        SCOPED_TRACE(testing::Message() << "N " << n << " axis " << axis << " kind " << kind
                                                        << " layer " << layer << " dir " << direction);
                        use_size(n);
                        set_solved_cube();
                        cube_faces[FRONT][0] = 0;
                        cube_faces[TOP][n + 1] = 15;
                        draw_game_screen();
                        turn_about(axis, int16_t(kind), int16_t(layer), int16_t(direction), 0);
                        const std::vector<uint8_t> still = page(0);

                        set_solved_cube();
                        cube_faces[FRONT][0] = 0;
                        cube_faces[TOP][n + 1] = 15;
                        draw_game_screen();
                        turn_about(axis, int16_t(kind), int16_t(layer), int16_t(direction), 1);
                        EXPECT_EQ(pc::gfx::visual_page(), 0);
                        ASSERT_EQ(page(0), still);
                        ASSERT_EQ(page(1), still);
                    }
}

TEST_F(TurnOnScreen, FramesTouchNothingBesideTheView) {
    for (int n : {3, 4}) {
        use_size(n);
        set_solved_cube();
        draw_game_screen();
        const std::vector<uint8_t> before = page(0);
        pc::setactivepage(0);
        for (int axis = AXIS_X; axis <= AXIS_Z; ++axis)
            for (int direction : {0, 1})
                for (int o = 1; o <= 4; ++o) {
                    draw_turn_frame(axis, TURN_CUBE, 0, direction, o);
                    for (int layer = 0; layer < n; ++layer) draw_turn_frame(axis, TURN_LAYER, layer, direction, o);
                }
        const std::vector<uint8_t> after = page(0);
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) {
                if (x >= 120 && x <= 300 && y >= 98 && y <= 262) continue;
                ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]) << "N " << n << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace cubegame
