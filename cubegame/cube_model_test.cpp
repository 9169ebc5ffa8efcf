// The cube's turns: where every cell goes, the group facts, and fixtures
// from the solved cube.
#include "cubegame/cube_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cubegame/cube_picture.h"
#include "cubegame/test_support.h"

namespace cubegame {
namespace {

using test::faces_now;
using test::Faces;

// Every used cell a different number, so a test sees where each one went.
void number_cells(int n) {
    // Face f holds f * 16 + c, so LEFT cell 4 is 36 and no two used cells share a number. The
    // cells past N * N get -1, which the turn test looks for again after the turn.
    test::use_size(n);
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 16; ++c) cube_faces[f][c] = int16_t(c < n * n ? f * 16 + c : -1);
}

// The used cells of a face as the save file writes them ("%02d" each).
std::string face_digits(int face) {
    // Row 0 comes first, which on FRONT is the bottom row. With N = 3 the result is 18 digits, six
    // to a row.
    std::string s;
    for (int c = 0; c < cube_size * cube_size; ++c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d", cube_faces[face][c]);
        s += buf;
    }
    return s;
}

// Where a cell of a face sits: its small cube and the face's outward normal.
struct Sticker {
    // The position alone is not enough to name a cell: the corner cube at (0, 0, 0) carries cell 0
    // of FRONT, LEFT and BOTTOM, and only the normal tells them apart.
    int pos[3];
    int normal[3];
};

// Restates the face layout given in cube_model.h without using the index arithmetic of
// rotate_layer, so the two can be compared. On TOP and BOTTOM the row is z; on LEFT and RIGHT the
// column is z.
Sticker sticker(int face, int row, int column, int n) {
    const int m = n - 1;
    switch (face) {
    case FRONT: return {{column, row, 0}, {0, 0, -1}};
    case BACK: return {{column, row, m}, {0, 0, 1}};
    case LEFT: return {{0, row, column}, {-1, 0, 0}};
    case RIGHT: return {{m, row, column}, {1, 0, 0}};
    case TOP: return {{column, m, row}, {0, 1, 0}};
    default: return {{column, 0, row}, {0, -1, 0}};
    }
}

// The cell of a face at a position, found by the face's normal.
int cell_at(const int pos[3], const int normal[3], int n, int* face) {
    // A plain search through all the cells, the inverse of sticker. If nothing matches, the test
    // is marked as failed but goes on with cell 0, and *face keeps the value the caller gave it.
    for (int f = 0; f < 6; ++f)
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const Sticker s = sticker(f, r, c, n);
                bool same = true;
                for (int i = 0; i < 3; ++i) same = same && s.pos[i] == pos[i] && s.normal[i] == normal[i];
                if (same) {
                    *face = f;
                    return r * n + c;
                }
            }
    ADD_FAILURE() << "no cell there";
    return 0;
}

// The position maps of a quarter turn with M = N-1: direction 0
//   X (x, M-z, y)   Y (z, y, M-x)   Z (y, M-x, z)
// and direction 1 their inverses X (x, z, M-y), Y (M-z, y, x), Z (M-y, x, z).
// Normals turn with the linear part (M = 0).
void map_position(int axis, int direction, int m, const int in[3], int out[3]) {
    // The normal needs m = 0 because it is a direction, not a place. FRONT's (0, 0, -1) under X,
    // direction 0, becomes (0, 1, 0), the normal of TOP; with m = 2 it would become (0, 3, 0),
    // which no face has.
    const int x = in[0], y = in[1], z = in[2];
    if (axis == AXIS_X && direction == 0) out[0] = x, out[1] = m - z, out[2] = y;
    if (axis == AXIS_X && direction == 1) out[0] = x, out[1] = z, out[2] = m - y;
    if (axis == AXIS_Y && direction == 0) out[0] = z, out[1] = y, out[2] = m - x;
    if (axis == AXIS_Y && direction == 1) out[0] = m - z, out[1] = y, out[2] = x;
    if (axis == AXIS_Z && direction == 0) out[0] = y, out[1] = m - x, out[2] = z;
    if (axis == AXIS_Z && direction == 1) out[0] = m - y, out[1] = x, out[2] = z;
}

struct TurnCase {
    int n, axis, layer, direction;
};

// N = 3 gives 3 axes * 3 layers * 2 directions = 18 cases and N = 4 gives 24, so 42 in all.
std::vector<TurnCase> every_layer_turn() {
    std::vector<TurnCase> cases;
    for (int n : {3, 4})
        for (int axis = AXIS_X; axis <= AXIS_Z; ++axis)
            for (int layer = 0; layer < n; ++layer)
                for (int direction : {0, 1}) cases.push_back({n, axis, layer, direction});
    return cases;
}

