// cube_picture.cpp - cells, strips, layers and the game screen.
#include "cubegame/cube_picture.h"

#include "cubegame/cube_model.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace cubegame {

using namespace pc::literals;

// size_fix makes the three divisions come out even: N = 3 gives cells 99/3 = 33 wide, 81/3 = 27
// high and 39/3 = 13 deep, N = 4 gives 25, 20 and 10. It must therefore change together with
// cube_size, or the faces no longer meet.
int cell_width() { return (100 - size_fix) / cube_size; }
int cell_height() { return (80 + size_fix) / cube_size; }
int oblique_step() { return (40 - size_fix) / cube_size; }

// The lower left corner of cell (0, 0), with y growing downwards. RIGHT starts where FRONT ends,
// 140 + 3 * 33 = 239 or 140 + 4 * 25 = 240, and TOP where FRONT's upper edge lies, 240 - 81 = 159
// or 240 - 80 = 160.
Point face_origin(int face) {
    switch (face) {
    case FRONT: return {140, 240};
    case BACK: return {180, 91};
    case LEFT: return {0, 240};
    case RIGHT: return {240 - size_fix, 240};
    case TOP: return {140, 160 - size_fix};
    default: return {140, 349};
    }
}

// A step in depth moves the anchor right and up by the same amount. With N = 3, RIGHT cell (1, 2)
// is at x = 239 + 26 = 265 and y = 240 - 27 - 26 = 187.
Point cell_anchor(int face, int row, int column) {
    const Point o = face_origin(face);
    const int w = cell_width(), h = cell_height(), d = oblique_step();
    if (face == RIGHT) return {o.x + column * d, o.y - row * h - column * d};
    if (face == TOP) return {o.x + row * d + column * w, o.y - row * d};
    return {o.x + column * w, o.y - row * h};
}

// Drawing goes to the active page while the visual one is shown, so with two different numbers a
// picture is built out of sight.
void set_pages(int active, int visual) {
    pc::setactivepage(active);
    pc::setvisualpage(visual);
}

// points holds four x, y pairs. The drawing colour and the fill style stay changed afterwards, so
// callers that draw something else must set their own.
void fill_quad(const int points[8], int outline, int pattern, int colour) {
    pc::setcolor(outline);
    pc::setfillstyle(pattern, colour);
    pc::fillpoly(4, points);
}

namespace {

void styled_quad(const int points[8], int colour, int style) {
    // A marked cell keeps its own colour and differs in fill pattern and outline. Any style other
    // than MARKED is drawn plain.
    if (style == MARKED) fill_quad(points, pc::WHITE, pc::INTERLEAVE_FILL, colour);
    else fill_quad(points, pc::LIGHTGRAY, pc::SOLID_FILL, colour);
}

// The same packed index the model uses: with N = 3, cell (1, 2) is element 5.
int colour_of(int face, int row, int column) { return cube_faces[face][row * cube_size + column]; }

bool flat(int face) { return face != RIGHT && face != TOP; }

}  // namespace

void draw_flat_cell(int x, int y, int colour, int style) {
    const int w = cell_width(), h = cell_height();
    // Neighbouring cells share their border pixels, and the one drawn later decides their colour.
    // Marked cells must therefore be drawn after the plain ones, or parts of their white outline
    // are lost.
    const int p[8] = {x, y, x, y - h, x + w, y - h, x + w, y};
    styled_quad(p, colour, style);
}

void draw_right_cell(int x, int y, int colour, int style) {
    const int h = cell_height(), d = oblique_step();
    // The left and right sides stay upright; the right one is shifted d right and d up.
    const int p[8] = {x, y, x, y - h, x + d, y - h - d, x + d, y - d};
    styled_quad(p, colour, style);
}

void draw_top_cell(int x, int y, int colour, int style) {
    const int w = cell_width(), d = oblique_step();
    // The front and back edges stay level; the back one is shifted d right and d up.
    const int p[8] = {x, y, x + d, y - d, x + d + w, y - d, x + w, y};
    styled_quad(p, colour, style);
}

