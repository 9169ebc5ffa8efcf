// The master boot sector, boot sector and bad-cluster steps, the alarm with
// its restore path, and the start-up checks of memory size and INT 13h.
#include "kavix/system_checks.h"

#include <cstdio>
#include <cstring>

#include "kavix/checksum.h"
#include "kavix/disk_access.h"
#include "kavix/outside_programs.h"
#include "kavix/pending.h"
#include "kavix/rewrite.h"
#include "kavix/settings.h"
#include "kavix/screen_parts.h"
#include "kavix/start_up.h"
#include "kavix/table_file.h"
#include "kavix/ui/dialog.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/disk/disk.h"
#include "platform/dos/dos.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

// Filled by check_bad_clusters, whose return value is the only record of how many entries are
// valid. The block is far memory and stays allocated until free_new_bad_clusters runs.
uint16_t* new_bad_clusters = nullptr;

namespace {

const ColourPair kAlarmColour = {{0x4E, 0x07}};
const ColourPair kAlarmButton = {{0x40, 0x07}};
const ColourPair kAlarmChosen = {{0x30, 0x70}};
const ColourPair kConfirmColour = {{0xDF, 0x8F}};
const ColourPair kConfirmButton = {{0x50, 0x07}};
const ColourPair kRebootColour = {{0x4E, 0x70}};
const ColourPair kRebootButton = {{0x40, 0x70}};
const ColourPair kRebootChosen = {{0x30, 0x0F}};

constexpr uint16_t kMasterBootSize = 512;
// Counted in entries, not bytes: the list grows by 10 words, 20 bytes, at a time.
constexpr uint16_t kBadListStep = 10;

// The sector check under way, for the alarm's callback.
const char* g_alarm_line = "";
// The two sector pointers are borrowed. The running check sets them before the alarm opens and
// clears them before it frees its buffers, so the alarm's callback never sees a released block.
uint8_t* g_stored = nullptr;
const uint8_t* g_present = nullptr;
// Shows the differences between the stored and the present sector, in that argument order. Each
// sector check sets its own routine here.
void (*g_details)(const uint8_t*, const uint8_t*) = nullptr;

// Hints for the alarm's buttons, indexed by button number less one. The order must match the
// buttons in show_boot_alarm: continue, restore, details.
const char* const kAlarmHelp[] = {"Останется измененный сектор"_cp, "Будет восстановлен прежний сектор"_cp,
                                  "Просмотр таблиц загрузчика"_cp};

// The button of the memory alarm that the user chose last.
int16_t g_memory_choice = 1;

// The texts of the restart dialog keep their last value.
char g_reboot_upper[80] = "";
char g_reboot_lower[120] = "";

// The callers then give up the comparison and raise no alarm: a stored copy that fails its
// checksum proves nothing about the disk.
void report_damaged_table(uint8_t width) {
    static const char* const lines[] = {"Таблица Kavix повpеждена!"_cp};
    message_box(lines, 1, nullptr, 0, width);
}

// Common base of the dialogs here, in the alarm colours. A caller that wants other colours
// replaces the pointers in the returned spec before it calls dialog_box.
DialogSpec alarm_dialog(uint8_t top, uint8_t left, uint8_t width, const char* title, const char* frame) {
    return question_dialog(top, left, width, title, &kAlarmColour, &kAlarmButton, &kAlarmChosen, frame);
}

// Outside the template below: clang 14 (the fuzz build's compiler) leaves a
// code-page literal inside a template unresolved.
const char* const kSavedAs = "Измененный сохранен: %s"_cp;

// Saves the present sector and writes the stored copy back; the restart
// dialog follows a successful write. write(stored) gives 0 or -1.
template <typename Write>
int16_t restore_sector(char letter, const char* restoring, const char* default_name, int letter_at,
                       uint16_t present_length, const char* restored, Write write) {
    // Works on g_stored and g_present, so the caller must have set both. letter_at is the index of
    // the "d" in the default name: 5 in "BOOT_d.SEC" gives "BOOT_C.SEC" for drive C.
    show_message(restoring, nullptr);
    char name[16];
    copy_text(name, sizeof name, default_name);
    name[letter_at] = letter;
    char path[80];
    ask_sector_file_name(name, path, sizeof path);
    char saved[120];
    std::snprintf(saved, sizeof saved, kSavedAs, path);
    // The changed sector goes to its file before the disk is overwritten. A failed save does not
    // stop the restore; it only leaves the line with the file name out of the restart dialog.
    const bool kept = save_sector_file(g_present, present_length, path) == 0;
    if (write(g_stored) != 0) return kStepWriteFailed;
    show_message(restored, nullptr);
    // The empty string matters: a null would make recommend_reboot show the text of its previous
    // call.
    recommend_reboot(restored, kept ? saved : "");
    return kSectorRestored;
}

}  // namespace

