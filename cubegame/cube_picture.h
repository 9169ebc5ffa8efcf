// cube_picture.h - the game screen: the cube in an oblique view (FRONT,
// RIGHT, TOP) with BACK, LEFT and BOTTOM drawn flat beside it, and the help
// panel. EGA 640 x 350, 16 colours, two pages.
//
// Every cell is a four-point polygon given by its anchor corner: the
// bottom-left corner of a flat cell, the front-bottom corner of a RIGHT cell,
// the front-left corner of a TOP cell. A face's origin is the anchor of its
// cell (0, 0); cell (r, c) lies r rows and c columns from it.
#pragma once
#include <cstdint>

namespace cubegame {

enum CellStyle { PLAIN = 0, MARKED = 1 };

// Cell sizes in pixels for the current size: width (100-f)/N, height
// (80+f)/N, oblique step (40-f)/N, f = size_fix.
int cell_width();
int cell_height();
int oblique_step();

struct Point {
    int x, y;
};
Point face_origin(int face);
Point cell_anchor(int face, int row, int column);

// One four-point polygon: outline colour, fill pattern, fill colour.
void fill_quad(const int points[8], int outline, int pattern, int colour);
// Cells by their anchor: plain is a light grey outline over a solid fill,
// marked a white outline over the interleave pattern.
void draw_flat_cell(int x, int y, int colour, int style);
void draw_right_cell(int x, int y, int colour, int style);
void draw_top_cell(int x, int y, int colour, int style);

// Strips of a face from its origin (x, y), colours from cube_faces. A row runs
// left to right (RIGHT: front to back), a column bottom to top (TOP: front
// to back).
void draw_flat_row(int x, int y, int row, int face, int style);
void draw_flat_column(int x, int y, int column, int face, int style);
void draw_right_row(int x, int y, int row, int face, int style);
void draw_right_column(int x, int y, int column, int face, int style);
void draw_top_row(int x, int y, int row, int face, int style);
void draw_top_column(int x, int y, int column, int face, int style);
// Row or column of any face at its own place.
void draw_face_row(int face, int row, int style);
void draw_face_column(int face, int column, int style);
void draw_face(int face, int style);

// Layer k (0..N-1; others are ignored) in style 0 plain or 1 marked:
// X column k of FRONT, BACK, TOP, BOTTOM; Y row k of FRONT, BACK, LEFT,
// RIGHT; Z column k of LEFT, RIGHT and row k of TOP, BOTTOM. The only way
// the game shows a marking.
void draw_layer_x(int16_t k, int16_t style);
void draw_layer_y(int16_t k, int16_t style);
void draw_layer_z(int16_t k, int16_t style);
void draw_layer(int axis, int k, int style);
void draw_every_layer(int axis, int style);

// All six faces, plain, row by row.
void draw_all_faces();
// Blanks the oblique view and writes its axis and face labels.
void clear_cube_view();
// The whole screen on both pages.
void draw_game_screen();

void set_pages(int active, int visual);

// Runs draw twice: page 0 active while page 1 is shown, then page 1 active
// while page 0 is shown, so the page in view never changes under the eye.
template <class Draw>
void on_both_pages(Draw&& draw) {
    for (int i = 0; i < 2; ++i) {
        set_pages(i, (i + 1) % 2);
        draw();
    }
}

}  // namespace cubegame
