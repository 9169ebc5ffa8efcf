// extension_list.h - the two screens of the List menu that edit the current
// settings record: the extension list (which extensions are controlled and,
// per extension, its own viewer and editor) and the checksum types (full,
// fast or none per extension and for the other files). Both end with the
// question whether to save the changes into the settings file. Until the
// user saves them the changes are an open edit of the record (settings.h),
// which the exit handler undoes when F10 ends the program inside a screen.
#pragma once
#include <cstdint>

#include "kavix/settings.h"

namespace kavix {

// The extension list editor. Changes that are not saved are dropped: the
// record is put back as it was when the editor opened.
void edit_extension_list();
// (Re)builds and opens the list window.
void show_extension_list();
void run_extension_editor();
// Edits the fields of one entry from start_field (1 extension, 2 viewer,
// 3 editor); the field left last is remembered for the next entry.
void edit_extension_entry(int entry, int start_field);
void draw_list_connector(int screen_row);

// One field each, through the line editor with Tab as the stop key; the
// edited text (upper-case for the extension, lower-case names) is stored
// into the record on Enter and Tab. The line editor's result is returned.
int16_t edit_extension_field(int entry, int screen_row);
int16_t edit_viewer_field(int entry, int screen_row);
int16_t edit_editor_field(int entry, int screen_row);

// Record edits of the editor, without the screen: "+" appends an entry
// (false with 18 entries), "-" removes one (false with one entry left).
bool append_extension(SettingsRecord* record);
bool remove_extension(SettingsRecord* record, int entry);
// The extension field as stored: three characters, upper-case, blank-padded.
void store_extension(SettingsRecord* record, int entry, const char* typed);
// A viewer or editor name as stored: lower-case, at most 12 characters.
void store_program_name(char* field13, const char* typed);

// The save question (ask_save_changes is declared in pending.h).
int16_t on_save_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call);

// The checksum-type screen.
void select_crc_types();
void draw_crc_connector(int screen_row);
// Rows 3 to 22 of the background back to the shade.
void clear_background_rows();
// The next checksum type: 1 -> 2 -> 3 -> 1.
uint8_t next_checksum_type(uint8_t type);

}  // namespace kavix