// Clearing the pointer lets this be called again, or before any check has run, since free_far
// ignores null.
void free_new_bad_clusters() {
    free_far(new_bad_clusters);
    new_bad_clusters = nullptr;
}

// A linear search. With a count of 0 the list is never read, so check_bad_clusters may pass null
// for a table without stored bad clusters.
int is_in_cluster_list(const uint16_t* list, uint16_t count, uint16_t cluster) {
    for (uint16_t i = 0; i < count; ++i)
        if (list[i] == cluster) return 1;
    return 0;
}

// --- step 0: the master boot sector ---------------------------------------------------

int16_t check_master_boot(DiskContext* disk, const TableHeader* header, int handle) {
    // A size of 0 means that the table holds no copy of this sector, so there is nothing to
    // compare.
    if (header->master_boot_size == 0) return kSectorNotChecked;
    g_alarm_line = "Изменился MASTER-BOOT сектор !"_cp;
    uint8_t* stored = alloc_sector_buffer(kMasterBootSize);
    if (!stored) return kStepNoMemory;
    uint8_t* present = read_master_boot(disk->letter);
    // The buffer that comes back belongs to this function and is freed at the end along with the
    // stored copy. On null, last_disk_error tells a lack of memory from a failed read.
    if (!present) {
        free_far(stored);
        return last_disk_error == kDiskNoMemory ? kStepNoMemory : kStepReadFailed;
    }
    int16_t result;
    if (!read_all_at(handle, kMasterBootOffset, stored, kMasterBootSize)) {
        result = kStepReadFailed;
    } else {
        // The copy lies scrambled in the table, keyed by the drive letter. It must be unscrambled
        // first, because the checksum in the header is that of the plain bytes.
        scramble_table_data(disk->letter, stored, kMasterBootSize);
        // Checked before the comparison, so that a damaged table can neither raise the alarm nor
        // be offered for writing to the disk.
        if (checksum16(stored, kMasterBootSize) != header->master_boot_sum) {
            report_damaged_table(45);
            result = kSectorNotChecked;
        } else if (std::memcmp(stored, present, 510) == 0) {
            // The comparison stops at byte 510: a difference in the last two bytes of the sector
            // raises no alarm, although the checksum above covers all 512.
            result = kSectorUnchanged;
        } else {
            g_stored = stored;
            g_present = present;
            g_details = show_master_boot_changes;
            show_percent(53, 100);
            // Button 2 is the one that restores, and the callback lets it through only after a
            // second confirmation. Any other result leaves the disk as it is.
            if (show_boot_alarm() != 2) {
                result = kSectorChanged;
            } else {
                const char letter = disk->letter;
                result = restore_sector(letter, "Восстанавливается MASTER-BOOT сектор"_cp, "M-BOOT_d.SEC", 7,
                                        kMasterBootSize, "MASTER-BOOT сектор восстановлен."_cp,
                                        [letter](const uint8_t* copy) { return write_master_boot(copy, letter); });
            }
        }
    }
    g_stored = nullptr;
    g_present = nullptr;
    free_far(stored);
    free_far(present);
    return result;
}

// --- step 1: the boot sector ----------------------------------------------------------

