// title.h - the program's entry: title screen, size choice, graphics
// start-up, the game, and the end.
#pragma once
#include <cstdint>

namespace cubegame {

// The title word in block letters sliding in, then cycling colours until a
// key is pressed; the key is read whole and dropped. Seeds the random
// numbers from the clock and hides the cursor (its shape is kept).
void show_title_screen();
// "3x3" or "4x4" with Left and Right, Enter to take it: sets cube_size and
// size_fix and gives the cursor its shape back.
void choose_cube_size();
// EGA 640 x 350 with two pages, both cleared, page 1 active. On failure
// prints the kernel's message and ends the program with exit code 1.
void start_graphics();
// The whole program; returns its exit code.
int run_cube_game();

// Title letters: 14 rows of 13 cells, char and attribute per cell.
constexpr int kGlyphRows = 14, kGlyphColumns = 13;
constexpr int kTitleLetters = 6;
// The screen column (1-based) where letter k of the title comes to rest.
constexpr int title_column(int k) { return 13 * k + 2; }
// The cells of the title letter at position k (0..5) in one colour.
void title_letter_cells(int k, uint8_t colour, uint8_t cells[kGlyphRows * kGlyphColumns * 2]);

}  // namespace cubegame
