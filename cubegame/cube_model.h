// cube_model.h - the cube: six faces of N x N colours and its quarter turns.
//
// Every small cube has a position (x, y, z), each 0..N-1: x from left to
// right, y from bottom to top, z from front to back, as the cube is shown
// (FRONT towards the viewer, TOP up, RIGHT to the right). Cell (row, column)
// of a face is element row * N + column:
//   FRONT (y, x) at z = 0      BACK   (y, x) at z = N-1
//   LEFT  (y, z) at x = 0      RIGHT  (y, z) at x = N-1
//   TOP   (z, x) at y = N-1    BOTTOM (z, x) at y = 0
// Layer k of an axis holds the cells whose coordinate on it is k. Direction
// 0 turns clockwise, 1 anticlockwise, as seen looking at RIGHT (X), TOP (Y)
// or FRONT (Z).
#pragma once
#include <cstdint>

namespace cubegame {

enum Face { FRONT = 0, BACK = 1, LEFT = 2, RIGHT = 3, TOP = 4, BOTTOM = 5 };
enum Axis { AXIS_X = 1, AXIS_Y = 2, AXIS_Z = 3 };
enum TurnKind { TURN_LAYER = 1, TURN_CUBE = 2 };

// Colour numbers of the 16-colour palette; all 16 cells of a face are kept,
// only the first N x N are used.
extern int16_t cube_faces[6][16];
extern int16_t cube_size;  // N: 3 or 4
extern int16_t size_fix;   // 1 for N = 3, 0 for N = 4 (picture sizes)

// The colour every cell of a face has on the solved cube.
int16_t solved_colour(int face);
// Every cell of every face (all 16) to its solved colour.
void set_solved_cube();

// The model alone, no drawing: one quarter turn of layer 0..N-1 about an
// axis 1..3 (its strip of four faces, and the end face when the layer is at
// either end). Values out of range change nothing.
void rotate_layer(int axis, int layer, int direction);
// Every layer of the axis, 0 to N-1, the same way.
void rotate_cube(int axis, int direction);

// The turns the game makes: turn_kind 1 turns the layer, 2 the whole cube
// (layer ignored). With animate 1 the four frames of the turn are shown
// first. The model turns once; then on both pages the cube view is redrawn
// with the turned layer (or every layer of the axis) marked. On return page 1
// is active and page 0 shown.
void turn_x(int16_t turn_kind, int16_t layer, int16_t direction, int16_t animate);
void turn_y(int16_t turn_kind, int16_t layer, int16_t direction, int16_t animate);
void turn_z(int16_t turn_kind, int16_t layer, int16_t direction, int16_t animate);
// turn_x, turn_y or turn_z by axis number.
void turn_about(int axis, int16_t turn_kind, int16_t layer, int16_t direction, int16_t animate);

}  // namespace cubegame