int16_t check_boot_sector(DiskContext* disk, const TableHeader* header, int handle) {
    if (header->disk_flags & kDiskBootUnchecked) return kSectorNotChecked;
    g_alarm_line = "Изменился BOOT-сектор !"_cp;
    const uint16_t length = header->boot_size;
    const uint16_t sector = disk->bytes_per_sector;
    // Room for either size, so a sector size that changed is compared and
    // written back without a read past either buffer.
    const uint16_t room = length > sector ? length : sector;
    // With a stored length of 512 and a present sector of 1024 bytes, room is 1024.
    uint8_t* stored = static_cast<uint8_t*>(alloc_far(room));
    if (!stored) return kStepNoMemory;
    // Bytes past the stored length stay zero, so the later copy of a whole sector out of this
    // buffer never picks up undefined memory.
    std::memset(stored, 0, room);
    int16_t result;
    // The boot sector follows the master boot copy in the table. When that copy is absent its size
    // is 0 and the boot sector starts at kMasterBootOffset itself.
    if (!read_all_at(handle, kMasterBootOffset + header->master_boot_size, stored, length)) {
        result = kStepReadFailed;
    } else {
        scramble_table_data(disk->letter, stored, length);
        // The sum covers at most the first 512 bytes. For a 1024-byte sector the comparison below
        // still goes on to byte 1022.
        if (checksum16(stored, length < 512 ? length : 512) != header->boot_sum) {
            report_damaged_table(45);
            result = kSectorNotChecked;
        } else if (length == sector && std::memcmp(stored, disk->boot, length - 2u) == 0) {
            result = kSectorUnchanged;
        } else {
            // Reached also when the sector size differs from the stored one: that counts as a
            // change without comparing any bytes.
            g_stored = stored;
            // This buffer belongs to the disk context, so unlike the present master boot sector it
            // is not freed here.
            g_present = disk->boot;
            g_details = show_boot_sector_changes;
            show_percent(53, 100);
            if (show_boot_alarm() != 2) {
                result = kSectorChanged;
            } else {
                result = restore_sector(disk->letter, "Восстанавливается BOOT сектор"_cp, "BOOT_d.SEC", 5, sector,
                                        "BOOT сектор восстановлен."_cp,
                                        [disk](const uint8_t* copy) { return write_boot_sector(disk, copy); });
                // A table written after this check holds the restored sector.
                if (result == kSectorRestored) std::memcpy(disk->boot, stored, sector);
            }
        }
    }
    g_stored = nullptr;
    g_present = nullptr;
    free_far(stored);
    return result;
}

// --- step 2: the bad clusters -----------------------------------------------------------

