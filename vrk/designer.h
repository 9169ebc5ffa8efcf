// designer.h - the state and the operations of the text screen designer.
//
// The document is the text screen. The working window is the console's
// current text window (read back whenever a command needs it); the other
// state of the designer lives in the globals below, reset for every script.
#pragma once
#include <cstdint>
#include <string_view>

#include "vrk/screen_unit.h"

namespace vrk {

// --- mode flags and colours --------------------------------------------------
extern uint8_t text_colours;          // attribute used for typing
extern bool insert_mode;              // Ins
extern bool blink_mode;               // F10: new text colours blink
extern bool recolour_window_mode;     // F6: a new colour recolours the window
extern bool recolour_same_mode;       // Alt-F6: ... the cells of the same colour
extern bool double_frame;             // Alt-R '2'

// --- the status bar ------------------------------------------------------------
// Three screen rows from status_bar_row (1..23); what lies under them is kept
// in under_status_bar while the bar is shown.
inline constexpr int kStatusBarRows = 3;
inline constexpr int kStatusBarLastRow = kScreenRows - kStatusBarRows + 1;  // 23
extern bool status_bar_shown;
extern int status_bar_row;
extern uint8_t under_status_bar[kScreenCols * kStatusBarRows * 2];

// Resets the flags, colours and status bar for a new script.
void reset_designer_state();

// Rows y1..y2, columns x1..x2 (the screen unit's rectangle copies).
void save_screen_rows(int x1, int y1, int x2, int y2, uint8_t* buffer);
void restore_screen_rows(int x1, int y1, int x2, int y2, const uint8_t* buffer);

WindowRect get_window_coords();

void save_under_status_bar();
void restore_under_status_bar();
void draw_status_bar();   // the bar's image and its status line
void draw_status_line();  // cursor position, colour sample and mode flags
// Writes a label on the bar's first or third row (only while it is shown).
void show_status_label(int column, int bar_row, std::string_view text, uint8_t attr);

// Hides the bar around a change of the picture and shows it again, so the bar
// stays on top and never becomes part of the picture.
void begin_picture_change();
void end_picture_change();

void show_text_color_sample(int colour);
void show_background_sample(int colour);
// Lets the user choose a colour: on the colour bar when the status bar is
// shown (0..15), else by a digit (0..9).
int pick_color(bool background);

// The frame from corner (ax, ay) to (bx, by), screen coordinates, in the
// current colours: a line when the corners share a row or a column.
void draw_frame_lines(int ax, int ay, int bx, int by);

// F7: the character table; puts the chosen character at the cursor.
void draw_ascii_table(int part);
void character_table_command();

// F4 and F5: the window file "Window1".
void load_window_command();
void save_window_command();

// Alt-P: the Pascal program Table1.pas.
void generate_program_command();

// A box with a text that opens from its middle, stays 1 s and goes.
void show_message_box(int x, int y, std::string_view text, int background, int text_colour);

// Carries out one command key; returns false for the end of the script.
bool dispatch_key(int key);
// Replays the loaded script from its first key to its end.
void run_command_loop();

// The program: start-up screens, every script named, the goodbye box.
int designer_main(int argc, char** argv);

}  // namespace vrk
