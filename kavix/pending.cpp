// Weak stand-ins for the disk processing, the system-area checks and the
// main screen (pending.h). A real definition elsewhere takes the place of
// each one.
#include "kavix/pending.h"

#include <cstdio>

#include "kavix/checksum.h"
#include "kavix/directory_walk.h"
#include "kavix/disk_access.h"
#include "kavix/settings.h"
#include "kavix/start_up.h"
#include "kavix/table_file.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/message_box.h"
#include "platform/cpu.h"
#include "platform/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

// Runs the build steps in a chain: each step starts while result is still 0, and the tables and
// the disk are released on success and failure alike.
int16_t stand_in_build(char letter) {
    DiskContext* disk = open_disk(letter);
    if (!disk) return 5;
    int16_t result = alloc_table_arrays(&new_table, kMaxDirectories, kMaxFiles);
    if (result == 0) result = walk_directory_tree(disk);
    // Tree-walk and allocation failures become 5 here; codes from the later checksum and
    // table-writing steps go back unchanged.
    if (result == kWalkReadError || result == 7 || result == 8) result = 5;
    if (result == 0) {
        shrink_table_arrays(&new_table);
        result = compute_file_checksums(disk);
    }
    if (result == 0) {
        disk_flags = 0;
        result = write_table_file(disk, &new_table, 0);
    }
    free_table_arrays(&new_table);
    close_disk(disk);
    return result;
}

// Reads just the table's header and closes the file at once. Gives 10 when the once-a-day mode is
// on and the header carries today's date; a table that cannot be opened gives 0.
int16_t stand_in_check(char letter) {
    pc::date today;
    pc::getdate(&today);
    TableHeader header;
    const int handle = open_table_file(letter, &header);
    if (handle < 0) return 0;
    pc::_close(handle);
    if ((mode_flags & kModeOnceADay) && header.year == today.da_year && header.day == today.da_day &&
        header.month == today.da_mon)
        return 10;
    return 0;
}

}  // namespace

__attribute__((weak)) int16_t process_disk(char letter) {
    show_disk_field(letter);
    if (!(second_flags & kNoDosQueries)) {
        pc::Regs r;
        r.ax = 0x3200;
        // DOS counts drives from 1 here: 'A' (65) gives 1 and 'C' gives 3. The registers that come
        // back are not used.
        r.set_dl(uint8_t(letter - 64));
        pc::interrupt(0x21, r);
    }
    show_message("Проверка доступности диска"_cp, nullptr);
    if (probe_disk(letter) == 0) {
        char text[40];
        std::snprintf(text, sizeof text, "%s", "Диск  : не доступен !"_cp);
        // Index 5 is the second blank after the four-letter word, which counts on one byte per
        // character.
        text[5] = letter;
        const char* const lines[] = {text};
        message_box(lines, 1, nullptr, 0, 30);
        return 5;
    }
    SettingsRecord* const record = current_record;
    const uint16_t personal = mode_flags & kModePersonal;
    // Drives A and B run under the floppy record with the personal mode off; both are put back
    // below.
    if (letter < 'C') {
        current_record = &settings.floppy;
        mode_flags = uint16_t(mode_flags & ~kModePersonal);
    }
    const int16_t result = (mode_flags & kModeBuild) ? stand_in_build(letter) : stand_in_check(letter);
    current_record = record;
    // Only the personal bit is OR-ed back, so other mode bits changed during the run survive.
    mode_flags = uint16_t(mode_flags | personal);
    return result;
}

// Esc stops this disk; codes 2 and 3 are not produced here.
__attribute__((weak)) int16_t poll_interrupt_key() { return read_key() == kKeyEsc ? 1 : 0; }

__attribute__((weak)) int16_t check_dos_memory_size() { return 0; }
__attribute__((weak)) int16_t warn_int13_not_bios(uint16_t, uint16_t) { return 1; }

__attribute__((weak)) void draw_title_bar() {}
__attribute__((weak)) void draw_main_screen() {}
__attribute__((weak)) void close_logo_window() {}
__attribute__((weak)) void show_disk_field(char) {}
__attribute__((weak)) void show_free_memory() {}
__attribute__((weak)) void show_settings_panel() {}
__attribute__((weak)) void close_settings_panel() {}
__attribute__((weak)) void run_main_menu() {}

// Nothing is asked: 0 stands for saving.
__attribute__((weak)) int16_t ask_save_changes() { return 0; }

}  // namespace kavix