// Like the other row and column functions, it takes the origin of the face, not of the row, and
// adds the offset itself: row 2 of FRONT with N = 4 starts at y = 240 - 40 = 200.
void draw_flat_row(int x, int y, int row, int face, int style) {
    for (int c = 0; c < cube_size; ++c)
        draw_flat_cell(x + c * cell_width(), y - row * cell_height(), colour_of(face, row, c), style);
}

void draw_flat_column(int x, int y, int column, int face, int style) {
    for (int r = 0; r < cube_size; ++r)
        draw_flat_cell(x + column * cell_width(), y - r * cell_height(), colour_of(face, r, column), style);
}

void draw_right_row(int x, int y, int row, int face, int style) {
    const int h = cell_height(), d = oblique_step();
    // Columns of RIGHT run into the depth, so a row climbs by d at each cell.
    for (int c = 0; c < cube_size; ++c) draw_right_cell(x + c * d, y - row * h - c * d, colour_of(face, row, c), style);
}

void draw_right_column(int x, int y, int column, int face, int style) {
    const int h = cell_height(), d = oblique_step();
    for (int r = 0; r < cube_size; ++r)
        draw_right_cell(x + column * d, y - r * h - column * d, colour_of(face, r, column), style);
}

void draw_top_row(int x, int y, int row, int face, int style) {
    const int w = cell_width(), d = oblique_step();
    for (int c = 0; c < cube_size; ++c) draw_top_cell(x + row * d + c * w, y - row * d, colour_of(face, row, c), style);
}

void draw_top_column(int x, int y, int column, int face, int style) {
    const int w = cell_width(), d = oblique_step();
    // Rows of TOP run into the depth, so a column leans to the right as it goes back.
    for (int r = 0; r < cube_size; ++r)
        draw_top_cell(x + r * d + column * w, y - r * d, colour_of(face, r, column), style);
}

void draw_face_row(int face, int row, int style) {
    const Point o = face_origin(face);
    if (face == RIGHT) draw_right_row(o.x, o.y, row, face, style);
    else if (face == TOP) draw_top_row(o.x, o.y, row, face, style);
    else draw_flat_row(o.x, o.y, row, face, style);
}

void draw_face_column(int face, int column, int style) {
    const Point o = face_origin(face);
    if (face == RIGHT) draw_right_column(o.x, o.y, column, face, style);
    else if (face == TOP) draw_top_column(o.x, o.y, column, face, style);
    else if (flat(face)) draw_flat_column(o.x, o.y, column, face, style);
}

void draw_face(int face, int style) {
    for (int r = 0; r < cube_size; ++r) draw_face_row(face, r, style);
}

// The layer is a column on the four faces whose column is x. The end faces LEFT and RIGHT are left
// out even for an outer layer; turn_about redraws them as plain faces.
void draw_layer_x(int16_t k, int16_t style) {
    if (k < 0 || k >= cube_size) return;
    for (int face : {FRONT, BACK, TOP, BOTTOM}) draw_face_column(face, k, style);
}

void draw_layer_y(int16_t k, int16_t style) {
    if (k < 0 || k >= cube_size) return;
    for (int face : {FRONT, BACK, LEFT, RIGHT}) draw_face_row(face, k, style);
}

void draw_layer_z(int16_t k, int16_t style) {
    if (k < 0 || k >= cube_size) return;
    // Depth is the column on LEFT and RIGHT but the row on TOP and BOTTOM, hence the mixed calls.
    draw_face_column(LEFT, k, style);
    draw_face_column(RIGHT, k, style);
    draw_face_row(TOP, k, style);
    draw_face_row(BOTTOM, k, style);
}

void draw_layer(int axis, int k, int style) {
    const auto layer = int16_t(k), how = int16_t(style);
    switch (axis) {
    case AXIS_X: draw_layer_x(layer, how); break;
    case AXIS_Y: draw_layer_y(layer, how); break;
    case AXIS_Z: draw_layer_z(layer, how); break;
    default: break;
    }
}

