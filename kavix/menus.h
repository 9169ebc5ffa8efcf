// menus.h - the menus of the interactive run: the menu bar with its seven
// items, the pull-down menus for disks, work, options, control and lists,
// the option toggles, the editor of the table file name and the exit
// question.
//
// Each pull-down returns -3 (go on to the next item of the bar), -2 (to the
// previous one) or 0 (back to the bar); the bar then opens the item it moved
// to at once, except the about box and the exit question, which wait for
// Enter there.
#pragma once
#include <cstdint>

namespace kavix {

inline constexpr int16_t kMenuNext = -3;
inline constexpr int16_t kMenuPrevious = -2;

// The disks of the disk list and their selection.
inline constexpr int kMaxDisks = 26;
extern char disk_letters[kMaxDisks];
extern uint8_t disk_selected[kMaxDisks];
extern int disk_count;
extern int disk_index;  // the current line of the disk list
void build_disk_list();

// The pull-downs; run_main_menu is declared in pending.h.
int16_t on_main_menu_item(int16_t* chosen, int16_t key, uint8_t first_call);
int16_t select_disks();
int16_t run_work_menu();
int16_t run_options_menu();
int16_t run_control_menu();
int16_t choose_list_mode();
int16_t run_list_menu();
int16_t show_about_box();

// Writes the current option values into the items of the options menu and
// the check mark into the items of the list-mode menu.
void update_option_texts();
void mark_list_mode();

// Edits the 12-character table file name in buffer (13 bytes): 0 accepted,
// 1 cancelled. The disk letter's place (6) and the dot (8) cannot be
// reached; characters that DOS does not take in a name are refused.
int16_t edit_table_name(char* buffer);
// Where the name editor's cursor goes from pos by one step (+1 or -1), or
// to a column of the field (step 0): never onto 6 or 8, within 0..11.
int table_name_cursor(int pos, int step);
// Whether a character may stand in the table name.
bool table_name_char_allowed(uint8_t c);

// The exit question: the chosen button (1 = "  Закончить ").
int16_t confirm_exit();
int16_t on_exit_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call);

}  // namespace kavix