int16_t check_bad_clusters(DiskContext* disk, const TableHeader* header, int handle) {
    // Drops the list of the previous disk; the new one starts with room for 10 entries.
    free_new_bad_clusters();
    uint32_t capacity = kBadListStep;
    new_bad_clusters = static_cast<uint16_t*>(alloc_far(capacity * 2));
    if (!new_bad_clusters) return kStepNoMemory;
    const uint16_t stored_count = header->bad_count;
    uint16_t* stored = nullptr;
    if (stored_count != 0) {
        uint8_t* raw = static_cast<uint8_t*>(alloc_far(uint32_t(stored_count) * 2));
        if (!raw) return kStepNoMemory;
        // The list follows both sector copies: with 512 bytes each it starts 1024 bytes after
        // kMasterBootOffset. Unlike the sectors, it is not unscrambled after reading.
        const uint32_t at = kMasterBootOffset + header->master_boot_size + header->boot_size;
        if (!read_all_at(handle, at, raw, uint32_t(stored_count) * 2)) {
            free_far(raw);
            return kStepReadFailed;
        }
        stored = reinterpret_cast<uint16_t*>(raw);
    }
    // Taken over the bytes as they lie in the file, hence before the conversion to words below. An
    // empty list must have the sum 0 in the header.
    const uint16_t sum = stored_count ? checksum16(stored, uint16_t(stored_count * 2)) : 0;
    if (sum != header->bad_sum) {
        free_far(stored);
        report_damaged_table(47);
        return 0;
    }
    // The stored numbers are little-endian words.
    for (uint16_t i = 0; i < stored_count; ++i) {
        // The conversion works in place: both bytes of an entry are read before the word is stored
        // over them.
        const uint8_t* b = reinterpret_cast<const uint8_t*>(stored + i);
        stored[i] = uint16_t(b[0] | (b[1] << 8));
    }
    uint32_t found = 0;
    int16_t result = 0;
    // Data clusters are numbered from 2, so a disk with 100 clusters has numbers 2 to 101. The
    // 32-bit counter can pass 65535 without wrapping.
    for (uint32_t c = 2; c <= disk->clusters + 1; ++c) {
        if (!is_bad_cluster(c, disk) || is_in_cluster_list(stored, stored_count, uint16_t(c))) continue;
        if (found == capacity) {
            // The eleventh find meets found == capacity == 10, and the block grows to 20 entries.
            // The result is held apart because realloc_far leaves the old block alive on failure,
            // and new_bad_clusters must still point at it.
            void* grown = realloc_far(new_bad_clusters, (capacity + kBadListStep) * 2);
            if (!grown) {
                result = kStepNoMemory;
                break;
            }
            new_bad_clusters = static_cast<uint16_t*>(grown);
            capacity += kBadListStep;
        }
        new_bad_clusters[found++] = uint16_t(c);
        // The count is returned as int16_t: 0x7FFF is the largest that fits, and one more would
        // turn negative.
        if (found >= 0x7FFF) break;
    }
    free_far(stored);
    return result != 0 ? result : int16_t(found);
}

// --- the alarm ------------------------------------------------------------------------------

int16_t on_boot_alarm_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    if (key == kKeyEnter || key == kMouseChosen) {
        if (*chosen == 1) return 1;
        if (*chosen == 2) {
            if (confirm_restore() == 2) return 1;
            // The confirmation wrote its own hints on the message line, so the hint of the button
            // is put back.
            show_message(kAlarmHelp[1], nullptr);
            return 0;
        }
        if (*chosen == 3) {
            if (g_details && g_stored && g_present) g_details(g_stored, g_present);
            show_message(kAlarmHelp[2], nullptr);
            return 0;
        }
    }
    // Buttons count from 1. A choice of 0 becomes the first button, which also keeps the index
    // below from going to -1.
    if (*chosen == 0) *chosen = 1;
    show_message(kAlarmHelp[*chosen - 1], nullptr);
    return 0;
}

// Returns the number of the chosen button; both sector checks act on 2, restore. The details
// button is the default, so a plain Enter changes nothing on the disk.
int16_t show_boot_alarm() {
    show_message("Просмотр таблиц загрузчика"_cp, nullptr);
    rising_tones(900, 1670, 70, 20);
    static const char* const buttons[] = {" Продолжить "_cp, " Восстановить "_cp, " Подробнее "_cp};
    const char* const upper[] = {g_alarm_line, "", "Возможно, это действия вируса !"_cp, ""};
    DialogSpec s = alarm_dialog(5, 13, 52, " Внимание ! "_cp, kBoxFrame);
    s.buttons = buttons;
    s.button_count = 3;
    s.default_button = 3;
    s.upper = upper;
    s.upper_count = 4;
    s.callback = on_boot_alarm_key;
    return dialog_box(&s);
}

int16_t on_restore_confirm_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    // A choice of 0 closes the box as well, and the alarm takes every answer other than 2 as a
    // refusal.
    if (key == kKeyEnter || key == kMouseChosen || *chosen == 0) return 1;
    show_message(*chosen == 1 ? "Может лучше не рисковать ?"_cp : "Будет изменена системная область !"_cp, nullptr);
    return 0;
}

