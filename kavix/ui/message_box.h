// message_box.h - the alarm box, the progress window and the message line.
//
// The alarm box " Внимание ! " sounds a siren (Esc cuts it short) and waits
// for its one button. The progress window shows the operation under way with
// a percent bar or a count while a disk is read and checked. The message line
// is the middle field of the status line (row 24, columns 15-54).
#pragma once
#include <cstdint>

#include "kavix/ui/dialog.h"
#include "kavix/ui/window_kit.h"

namespace kavix {

// The alarm box and its callback.
extern DialogSpec alarm_box;
int16_t message_box(const char* const* upper, uint8_t upper_count, const char* const* lower, uint8_t lower_count,
                    uint8_t inner_width);
int16_t on_message_box_key(int16_t* chosen, int16_t key, uint8_t first_call);
void report_no_memory();
void report_read_error(char disk_letter);

// The progress window.
extern Window progress_window;
void show_operation_title(const char* text);
void show_percent(uint32_t done, uint32_t total);
void show_directory_count(const char* caption, uint16_t count);
void close_progress();

// The message line: text (up to 39 characters) at row 24, column 16, in the
// given colours or {30h,07h}. The same text in the same colours again does
// nothing.
void show_message(const char* text, const ColourPair* colours);

}  // namespace kavix