void draw_every_layer(int axis, int style) {
    for (int k = 0; k < cube_size; ++k) draw_layer(axis, k, style);
}

void draw_all_faces() {
    for (int r = 0; r < cube_size; ++r)
        for (int face : {FRONT, BACK, LEFT, RIGHT, TOP, BOTTOM}) draw_face_row(face, r, PLAIN);
}

void clear_cube_view() {
    pc::setfillstyle(pc::EMPTY_FILL, pc::BLACK);
    // The rectangle holds FRONT, RIGHT and TOP but stops short of the flat faces: LEFT ends at x =
    // 100, BACK at y = 91, and BOTTOM begins at y = 268. Those keep their picture until they are
    // redrawn themselves.
    pc::bar(120, 98, 300, 262);
    pc::setcolor(pc::WHITE);
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 2);
    pc::outtextxy(123, 153, "X");
    pc::outtextxy(232, 244, "Y");
    pc::outtextxy(284, 105, "Z");
    // Back to single size for the face names; draw_game_screen also relies on this size and the
    // white colour for its own captions.
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::outtextxy(171, 245, "FRONT");
    pc::outtextxy(265, 223, "RIGHT");
    pc::outtextxy(220, 109, "TOP");
}

namespace {

struct HelpLine {
    int y;
    const char* text;
};

// Captions in yellow, keys in white, all at x = 380.
constexpr HelpLine kHelpCaptions[] = {
    {20, "Выбор оси вращения"_cp},
    {30, "грани       кубика"_cp},
    {90, "Передвижение маркера"_cp},
    {100, "влево(вниз)  вправо(вверх)"_cp},
    {150, "Поворот отмеченной грани(кубика)"_cp},
    {160, "по часовой   против"_cp},
    {210, "Отмена       Демонстрация"_cp},
    {220, "маркеровки   сборки"_cp},
    {260, "Сохранение   Загрузка"_cp},
    {270, "состояния    сохраненного"_cp},
    {310, "Выход из игры"_cp},
};
// The codes 1b, 1a, 19 and 18 are the left, right, down and up arrows of the DOS character set.
// The spaces line the keys up in columns.
constexpr HelpLine kHelpKeys[] = {
    {45, "  1         ALT 1      X"},
    {55, "  2         ALT 2      Y"},
    {65, "  3         ALT 3      Z"},
    {115, "  \x1b            \x1a"},
    {125, "  \x19            \x18"},
    {175, "  Home        End "},
    {185, "  PgUp        PgDn"},
    {235, "  Enter        F1"},
    {285, "   F2          F3"},
    {325, "     Esc"},
};

void draw_help_panel() {
    pc::setfillstyle(pc::SOLID_FILL, pc::BLUE);
    // The fill comes before the frame and the text, which it would otherwise cover.
    pc::bar(360, 0, 639, 349);
    pc::setcolor(pc::YELLOW);
    pc::rectangle(360, 0, 639, 349);
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    for (const HelpLine& line : kHelpCaptions) pc::outtextxy(380, line.y, line.text);
    pc::setcolor(pc::WHITE);
    for (const HelpLine& line : kHelpKeys) pc::outtextxy(380, line.y, line.text);
}

}  // namespace

void draw_game_screen() {
    // Both pages must start out alike, because a turn redraws only the cube view and at most one
    // flat face.
    on_both_pages([] {
        clear_cube_view();
        // These three names lie outside the rectangle that clear_cube_view wipes, so drawing them
        // once is enough.
        pc::outtextxy(215, 0, "BACK");
        pc::outtextxy(35, 245, "LEFT");
        pc::outtextxy(246, 305, "BOTTOM");
        draw_all_faces();
        pc::setcolor(pc::LIGHTGRAY);
        pc::line(319, 0, 319, 349);
        draw_help_panel();
    });
}

}  // namespace cubegame