int16_t confirm_restore() {
    show_message("Может быть изменение преднамеренно ?"_cp, nullptr);
    static const char* const buttons[] = {" Сомневаюсь "_cp, "  Уверен  "_cp};
    DialogSpec s = alarm_dialog(7, 24, 32, " Вы абсолютно уверены ? "_cp, kBoxFrame);
    s.colour = &kConfirmColour;
    s.button_colour = &kConfirmButton;
    s.buttons = buttons;
    s.button_count = 2;
    // The doubtful answer is the default, so pressing Enter twice in a row cannot start a restore.
    s.default_button = 1;
    s.callback = on_restore_confirm_key;
    return dialog_box(&s);
}

char* ask_sector_file_name(const char* default_name, char* buffer, size_t size) {
    char dir[80];
    // Proposes a file beside the program: for C:\TOOLS\KAVIX.EXE and BOOT_C.SEC the field opens
    // with C:\TOOLS\BOOT_C.SEC.
    program_directory(dir, sizeof dir);
    std::snprintf(buffer, size, "%s%s", dir, default_name);
    // The earlier value is put back afterwards rather than 0, so a block set by a caller survives
    // this box.
    const uint8_t blocked = command_box_blocked;
    command_box_blocked = 1;
    // Esc leaves the path as the field holds it: the sector is saved anyway.
    input_line_box(buffer, size, 9, 10, 58, " Измененный сектор сохранить в файле: "_cp);
    command_box_blocked = blocked;
    return buffer;
}

int16_t save_sector_file(const uint8_t* buffer, uint16_t length, const char* path) {
    Rewrite rewrite;
    if (!begin_rewrite(path, 0x20, &rewrite)) return -1;
    // A short write counts as a failure. end_rewrite is called in either case, because it has to
    // finish what begin_rewrite opened and needs to know the outcome.
    const bool wrote = pc::_write(rewrite.handle, buffer, length) == int(length);
    return end_rewrite(&rewrite, wrote) ? 0 : -1;
}

int16_t on_reboot_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    // No button chosen closes the box without a restart, as the second button does.
    if (*chosen == 0) return 1;
    if (key == kKeyEnter || key == kMouseChosen) {
        if (*chosen == 1) {
            // A warm start without the memory test.
            pc::poke(pc::bda::kSeg, 0x72, 0x1234);
            pc::disk::restart();
        }
        return 1;
    }
    show_message(*chosen == 1 ? "Рекомендую перезагрузку !"_cp : "Вирус может остаться в памяти !"_cp, nullptr);
    return 0;
}

int16_t recommend_reboot(const char* upper, const char* lower) {
    // A null argument keeps the text of the previous call, while an empty string clears it. The
    // copies live in static buffers, so the caller's strings need not outlast the call.
    if (upper) copy_text(g_reboot_upper, sizeof g_reboot_upper, upper);
    if (lower) copy_text(g_reboot_lower, sizeof g_reboot_lower, lower);
    rising_tones(900, 1600, 100, 30);
    static const char* const buttons[] = {"  Перезагрузить  "_cp, "   Продолжить   "_cp};
    const char* const above[] = {"", g_reboot_upper, "", g_reboot_lower, ""};
    static const char* const below[] = {"", "Вирус может остаться в памяти и повторно заразить диск!"_cp, "",
                                        "Рекомендую перезагрузиться !"_cp};
    DialogSpec s = alarm_dialog(5, 2, 73, " Перезагрузить машину ? "_cp, kBoxFrame);
    s.colour = &kRebootColour;
    s.button_colour = &kRebootButton;
    s.chosen_colour = &kRebootChosen;
    s.buttons = buttons;
    s.button_count = 2;
    s.default_button = 1;
    s.upper = above;
    s.upper_count = 5;
    s.lower = below;
    s.lower_count = 4;
    s.callback = on_reboot_key;
    return dialog_box(&s);
}

// --- start-up checks ---------------------------------------------------------------------

