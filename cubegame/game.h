// game.h - the game after start-up: the move history, the marking and the
// key loop.
#pragma once
#include <cstdint>

namespace cubegame {

struct Move {
    int16_t layer;      // 0..N-1 one layer, N the whole cube
    int16_t axis;       // 1 X, 2 Y, 3 Z
    int16_t direction;  // 0 clockwise, 1 anticlockwise
};

constexpr int kMaxMoves = 300;
constexpr int kScrambleMoves = 25;

extern Move move_history[kMaxMoves];  // oldest first
extern int16_t move_count;            // 0..300
extern int16_t marker_layer;          // 0..N-1
extern int16_t marked_axis;           // 1..3 (0 before the first scramble move)
extern int16_t mark_mode;             // 0 nothing, 1 the marker layer, 2 the whole cube
extern int16_t quit_flag;             // 1 once the player has confirmed the quit question

// The solved cube, every counter and flag 0, the whole screen on both pages.
void start_game();
// 25 random turns without animation, recorded as the history.
void scramble_cube();
// Acts on one code read by getch (an extended key's 0 does nothing; its
// scan code that follows acts like the typed character of that code).
void handle_key(int code);
// F1: undoes the whole history, newest move first, with animated turns.
void run_demonstration();
// Esc: asks whether to end; only a typed y sets quit_flag.
void ask_quit();
// start_game, scramble_cube, then keys until the quit question is answered.
void play_game();

// A two-line notice in the top-left corner of both pages, shown for two
// seconds and erased.
void show_notice(const char* first, const char* second);

}  // namespace cubegame
