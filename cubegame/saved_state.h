// saved_state.h - the saved game "visual3.cub" / "visual4.cub".
//
// Text without separators or line end: the 6 x N x N colours, face 0 to 5
// and each face row by row, as two digits ("%02d"); the move count as three
// digits ("%03d"); each move, oldest first, as layer, axis and direction of
// one digit each. 111 + 3 x count characters for N = 3, 195 + 3 x count for
// N = 4. The marking is not saved.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "cubegame/game.h"

namespace cubegame {

// The file of the current size.
const char* saved_state_name();

// The text of the current game.
std::string format_saved_state();

struct SavedState {
    int16_t faces[6][16];
    int16_t count;
    Move moves[kMaxMoves];
};

// Reads a saved game of size n the way it is written (each field as scanf's
// %2d, %3d, %1d would take it) and checks every value: colours 0..15, count
// up to 300, layer 0..n, axis 1..3, direction 0..1, and nothing but blanks
// after the last move. False, with *out undefined, when any of it fails.
bool parse_saved_state(std::string_view text, int n, SavedState* out);
// Puts a checked state into the game: the faces' first N x N cells and the
// history.
void apply_saved_state(const SavedState& state);

// Writes the current game to its file; false when the file cannot be
// created or written, and then the file saved before stays as it was.
bool write_saved_state();
// Reads and checks the file of the current size; false when it is missing,
// cannot be read or fails a check. The game is not touched.
bool read_saved_state(SavedState* out);

}  // namespace cubegame
