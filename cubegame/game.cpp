// game.cpp - the key loop, the scramble, the demonstration, saving, loading
// and the quit question.
#include "cubegame/game.h"

#include <cstdio>

#include "cubegame/cube_model.h"
#include "cubegame/cube_picture.h"
#include "cubegame/cube_random.h"
#include "cubegame/saved_state.h"
#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace cubegame {

using namespace pc::literals;

Move move_history[kMaxMoves];
int16_t move_count = 0;
int16_t marker_layer = 0;
int16_t marked_axis = 0;
int16_t mark_mode = 0;
int16_t quit_flag = 0;

namespace {

constexpr int kEnter = 0x0D, kEsc = 0x1B;
constexpr int kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D;
constexpr int kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D;
constexpr int kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51;
constexpr int kAlt1 = 0x78, kAlt3 = 0x7A;

// The top-left corner where the quit question and notices appear.
void erase_corner() {
    pc::setfillstyle(pc::SOLID_FILL, pc::BLACK);
    pc::bar(0, 0, 160, 40);
}

void write_corner(const char* first, const char* second) {
    pc::setcolor(pc::WHITE);
    pc::settextstyle(pc::DEFAULT_FONT, pc::HORIZ_DIR, 1);
    pc::outtextxy(5, 10, first);
    pc::outtextxy(5, 20, second);
}

// Reads a whole key: the scan code of an extended key is taken too, so it
// does not act on the next screen. Returns the character, 0 for an
// extended key.
int read_whole_key() {
    const int c = pc::getch();
    if (c == 0) pc::getch();
    return c;
}

void mark_layer_key(int axis) {
    if (mark_mode == 2) return;
    on_both_pages([&] {
        if (marked_axis != axis) draw_layer(marked_axis, marker_layer, PLAIN);
        draw_layer(axis, marker_layer, MARKED);
    });
    marked_axis = int16_t(axis);
    mark_mode = 1;
}

void mark_cube_key(int axis) {
    if (mark_mode == 1) return;
    on_both_pages([&] {
        if (marked_axis != axis) draw_every_layer(marked_axis, PLAIN);
        draw_every_layer(axis, MARKED);
    });
    marked_axis = int16_t(axis);
    mark_mode = 2;
}

void move_marker_key(int step) {
    if (mark_mode == 2) return;
    const int n = cube_size;
    const int next = (marker_layer + step + n) % n;
    on_both_pages([&] {
        draw_layer(marked_axis, marker_layer, PLAIN);
        draw_layer(marked_axis, next, MARKED);
    });
    marker_layer = int16_t(next);
    mark_mode = 1;
}

// A full history takes no more turns, so the demonstration can always undo
// every turn made.
void turn_key(int16_t direction) {
    if (mark_mode == 0 || marked_axis < AXIS_X || marked_axis > AXIS_Z || move_count >= kMaxMoves) return;
    const int16_t layer = mark_mode == 1 ? marker_layer : cube_size;
    move_history[move_count++] = {layer, marked_axis, direction};
    turn_about(marked_axis, mark_mode, marker_layer, direction, 1);
}

// On both pages, what a marking of that mode shows (the layer, or every layer
// of the axis for the whole cube) drawn plain.
void draw_unmarked(int mode, int axis, int layer) {
    on_both_pages([&] {
        if (mode == 2) draw_every_layer(axis, PLAIN);
        else draw_layer(axis, layer, PLAIN);
    });
}

void unmark_key() {
    draw_unmarked(mark_mode, marked_axis, marker_layer);
    mark_mode = 0;
}

// Says that the saved game could not be written or read.
void file_notice(const char* outcome) {
    char name[24];
    std::snprintf(name, sizeof name, "%s %s", "Файл"_cp, saved_state_name());
    show_notice(name, outcome);
}

void save_key() {
    if (!write_saved_state()) file_notice("не записан"_cp);
}

void load_key() {
    static SavedState loaded;
    if (!read_saved_state(&loaded)) return file_notice("не загружен"_cp);
    apply_saved_state(loaded);
    on_both_pages([] { draw_all_faces(); });
    mark_mode = 0;
}

}  // namespace

void start_game() {
    set_solved_cube();
    marker_layer = marked_axis = mark_mode = move_count = quit_flag = 0;
    draw_game_screen();
}

void scramble_cube() {
    const int32_t n = cube_size;
    for (int i = 0; i < kScrambleMoves && move_count < kMaxMoves; ++i) {
        marker_layer = int16_t(int32_t(rand15()) * n / 32768);
        marked_axis = int16_t(int32_t(rand15()) * 3 / 32768 + 1);
        const auto direction = int16_t(int32_t(rand15()) * 2 / 32768);
        move_history[move_count++] = {marker_layer, marked_axis, direction};
        turn_about(marked_axis, TURN_LAYER, marker_layer, direction, 0);
        on_both_pages([] { draw_layer(marked_axis, marker_layer, PLAIN); });
    }
}

void run_demonstration() {
    const int n = cube_size;
    // The marking shown when F1 came: the turns redraw only the oblique view,
    // so its cells on the flat faces (or all of them, with nothing to undo)
    // would stay marked once the demonstration ends with nothing marked.
    const int16_t shown_mode = mark_mode, shown_axis = marked_axis, shown_layer = marker_layer;
    while (move_count > 0) {
        const Move m = move_history[--move_count];
        const bool whole = m.layer >= n;
        // A whole-cube move leaves the marker on the layer it was on.
        if (!whole) marker_layer = m.layer;
        marked_axis = m.axis;
        mark_mode = whole ? 2 : 1;
        turn_about(m.axis, mark_mode, m.layer, int16_t((m.direction + 1) % 2), 1);
        draw_unmarked(mark_mode, m.axis, m.layer);
    }
    if (shown_mode != 0) draw_unmarked(shown_mode, shown_axis, shown_layer);
    mark_mode = 0;
    move_count = 0;
}

void ask_quit() {
    pc::setactivepage(0);
    write_corner("Прервать выполнение"_cp, "   сборки ? (Y/N)  "_cp);
    if (read_whole_key() == 'y') quit_flag = 1;
    erase_corner();
    pc::setactivepage(1);
}

void show_notice(const char* first, const char* second) {
    on_both_pages([&] { write_corner(first, second); });
    pc::delay(2000);
    on_both_pages([] { erase_corner(); });
}

void handle_key(int code) {
    switch (code) {
    case '1':
    case '2':
    case '3': mark_layer_key(code - '0'); break;
    case kAlt1:
    case kAlt1 + 1:
    case kAlt3: mark_cube_key(code - kAlt1 + 1); break;
    case kRight:
    case kUp: move_marker_key(1); break;
    case kLeft:
    case kDown: move_marker_key(-1); break;
    case kHome:
    case kPgUp: turn_key(0); break;
    case kEnd:
    case kPgDn: turn_key(1); break;
    case kEnter: unmark_key(); break;
    case kF1: run_demonstration(); break;
    case kF2: save_key(); break;
    case kF3: load_key(); break;
    case kEsc: ask_quit(); break;
    default: break;
    }
}

void play_game() {
    start_game();
    scramble_cube();
    while (!quit_flag) handle_key(pc::getch());
}

}  // namespace cubegame
