// disk_processing.h - the road of one disk: make sure it can be read, then
// build its first table, or check it against its table in ten steps, show
// the results and write the table again.
//
// process_disk and poll_interrupt_key are declared in pending.h. Results:
// 0 done, 1 the user stopped this disk, 2 all disks, 4 out of memory, 5 not
// available or a read or write error, 7 too many directories, 8 too many
// files, 9 table damaged, 10 skipped by the once-a-day mode.
#pragma once
#include <cstdint>

namespace kavix {

struct DiskContext;
struct TableHeader;

inline constexpr int kCheckSteps = 10;

// The check steps in their order: the title shown while each runs.
extern const char* const kStepTitles[kCheckSteps];

// Opens the disk, walks it into the new table and computes the checksums:
// 0 (the open disk in *disk), 1, 2, 4, 5, 7 or 8.
int16_t open_and_scan_disk(char letter, DiskContext** disk);
int16_t build_tables(char letter);
int16_t check_disk(char letter);

// The dialogs of the road.
int16_t ask_all_files();
int16_t on_all_files_key(int16_t* chosen, int16_t key, uint8_t first_call);
int16_t offer_prepare_disk(char letter);
int16_t on_prepare_disk_key(int16_t* chosen, int16_t key, uint8_t first_call);
int16_t on_interrupt_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call);

// The check window with its list of steps; mode 1 closes it without
// drawing what lay below.
void close_check_window(uint8_t mode);

// The number of changes the ten step results make: steps 0 and 1 count
// nothing when negative (not checked).
int sum_of_changes(const int16_t* counts);

// Takes the files the user erased during the check out of the new table, so
// the table written afterwards matches the disk.
void drop_erased_files();

}  // namespace kavix
