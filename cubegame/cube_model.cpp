// cube_model.cpp - the cube's faces and its quarter turns.
#include "cubegame/cube_model.h"


#include "cubegame/cube_picture.h"
#include "cubegame/turn_animation.h"

namespace cubegame {

int16_t cube_faces[6][16];
int16_t cube_size = 3;
int16_t size_fix = 1;

namespace {

constexpr int16_t kSolved[6] = {12, 13, 9, 11, 14, 10};

int16_t& cell(int face, int row, int column) { return cube_faces[face][row * cube_size + column]; }

// a <- b <- c <- d <- a: each takes the old colour of the one after it.
void cycle(int16_t& a, int16_t& b, int16_t& c, int16_t& d) {
    const int16_t held = a;
    a = b;
    b = c;
    c = d;
    d = held;
}

// The face at the low (layer 0) and high (layer N-1) end of an axis.
int end_face(int axis, bool high) {
    switch (axis) {
    case AXIS_X: return high ? RIGHT : LEFT;
    case AXIS_Y: return high ? TOP : BOTTOM;
    default: return high ? BACK : FRONT;
    }
}

// A quarter turn of a face in place: old (r, c) goes to (M-c, r) in
// direction 0 and to (c, M-r) in direction 1.
void turn_face(int face, int direction) {
    const int n = cube_size, m = n - 1;
    int16_t old[16];
    for (int i = 0; i < 16; ++i) old[i] = cube_faces[face][i];
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            if (direction == 0) cell(face, m - c, r) = old[r * n + c];
            else cell(face, c, m - r) = old[r * n + c];
        }
}

}  // namespace

int16_t solved_colour(int face) { return face >= 0 && face < 6 ? kSolved[face] : 0; }

void set_solved_cube() {
    for (int f = 0; f < 6; ++f)
        for (int i = 0; i < 16; ++i) cube_faces[f][i] = kSolved[f];
}

void rotate_layer(int axis, int layer, int direction) {
    const int n = cube_size, m = n - 1, k = layer;
    if (n < 3 || n > 4 || k < 0 || k > m || axis < AXIS_X || axis > AXIS_Z) return;
    if (direction != 0 && direction != 1) return;
    for (int j = 0; j < n; ++j) {
        const int mj = m - j;
        switch (axis * 2 + direction) {
        case AXIS_X * 2 + 0: cycle(cell(FRONT, j, k), cell(BOTTOM, mj, k), cell(BACK, mj, k), cell(TOP, j, k)); break;
        case AXIS_X * 2 + 1: cycle(cell(FRONT, j, k), cell(TOP, j, k), cell(BACK, mj, k), cell(BOTTOM, mj, k)); break;
        case AXIS_Y * 2 + 0: cycle(cell(FRONT, k, j), cell(RIGHT, k, j), cell(BACK, k, mj), cell(LEFT, k, mj)); break;
        case AXIS_Y * 2 + 1: cycle(cell(FRONT, k, j), cell(LEFT, k, mj), cell(BACK, k, mj), cell(RIGHT, k, j)); break;
        case AXIS_Z * 2 + 0: cycle(cell(LEFT, j, k), cell(BOTTOM, k, mj), cell(RIGHT, mj, k), cell(TOP, k, j)); break;
        default: cycle(cell(LEFT, j, k), cell(TOP, k, j), cell(RIGHT, mj, k), cell(BOTTOM, k, mj)); break;
        }
    }
    if (k == 0) turn_face(end_face(axis, false), direction);
    if (k == m) turn_face(end_face(axis, true), direction);
}

void rotate_cube(int axis, int direction) {
    for (int k = 0; k < cube_size; ++k) rotate_layer(axis, k, direction);
}

void turn_about(int axis, int16_t turn_kind, int16_t layer, int16_t direction, int16_t animate) {
    const int n = cube_size;
    if (axis < AXIS_X || axis > AXIS_Z || (direction != 0 && direction != 1)) return;
    if (turn_kind == TURN_LAYER && (layer < 0 || layer >= n)) return;
    if (turn_kind != TURN_LAYER && turn_kind != TURN_CUBE) return;

    if (animate == 1) animate_turn(axis, turn_kind, layer, direction);
    if (turn_kind == TURN_CUBE) rotate_cube(axis, direction);
    else rotate_layer(axis, layer, direction);

    // The flat end face beside the view that the turn changed (the other
    // end face is in the oblique view and redrawn with it).
    const bool whole = turn_kind == TURN_CUBE;
    int flat_end = -1;
    if (axis == AXIS_X && (whole || layer == 0)) flat_end = LEFT;
    if (axis == AXIS_Y && (whole || layer == 0)) flat_end = BOTTOM;
    if (axis == AXIS_Z && (whole || layer == n - 1)) flat_end = BACK;
    on_both_pages([&] {
        clear_cube_view();
        draw_face(FRONT, PLAIN);
        draw_face(RIGHT, PLAIN);
        draw_face(TOP, PLAIN);
        if (flat_end >= 0) draw_face(flat_end, PLAIN);
        if (whole) draw_every_layer(axis, MARKED);
        else draw_layer(axis, layer, MARKED);
    });
}

void turn_x(int16_t turn_kind, int16_t layer, int16_t direction, int16_t animate) {
    turn_about(AXIS_X, turn_kind, layer, direction, animate);
}
void turn_y(int16_t turn_kind, int16_t layer, int16_t direction, int16_t animate) {
    turn_about(AXIS_Y, turn_kind, layer, direction, animate);
}
void turn_z(int16_t turn_kind, int16_t layer, int16_t direction, int16_t animate) {
    turn_about(AXIS_Z, turn_kind, layer, direction, animate);
}

}  // namespace cubegame
