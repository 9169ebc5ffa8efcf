// pending.h - screens and steps of kavix that the core calls but that live
// with the disk processing, the system-area checks and the main screen.
//
// They are defined in disk_processing.cpp (process_disk, the stop key),
// system_checks.cpp (the start-up checks), main_screen.cpp and menus.cpp
// (the main screen and the menu loop) and extension_list.cpp (the save
// question).
#pragma once
#include <cstdint>

#include "kavix/ui/colour_pair.h"

namespace kavix {

// Per-disk processing: the whole road of one disk; its result code (0 done,
// 1 this disk stopped, 2 all disks stopped, 4 out of memory, 5 not available
// or a read or write error, 9 table damaged, 10 skipped by the once-a-day
// mode). The DOS command box stays shut all through (F10 and the help do
// not).
int16_t process_disk(char letter);
// The stop key, polled between files and between steps: 0 nothing, 1 stop
// this disk, 2 stop all disks, 3 go on (the caller redraws its message).
int16_t poll_interrupt_key();

// System-area checks of start-up.
int16_t check_dos_memory_size();
int16_t warn_int13_not_bios(uint16_t segment, uint16_t offset);

// Main screen.
void draw_title_bar();
void draw_main_screen();
void close_logo_window();
void show_disk_field(char letter);
void show_free_memory();
void show_settings_panel();
void close_settings_panel();
void run_main_menu();

// The save question of the editing screens: 0 save, 1 do not save.
int16_t ask_save_changes();

}  // namespace kavix
