// outside_programs.h - the programs kavix starts: a file viewer or editor
// on the selected file of a result page (the one the settings record names
// for the file's extension, or the common one), and any DOS command typed
// in the DOS command box (Alt+D). Around each run the screen and the mouse
// state are kept and put back. Also the one-line input box used to type
// such names and commands.
//
// Programs are started with an argument list, the file's path as their one
// argument; a ".bat" program, found as the command interpreter finds it
// (the current folder, then PATH), goes through the command interpreter
// with the path as a word of its own. Only the DOS command box hands a typed line to
// the command interpreter: running it is its job.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kavix {

struct Table;

// Shows buffer (size bytes) in a framed box of width columns (the field is
// width - 2 wide) and edits it. The field's text is left in buffer, trailing
// blanks cut; returns buffer when Enter ended the edit and null for Esc or
// the right button.
char* input_line_box(char* buffer, size_t size, int row, int column, int width, const char* title);

// Viewer or editor programs of a file of the table.
inline constexpr bool kViewer = false;
inline constexpr bool kEditor = true;

// The program the current settings record names for the file's extension,
// else the common one.
void run_individual_program(char letter, const Table* table, uint16_t file, bool editor);
// Offers the common program's name for editing and runs it on the file.
void run_common_program(char letter, const Table* table, uint16_t file, bool editor);
// Runs one program on one file (the name is lower-cased in place); false
// when it could not be started (the failure is reported).
bool spawn_program_on_file(char* program, const char* path);
// Whether a record's path may be handed to DOS: every name on it is a plain
// 8.3 name (no separators, wildcards or control bytes that a damaged or
// prepared directory entry could carry).
bool plain_file_path(const Table* table, uint16_t file);

// The Alt+D / Alt+V box (run_dos_command is declared with the window kit).

// The screen and the mouse state around a program's run.
void save_screen_for_spawn();
void restore_screen_after_spawn();

}  // namespace kavix