int16_t on_memory_alarm_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    // Ends the program from inside the dialog, so the remembered memory size stays as it was: it
    // is assigned only after dialog_box returns.
    if (key == kKeyEsc) pc::exit(0);
    // The right button takes no button away: the choice stays where it was.
    if (*chosen == 0) *chosen = g_memory_choice;
    // Noted on every call, so that a later choice of 0 can be turned back into the last real
    // button.
    g_memory_choice = *chosen;
    if (key == kKeyEnter) return 1;
    show_message(*chosen == 1 ? "Будет запомнено новое значение"_cp : "Продолжим проверки"_cp, nullptr);
    return 0;
}

int16_t check_dos_memory_size() {
    const uint16_t now = pc::peek(pc::bda::kSeg, pc::bda::kMemoryKb);
    const uint16_t was = settings.memory_kb;
    // The size remembered in the settings is the reference; an unchanged machine passes without
    // any box.
    if (now == was) return 0;
    rising_tones(900, 1650, 50, 50);
    char change[80];
    std::snprintf(change, sizeof change, "Было %uK, cтало %uK  (изменение %uK)"_cp, unsigned(was), unsigned(now),
                  unsigned(now > was ? now - was : was - now));
    const char* const upper[] = {"Изменился объем оперативной памяти DOS !"_cp, change, "",
                                 "Это очень похоже на наличие BOOT-вируса !"_cp, ""};
    static const char* const buttons[] = {" Запомнить новое "_cp, "  Продолжить так  "_cp};
    // Only a loss of memory gets the virus warning. From 640 to 639 KB all five lines are shown
    // and button 2, carry on, is the default; after a gain the text stops at three lines and
    // button 1, remember, is preselected.
    const bool shrank = now < was;
    DialogSpec s = alarm_dialog(7, 12, 52, " Внимание ! "_cp, kBoxFrame);
    s.buttons = buttons;
    s.button_count = 2;
    s.default_button = shrank ? 2 : 1;
    s.upper = upper;
    s.upper_count = shrank ? 5 : 3;
    s.callback = on_memory_alarm_key;
    // Must be set before the dialog opens: the callback falls back on it if its first call comes
    // with no button chosen.
    g_memory_choice = s.default_button;
    // With any other answer the old size stays in the settings, and the same difference is
    // reported at the next start.
    if (dialog_box(&s) == 1) settings.memory_kb = now;
    return 0;
}

int16_t on_int13_warning_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    // The warning can appear while the settings are being loaded, before the command line is
    // parsed and restore_screen_at_exit is registered.
    if (key == kKeyEsc) {
        // No exit handler is installed yet: the screen is put back here.
        close_all_windows();
        restore_cursor();
        pc::exit(0);
    }
    *chosen = 1;
    // Only Enter closes the box; other keys leave it open with its single button chosen.
    return key == kKeyEnter ? 1 : 0;
}

int16_t warn_int13_not_bios(uint16_t segment, uint16_t offset) {
    rising_tones(900, 1650, 50, 40);
    static const char* const upper[] = {"",
                                        "Перед загрузкой DOS вектор прерывания 13h показывал не на BIOS !"_cp,
                                        "Если Вы не пользуетесь нестандартным загрузчиком,"_cp,
                                        "то это очень похоже на наличие BOOT-вируса !"_cp, ""};
    char value[80];
    // Both numbers are printed in hexadecimal without leading zeros: segment 0070h and offset
    // 0D00h appear as 70:D00.
    std::snprintf(value, sizeof value, "Значение вектора INT 13h перед загрузкой DOS было %X:%X"_cp,
                  unsigned(segment), unsigned(offset));
    const char* const lower[] = {"", value};
    static const char* const buttons[] = {"  Нажмите ENTER  "_cp};
    DialogSpec s = alarm_dialog(7, 4, 70, " Внимание ! "_cp, kDoubleFrame);
    s.buttons = buttons;
    s.button_count = 1;
    s.default_button = 1;
    s.upper = upper;
    s.upper_count = 5;
    s.lower = lower;
    s.lower_count = 2;
    s.callback = on_int13_warning_key;
    return dialog_box(&s);
}

}  // namespace kavix