TEST(CubeTurns, EveryCellGoesWhereThePositionMapSends) {
    for (const TurnCase& t : every_layer_turn()) {
        SCOPED_TRACE(testing::Message() << "N " << t.n << " axis " << t.axis << " layer " << t.layer << " dir "
                                        << t.direction);
        number_cells(t.n);
        // The colours before the turn are kept because rotate_layer changes cube_faces in place.
        const Faces before = faces_now();
        rotate_layer(t.axis, t.layer, t.direction);
        const int m = t.n - 1;
        for (int f = 0; f < 6; ++f)
            for (int r = 0; r < t.n; ++r)
                for (int c = 0; c < t.n; ++c) {
                    const Sticker s = sticker(f, r, c, t.n);
                    int pos[3], normal[3];
                    // Axis numbers start at 1 and coordinates at 0, hence the - 1. An end face
                    // lies wholly in its layer and its normal runs along the axis, so the same map
                    // covers its turn in place: the normal stays and the position moves.
                    if (s.pos[t.axis - 1] == t.layer) {
                        map_position(t.axis, t.direction, m, s.pos, pos);
                        map_position(t.axis, t.direction, 0, s.normal, normal);
                    } else {
                        // Cells outside the layer must keep both place and colour, so they are
                        // looked up where they were.
                        for (int i = 0; i < 3; ++i) pos[i] = s.pos[i], normal[i] = s.normal[i];
                    }
                    int face = 0;
                    const int cell = cell_at(pos, normal, t.n, &face);
                    // For example, N = 3, X, layer 0, direction 0: FRONT cell (0, 0) at (0, 0, 0)
                    // maps to (0, 2, 0), so TOP cell (0, 0) must now hold FRONT's old number.
                    EXPECT_EQ(cube_faces[face][cell], before[f][r * t.n + c]) << "face " << f << " cell " << r << "," << c;
                }
        // For N = 3 this checks cells 9 to 15 of each face; for N = 4 the loop has nothing to do.
        for (int f = 0; f < 6; ++f)
            for (int c = t.n * t.n; c < 16; ++c) EXPECT_EQ(cube_faces[f][c], -1) << "unused cells stay";
    }
}

TEST(CubeTurns, FourQuarterTurnsAndATurnWithItsReverseAreTheIdentity) {
    for (const TurnCase& t : every_layer_turn()) {
        SCOPED_TRACE(testing::Message() << "N " << t.n << " axis " << t.axis << " layer " << t.layer);
        number_cells(t.n);
        const Faces start = faces_now();
        rotate_layer(t.axis, t.layer, t.direction);
        // Without this a turn that did nothing would pass the identity checks below. It can be
        // relied on because number_cells made all the used cells differ.
        EXPECT_NE(faces_now(), start);
        // Three more turns after the one above make four.
        for (int i = 0; i < 3; ++i) rotate_layer(t.axis, t.layer, t.direction);
        EXPECT_EQ(faces_now(), start);
        rotate_layer(t.axis, t.layer, t.direction);
        // 1 - direction swaps 0 and 1, giving the reverse turn.
        rotate_layer(t.axis, t.layer, 1 - t.direction);
        EXPECT_EQ(faces_now(), start);
        rotate_cube(t.axis, t.direction);
        rotate_cube(t.axis, 1 - t.direction);
        EXPECT_EQ(faces_now(), start);
    }
}

TEST(CubeTurns, FromTheSolvedCube) {
    // Setting the size alone is enough here, since the model never reads size_fix and nothing is
    // drawn.
    cube_size = 3;
    set_solved_cube();
    rotate_layer(AXIS_X, 0, 0);
    EXPECT_EQ(face_digits(FRONT), "101212101212101212");  // column 0 from BOTTOM
    EXPECT_EQ(face_digits(TOP), "121414121414121414");    // from FRONT
    EXPECT_EQ(face_digits(BACK), "141313141313141313");   // from TOP
    EXPECT_EQ(face_digits(BOTTOM), "131010131010131010"); // from BACK
    EXPECT_EQ(face_digits(LEFT), "090909090909090909");
    EXPECT_EQ(face_digits(RIGHT), "111111111111111111");

    set_solved_cube();
    rotate_layer(AXIS_Y, 0, 0);
    // Layer 0 of Y is the bottom row, the first three cells. FRONT takes 11 from RIGHT, and LEFT
    // takes 12 from FRONT.
    EXPECT_EQ(face_digits(FRONT), "111111121212121212");
    EXPECT_EQ(face_digits(LEFT), "121212090909090909");
    set_solved_cube();
    rotate_layer(AXIS_Z, 0, 0);
    // Layer 0 of Z meets TOP in row 0 but LEFT in column 0, so the new colour shows as one run on
    // TOP and as every third cell on LEFT.
    EXPECT_EQ(face_digits(TOP), "090909141414141414");
    EXPECT_EQ(face_digits(LEFT), "100909100909100909");

    // A middle layer turns no end face.
    set_solved_cube();
    rotate_layer(AXIS_X, 1, 0);
    EXPECT_EQ(face_digits(FRONT), "121012121012121012");
    EXPECT_EQ(face_digits(LEFT), "090909090909090909");
    EXPECT_EQ(face_digits(RIGHT), "111111111111111111");

    // The end face turns in place: LEFT numbered 0..8.
    set_solved_cube();
    // Different numbers are needed because a turn in place cannot be seen on a face of one colour.
    for (int c = 0; c < 9; ++c) cube_faces[LEFT][c] = int16_t(c);
    rotate_layer(AXIS_X, 0, 0);
    // Old (r, c) goes to (2 - c, r): cell 2 at (0, 2) moves to (0, 0) and is read first, while
    // cell 0 moves to (2, 0), place 6.
    EXPECT_EQ(face_digits(LEFT), "020508010407000306");
    // Numbered afresh, as the turn above left the cells permuted.
    for (int c = 0; c < 9; ++c) cube_faces[LEFT][c] = int16_t(c);
    rotate_layer(AXIS_X, 0, 1);
    EXPECT_EQ(face_digits(LEFT), "060300070401080502");
}

