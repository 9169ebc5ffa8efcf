// result_screen.h - what a check found: the result screen with its ten
// lines (one per check step), their detail pages and the question whether
// to write the disk's table again, or the short page when nothing changed.
// Both write the disk's change log ("Kavix-C.LOG" for C:) when /L asks for
// it or, on the result screen, when the user asks.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/dos/dos.h"

namespace kavix {

struct DiskContext;
struct TableHeader;

// 1 when the table is to be written again, 2 when the old one stays.
int16_t show_check_results(DiskContext* disk, TableHeader* header, const pc::date& today, int16_t* counts,
                           int handle);
void show_no_changes(DiskContext* disk, const TableHeader* header, const pc::date& today);

// The update question: 1 rewrite, 2 keep, 3 write the change log, 0 Esc.
int16_t ask_update_disk_info();
int16_t on_update_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call);

// Hours, minutes, seconds of the DOS-style time and day, month name, year of
// the date into buffer (size bytes) with the pattern; returns buffer.
char* format_date_time(uint16_t year, uint8_t month, uint8_t day, uint8_t hours, uint8_t minutes, uint8_t seconds,
                       const char* pattern, char* buffer, size_t size);

// The text of a result line's value and whether it is a change.
const char* result_text(int line, int16_t count, char* buffer, size_t size, bool* changed);

// The log file's path: the /L directory (a backslash added when missing),
// or the program's directory; "Kavix-C.LOG" with the disk's letter.
char* make_log_path(char letter, bool log_directory_given, char* buffer, size_t size);
// Appends the disk's results to the log; counts is null for the no-change
// page. false when the file could not be written (the failure is shown).
bool write_change_log(DiskContext* disk, const TableHeader* header, const pc::date& today, const int16_t* counts,
                      const char* path);

// Moves the selection bar to a line and opens its page.
void open_result_page(DiskContext* disk, int16_t* counts, int index);
void open_boot_page(DiskContext* disk, TableHeader* header, int handle, int16_t* counts, int index);

}  // namespace kavix