TEST(CubeTurns, AWholeCubeTurnLeavesEveryFaceOneColour) {
    struct Case {
        int n, axis, direction;
        int16_t front, back, left, right, top, bottom;
    };
    // The colours follow the order of the Face numbers. In the first case FRONT takes 10 from
    // BOTTOM, BOTTOM 13 from BACK, BACK 14 from TOP and TOP 12 from FRONT, while LEFT and RIGHT
    // only turn in place.
    const Case cases[] = {
        {3, AXIS_X, 0, 10, 14, 9, 11, 12, 13},
        {4, AXIS_Z, 0, 12, 13, 10, 14, 9, 11},
        {4, AXIS_Y, 1, 9, 11, 13, 12, 14, 10},
    };
    for (const Case& t : cases) {
        cube_size = int16_t(t.n);
        set_solved_cube();
        rotate_cube(t.axis, t.direction);
        const int16_t expected[6] = {t.front, t.back, t.left, t.right, t.top, t.bottom};
        for (int f = 0; f < 6; ++f)
            for (int c = 0; c < t.n * t.n; ++c) EXPECT_EQ(cube_faces[f][c], expected[f]) << "face " << f;
    }
}

// The pixel checks below count on N = 4, where a cell is 20 pixels high.
class CubeTurnsOnScreen : public test::OnScreen {
protected:
    CubeTurnsOnScreen() : OnScreen(4) {}
};

TEST_F(CubeTurnsOnScreen, TurnsOnceAndLeavesBothPagesAlikeWithPageZeroInView) {
    draw_game_screen();
    // The model alone gives the expected faces. After the reset the same turn is made with
    // animation, so a frame that also turned the model would show as a difference.
    rotate_layer(AXIS_Y, 2, 1);
    const Faces expected = faces_now();
    set_solved_cube();
    turn_y(TURN_LAYER, 2, 1, 1);
    EXPECT_EQ(faces_now(), expected);
    EXPECT_EQ(pc::gfx::visual_page(), 0);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(pc::gfx::page_pixel(0, x, y), pc::gfx::page_pixel(1, x, y)) << x << "," << y;
    // This has to follow the page comparison, because it makes the pages differ.
    pc::putpixel(0, 349, 5);  // lands on the active page
    EXPECT_EQ(pc::gfx::page_pixel(1, 0, 349), 5);
    EXPECT_EQ(pc::gfx::page_pixel(0, 0, 349), 0);
    // The turned layer is drawn marked: white outline on FRONT row 2.
    EXPECT_EQ(pc::gfx::page_pixel(0, 140, 240 - 2 * 20 - 10), pc::WHITE);
    // Row 1 was drawn plain, so the middle of its left edge, y = 210, stays light gray.
    EXPECT_EQ(pc::gfx::page_pixel(0, 140, 240 - 1 * 20 - 10), pc::LIGHTGRAY);
}

TEST_F(CubeTurnsOnScreen, WholeCubeWhateverTheLayerAndNothingForALayerOutOfRange) {
    // Layer 4 does not exist when N = 4, yet a whole-cube turn must ignore it.
    turn_z(TURN_CUBE, 4, 0, 0);
    const Faces whole = faces_now();
    set_solved_cube();
    rotate_cube(AXIS_Z, 0);
    EXPECT_EQ(whole, faces_now());

    set_solved_cube();
    const Faces solved = faces_now();
    // Each call breaks one rule: layer past the end, layer below 0, unknown turn kind, unknown
    // direction. The first two ask for animation as well, which must not change the model either.
    turn_x(TURN_LAYER, 4, 0, 1);
    turn_x(TURN_LAYER, -1, 0, 1);
    turn_x(3, 0, 0, 0);
    turn_x(TURN_LAYER, 0, 2, 0);
    EXPECT_EQ(faces_now(), solved);
}

}  // namespace
}  // namespace cubegame
