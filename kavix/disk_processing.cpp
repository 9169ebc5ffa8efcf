// The processing of one disk: first tables, the ten check steps, the stop
// key.
#include "kavix/disk_processing.h"

#include <cstdio>
#include <cstring>

#include "kavix/change_analysis.h"
#include "kavix/checksum.h"
#include "kavix/directory_walk.h"
#include "kavix/disk_access.h"
#include "kavix/main_screen.h"
#include "kavix/result_screen.h"
#include "kavix/settings.h"
#include "kavix/screen_parts.h"
#include "kavix/start_up.h"
#include "kavix/system_checks.h"
#include "kavix/table_file.h"
#include "kavix/ui/dialog.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

const char* const kStepTitles[kCheckSteps] = {
    "Проверяется MASTER-BOOT сектор"_cp, "Проверяется BOOT-сектор"_cp,         "Проверяется FAT"_cp,
    "Ищутся новые каталоги"_cp,          "Ищутся стертые каталоги"_cp,         "Анализируются изменения файлов"_cp,
    "Ищутся новые файлы"_cp,             "Ищутся стертые файлы"_cp,            "Ищутся перемещенные файлы"_cp,
    "Ищутся переименованные файлы"_cp,
};

namespace {

const ColourPair kQuestionColour = {{0x4F, 0x07}};
const ColourPair kQuestionButton = {{0x40, 0x07}};
const ColourPair kQuestionChosen = {{0x30, 0x70}};
const ColourPair kCheckColour = {{0x1F, 0x70}};
const ColourPair kCheckFrameColour = {{0x1E, 0x70}};

constexpr int kCheckLines = 12;  // the table's date, the scan, the ten steps
constexpr uint8_t kTick = 0xFB;  // √

Window g_check_window;
LineStore g_check_store;

// DOS function 0Dh comes first and writes out the buffers DOS still holds; then BIOS function 0
// resets the drive. Letters A and B reset the floppy side (DL 0); every later letter resets
// through hard disk 80h, whichever disk it lies on.
void reset_disks(char letter) {
    pc::Regs dos;
    dos.ax = 0x0D00;
    pc::interrupt(0x21, dos);
    pc::Regs bios;
    bios.ax = 0x0000;
    bios.dx = letter <= 'B' ? 0x00 : 0x80;
    pc::interrupt(0x13, bios);
}

void not_available(char letter) {
    char text[40];
    copy_text(text, sizeof text, "Диск  : не доступен !"_cp);
    // The letter replaces the second of the two blanks before the colon. The index counts one-byte
    // characters, so a change of wording moves it; the other texts here that take a letter by
    // index work the same way.
    text[5] = letter;
    const char* const lines[] = {text};
    message_box(lines, 1, nullptr, 0, 30);
}

void write_error_box() {
    static const char* const lines[] = {"Ошибка при записи таблиц !"_cp};
    message_box(lines, 1, nullptr, 0, 36);
}

// Results other than 4 and 5 show nothing. The code itself is left to the caller, which still has
// to pass it on.
void report_write_result(int16_t result) {
    if (result == 4) report_no_memory();
    if (result == 5) write_error_box();
}

DialogSpec question(uint8_t top, uint8_t left, uint8_t width, const char* title) {
    return question_dialog(top, left, width, title, &kQuestionColour, &kQuestionButton, &kQuestionChosen);
}

// Buttons whose hint is their own text.
const char* const* g_hints = nullptr;
// Returning 1 ends the dialog, 0 keeps it open. Buttons count from 1 and 0 means that none was
// chosen, so the test for 0 must stay ahead of the lookup, which would otherwise read g_hints[-1].
int16_t hint_key(int16_t* chosen, int16_t key) {
    if (*chosen == 0 || key == kKeyEnter || key == kMouseChosen) return 1;
    if (g_hints) show_message(g_hints[*chosen - 1], nullptr);
    return 0;
}

void open_check_window(char letter, const TableHeader& header) {
    // Static, so that the title outlives this call: the window stays open until
    // close_check_window.
    static char title[24];
    copy_text(title, sizeof title, " Проверка диска  : "_cp);
    title[16] = letter;
    ensure_store(&g_check_store, kCheckLines);
    char line[80];
    std::snprintf(line, sizeof line, "Дата таблицы: %u %s %u  %2u:%02u:%02u"_cp, unsigned(header.day),
                  get_month_name(header.month), unsigned(header.year), unsigned(header.hours),
                  unsigned(header.minutes), unsigned(header.seconds));
    clear_text_line(0, &g_check_store);
    put_text_line(0, 1, nullptr, line, &g_check_store);
    clear_text_line(1, &g_check_store);
    put_text_line(1, 3, nullptr, " Анализ диска"_cp, &g_check_store);
    for (int i = 0; i < kCheckSteps; ++i) {
        clear_text_line(2 + i, &g_check_store);
        put_text_line(2 + i, 3, nullptr, kStepTitles[i], &g_check_store);
    }
    // The texts start in column 3, which leaves column 1 free for the ticks; the date line alone
    // uses column 1 and so is not one to tick. The window is two rows higher than the list, for
    // its frame.
    g_check_store.count = kCheckLines;
    framed_window(&g_check_window, 2, 21, kCheckLines + 2, 46, &kCheckColour, kBoxFrame, &kCheckFrameColour, title,
                  &g_check_store);
    // Under the progress window, which shows the work of each step.
    if ((progress_window.flags & kWinOpen) && window_at_level(progress_window.level) == &progress_window)
        g_check_window.level = uint8_t(progress_window.level + 1);
    open_window(&g_check_window);
    flush_screen();
}

void tick_line(int line) {
    // Without an open window there is nothing to tick. Otherwise the tick goes into the stored
    // line first, and the drawing calls then bring it to the screen.
    if (!(g_check_window.flags & kWinOpen)) return;
    const char tick[2] = {char(kTick), 0};
    put_text_line(line, 1, nullptr, tick, &g_check_store);
    draw_window_line(line, &g_check_window);
    redraw_windows(open_window_count);
    flush_screen();
}

// The step of the table, with the disk, the old header and the table file.
int16_t run_step(int step, DiskContext* disk, const TableHeader* header, int handle) {
    // Steps 0 to 2 work on the open disk and the open table file, so both must stay open through
    // the loop in check_disk. The default case is step 9; a new step needs its own case above it.
    switch (step) {
        case 0: return check_master_boot(disk, header, handle);
        case 1: return check_boot_sector(disk, header, handle);
        case 2: return check_bad_clusters(disk, header, handle);
        case 3: return count_new_directories(&new_table, &old_table);
        case 4: return count_deleted_directories(&new_table, &old_table);
        case 5: return analyse_file_changes(&new_table, &old_table, header);
        case 6: return count_new_files();
        case 7: return count_deleted_files(&new_table, &old_table);
        case 8: return count_moved_files();
        default: return count_renamed_files();
    }
}

void report_step_failure(char letter, int16_t result) {
    // Any other result is shown as a read error, so the caller has to sort out the successful
    // counts beforehand.
    if (result == kStepWriteFailed) {
        char text[40];
        std::snprintf(text, sizeof text, " Ошибка записи на диск  %c:"_cp, letter);
        const char* const lines[] = {text};
        message_box(lines, 1, nullptr, 0, 30);
    } else {
        report_read_error(letter);
    }
}

bool same_day(const TableHeader& h, const pc::date& today) {
    // Calendar days are compared, not elapsed hours: a table from 23:50 is out of date at 00:10,
    // while one from 00:10 still counts as today's at 23:50.
    return h.year == today.da_year && h.day == today.da_day && h.month == today.da_mon;
}

}  // namespace

int sum_of_changes(const int16_t* counts) {
    int sum = 0;
    for (int i = 0; i < kCheckSteps; ++i) {
        // With counts -1, 2, 0, 0, 0, 3 and zeros after, the sum is 5: the -1 is skipped, and the
        // 2 goes in as a value, not as one change. From step 2 on a negative count would lower the
        // sum.
        if (i <= 1 && counts[i] < 0) continue;
        sum += counts[i];
    }
    return sum;
}

void drop_erased_files() {
    Table& t = new_table;
    uint16_t kept = 0;
    // Packs the arrays in place. kept never runs ahead of i, so no entry is overwritten before it
    // is read, and the order stays. files and file_cells are parallel and must move together. With
    // three files and the middle one erased, entry 2 moves to slot 1 and the count becomes 2.
    for (uint16_t i = 0; i < t.file_count; ++i) {
        if (t.file_cells[i].flags & kFileErased) continue;
        t.files[kept] = t.files[i];
        t.file_cells[kept] = t.file_cells[i];
        ++kept;
    }
    t.file_count = kept;
}

void close_check_window(uint8_t mode) {
    close_window(mode, &g_check_window);
    flush_screen();
}

// --- the stop key ------------------------------------------------------------------------

int16_t on_interrupt_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    return hint_key(chosen, key);
}

int16_t poll_interrupt_key() {
    // Results are 0 when nothing was pressed, 1 to stop this disk, 2 to stop all disks and 3 when
    // the user was asked and goes on. Callers must therefore test for 1 and 2, not for a value
    // other than 0.
    bool stop = read_key() == kKeyEsc;
    if (!stop && mouse_present) {
        int row, column;
        // Both buttons have to be down together; one alone does not stop the work.
        stop = mouse_buttons(&row, &column) == (kLeftButton | kRightButton);
        if (stop) mouse_consume();
    }
    if (!stop) return 0;
    show_message("Текущая операция остановлена"_cp, nullptr);
    rising_tones(900, 1650, 50, 20);
    delay_ms(64);
    static const char* const buttons[] = {"Нет"_cp, "Одного"_cp, "Всех выбранных"_cp};
    // With no hints, hint_key leaves the message about the stopped operation in place while the
    // user moves between the buttons.
    g_hints = nullptr;
    DialogSpec s = question(9, 19, 40, " Прервать обработку диска ? "_cp);
    s.buttons = buttons;
    s.button_count = 3;
    s.default_button = 1;
    s.callback = on_interrupt_dialog_key;
    const int16_t answer = dialog_box(&s);
    // Buttons 2 and 3 become 1 and 2. Button 1 ("Нет") and Esc, which gives 0, both become 3, so
    // leaving the question continues the work.
    return answer == 2 ? 1 : answer == 3 ? 2 : 3;
}

// --- the dialogs ---------------------------------------------------------------------------

int16_t on_all_files_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    return hint_key(chosen, key);
}

int16_t ask_all_files() {
    rising_tones(900, 1600, 100, 40);
    static const char* const buttons[] = {"Заносить в таблицу все файлы"_cp, "Использовать список расширений"_cp};
    // The hints must be set before dialog_box, whose callback reads them, and cleared afterwards
    // so that the next dialog does not show them. The first hint is shown by hand, for the button
    // chosen at the start.
    g_hints = buttons;
    show_message(buttons[0], nullptr);
    DialogSpec s = question(8, 7, 64, " Строить таблицу для всех файлов ? "_cp);
    s.buttons = buttons;
    s.button_count = 2;
    s.default_button = 1;
    s.callback = on_all_files_key;
    const int16_t answer = dialog_box(&s);
    g_hints = nullptr;
    return answer;
}

int16_t on_prepare_disk_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    return hint_key(chosen, key);
}

int16_t offer_prepare_disk(char letter) {
    rising_tones(900, 1600, 100, 40);
    char text[48];
    copy_text(text, sizeof text, "Для диска  : нет таблиц программы Kavix !"_cp);
    text[10] = letter;
    static const char* const buttons[] = {"Подготовить диск для контроля"_cp, "Не контролировать диск"_cp};
    // The empty strings leave a blank line above and below the text. The answer is 1 to prepare
    // the disk, 2 to leave it and 0 for Esc; check_disk tells the last two apart.
    const char* const upper[] = {"", text, ""};
    g_hints = buttons;
    DialogSpec s = question(8, 7, 64, " Внимание ! "_cp);
    s.buttons = buttons;
    s.button_count = 2;
    s.default_button = 1;
    s.upper = upper;
    s.upper_count = 3;
    s.callback = on_prepare_disk_key;
    const int16_t answer = dialog_box(&s);
    g_hints = nullptr;
    return answer;
}

// --- the road -------------------------------------------------------------------------------

int16_t open_and_scan_disk(char letter, DiskContext** out) {
    *out = nullptr;
    // Ownership depends on the result. With 0 the caller gets the open disk and the filled
    // new_table and must release both; with anything else both are already released here and *out
    // stays null.
    reset_disks(letter);
    const char* opening = "Открытие диска"_cp;
    show_operation_title(opening);
    show_message(opening, nullptr);
    DiskContext* disk = open_disk(letter);
    if (!disk) {
        if (last_disk_error == kDiskNoMemory) {
            char text[40];
            copy_text(text, sizeof text, "Мало памяти для открытия диска   :"_cp);
            text[32] = letter;
            const char* const lines[] = {text};
            message_box(lines, 1, nullptr, 0, 40);
        } else {
            not_available(letter);
        }
        return 5;
    }
    // The number of entries is not known before the walk, so the arrays are taken at their largest
    // size and shrunk once the walk has succeeded.
    int16_t result = alloc_table_arrays(&new_table, kMaxDirectories, kMaxFiles);
    if (result != 0) {
        report_no_memory();
    } else {
        result = walk_directory_tree(disk);
        char text[48];
        switch (result) {
            case 0: break;
            case 4: report_no_memory(); break;
            // The walk's own read error code becomes 5, the disk error known to the callers. The
            // other codes pass through unchanged.
            case kWalkReadError:
                report_read_error(letter);
                result = 5;
                break;
            case 7: {
                std::snprintf(text, sizeof text, "На диске больше %u каталогов !"_cp, unsigned(kMaxDirectories));
                const char* const lines[] = {text, "Свяжитесь с автором программы."_cp};
                message_box(lines, 2, nullptr, 0, 40);
                break;
            }
            case 8: {
                std::snprintf(text, sizeof text, "На диске больше %u файлов !"_cp, unsigned(kMaxFiles));
                // A list that is already in use can only be made shorter; in the other modes the
                // advice is to switch to the list.
                const char* const lines[] = {text, current_record->mode == kListMode
                                                       ? "Уменьшите список расширений."_cp
                                                       : "Установите режим \"файлы ПО СПИСКУ\"."_cp};
                message_box(lines, 2, nullptr, 0, 40);
                break;
            }
            default: break;  // 1 or 2: the user stopped
        }
    }
    if (result == 0) {
        shrink_table_arrays(&new_table);
        // A fast check leaves out the checksums, and check_disk accordingly does not write the new
        // table in that mode. A build computes them even when the fast flag is set, because its
        // table is written.
        if ((mode_flags & kModeFast) && !(mode_flags & kModeBuild))
            show_message("Режим быстрой проверки"_cp, nullptr);
        else
            result = compute_file_checksums(disk);
    }
    // Reached on success and on failure alike, while the disk is still open.
    reset_disks(letter);
    if (result != 0) {
        close_disk(disk);
        free_table_arrays(&new_table);
        return result;
    }
    *out = disk;
    return 0;
}

int16_t build_tables(char letter) {
    char title[64];
    std::snprintf(title, sizeof title,
                  (mode_flags & kModePersonal) ? "Построение ЛИЧНЫХ таблиц для диска  %c:"_cp
                                                : "Построение ОБЩИХ таблиц для диска  %c:"_cp,
                  letter);
    show_operation_title(title);
    // Only floppies are asked about, as their settings are chosen for each build. The comparison
    // expects a capital letter.
    if (letter <= 'B' && !(mode_flags & kModeBuildWithoutAsking)) {
        const int16_t answer = ask_all_files();
        // Esc leaves before any setting has changed and counts as stopping this disk.
        if (answer == 0) return 1;
        if (answer == 1) {
            // process_one_disk has made the floppy record the current one, so the scan below
            // follows this choice. The panel is closed and opened again to show it.
            settings.floppy.mode = kAllFilesMode;
            settings.floppy.other_type = kChecksumFull;
        } else {
            settings.floppy.mode = kListMode;
        }
        close_settings_panel();
        show_settings_panel();
    }
    show_message("Построение таблиц ..."_cp, nullptr);
    DiskContext* disk = nullptr;
    int16_t result = open_and_scan_disk(letter, &disk);
    if (result == 0) {
        disk_flags = 0;
        // A first table has no earlier header, hence the 0; check_disk hands over the reserved
        // value of the old header in this place. The arrays and the disk are released whether or
        // not the write succeeds.
        result = write_table_file(disk, &new_table, 0);
        report_write_result(result);
        free_table_arrays(&new_table);
        close_disk(disk);
    }
    return result;
}

int16_t check_disk(char letter) {
    pc::date today;
    pc::getdate(&today);
    show_message("Чтение таблиц с диска"_cp, nullptr);
    TableHeader header;
    const int handle = open_table_file(letter, &header);
    if (handle < 0) {
        // -2 and -3 get their own message, any other negative value an empty one. All of them lead
        // to the same offer to build a new table.
        show_message(handle == -2 ? "Устаревший формат таблиц !"_cp
                     : handle == -3 ? "Таблица Kavix повpеждена!"_cp
                                    : "",
                     nullptr);
        const int16_t answer = offer_prepare_disk(letter);
        // Esc counts as stopping this disk (1), while choosing not to watch the disk is a normal
        // end (0).
        if (answer != 1) return answer == 0 ? 1 : 0;
        const uint16_t before = mode_flags;
        // The flag must be set during the build, since open_and_scan_disk looks at it to compute
        // checksums even in fast mode.
        mode_flags = uint16_t(mode_flags | kModeBuild);
        const int16_t built = build_tables(letter);
        // Only the build bit returns to its former state; other flags changed during the build
        // keep their new values.
        mode_flags = uint16_t((mode_flags & ~kModeBuild) | (before & kModeBuild));
        return built;
    }
    if (mode_flags & kModeOnceADay) {
        show_message("Режим проверок один раз в сутки"_cp, nullptr);
        // The header is enough for this test, so the table body is not read and just the file has
        // to be closed.
        if (same_day(header, today)) {
            pc::_close(handle);
            return 10;
        }
    }
    int16_t result = read_table_body(letter, &header, handle, &old_table);
    if (result == 4) {
        pc::_close(handle);
        report_no_memory();
        // Ends the whole program. This 10 is an exit code and has nothing to do with the result 10
        // returned above.
        pc::exit(10);
    }
    if (result != 0) {
        pc::_close(handle);
        if (result == 5) {
            report_read_error(letter);
        } else {
            static const char* const lines[] = {"Таблица Kavix повpеждена!"_cp};
            message_box(lines, 1, nullptr, 0, 36);
        }
        return result;
    }
    show_operation_title(" Анализ диска"_cp);
    open_check_window(letter, header);
    DiskContext* disk = nullptr;
    result = open_and_scan_disk(letter, &disk);
    if (result != 0) {
        // The disk and new_table were already released by open_and_scan_disk, which leaves the
        // window, the file and old_table to this path.
        close_check_window(0);
        pc::_close(handle);
        free_table_arrays(&old_table);
        return result;
    }

    int16_t counts[kCheckSteps] = {};
    bool completed = true;
    for (int step = 0; step < kCheckSteps && completed; ++step) {
        // The key is looked at between steps, before each one starts. Answer 3 falls through and
        // the step runs.
        const int16_t stop = poll_interrupt_key();
        if (stop == 1 || stop == 2) {
            result = stop;
            completed = false;
            break;
        }
        show_operation_title(kStepTitles[step]);
        show_message(kStepTitles[step], nullptr);
        show_percent(1, 100);
        tick_line(1 + step);
        const int16_t r = run_step(step, disk, &header, handle);
        if (r == kStepNoMemory) {
            report_no_memory();
            result = 4;
            completed = false;
        } else if (step <= 2 && (r == kStepReadFailed || r == kStepWriteFailed)) {
            report_step_failure(letter, r);
            result = 5;
            completed = false;
        } else {
            // Read and write failures are recognised in steps 0 to 2; in a later step any value
            // but kStepNoMemory is stored as a count.
            counts[step] = r;
            show_percent(100, 100);
        }
    }
    if (completed) {
        tick_line(kCheckLines - 1);
        const int changes = sum_of_changes(counts);
        // Without changes the answer stays 1, so the table is written again in that case too.
        int16_t answer = 1;
        if (changes > 0)
            answer = show_check_results(disk, &header, today, counts, handle);
        else
            show_no_changes(disk, &header, today);
        // The result screen still takes the open file, and write_table_file must not run before it
        // is closed.
        pc::_close(handle);
        // Fast and info checks leave the table on the disk as it was. Otherwise the files erased
        // during the check go out first, or the new table would list files that are gone.
        if (answer == 1 && !(mode_flags & (kModeFast | kModeInfo))) {
            drop_erased_files();
            const int16_t written = write_table_file(disk, &new_table, header.reserved);
            report_write_result(written);
            // A failed write replaces the 0 of the finished check, so the caller learns that the
            // table was not renewed.
            if (written != 0) result = written;
        }
    } else {
        pc::_close(handle);
    }
    close_check_window(0);
    // Finished and broken-off checks meet here. The tables and the disk could not go earlier,
    // because the results and the write use them.
    free_new_bad_clusters();
    free_table_arrays(&new_table);
    free_table_arrays(&old_table);
    close_disk(disk);
    return result;
}

namespace {

int16_t process_one_disk(char letter) {
    hide_mouse();
    show_disk_field(letter);
    if (!(second_flags & kNoDosQueries)) {
        pc::Regs r;
        r.ax = 0x3200;
        // Function 32h asks DOS for the drive's parameter block and counts drives from 1, so 'A'
        // (65) gives 1 and 'C' gives 3. Nothing it returns is read here.
        r.set_dl(uint8_t(letter - 64));
        pc::interrupt(0x21, r);
    }
    show_message("Проверка доступности диска"_cp, nullptr);
    // This exit comes before the record and the flags are switched, so it has nothing to put back.
    if (probe_disk(letter) == 0) {
        not_available(letter);
        return 5;
    }
    // Saved for the end of the work: a floppy runs with its own record and without the personal
    // flag, whatever was set before.
    SettingsRecord* const record = current_record;
    const uint16_t personal = mode_flags & kModePersonal;
    const bool floppy = letter <= 'B';
    if (floppy) {
        current_record = &settings.floppy;
        mode_flags = uint16_t(mode_flags & ~kModePersonal);
        close_settings_panel();
        show_settings_panel();
    }
    const int16_t result = (mode_flags & kModeBuild) ? build_tables(letter) : check_disk(letter);
    close_progress();
    if (floppy) {
        // The record and the flag must be back before the panel is opened, so that it shows the
        // restored settings. The flag was cleared above, so the OR brings it back exactly when it
        // had been set.
        current_record = record;
        mode_flags = uint16_t(mode_flags | personal);
        close_settings_panel();
        show_settings_panel();
    }
    return result;
}

}  // namespace

int16_t process_disk(char letter) {
    // No DOS command runs while a disk is read, checked and its table written
    // again: the work would go on over a disk changed under it. F10 and the
    // help stay.
    const uint8_t blocked = command_box_blocked;
    command_box_blocked = 1;
    const int16_t result = process_one_disk(letter);
    // The former value is put back, not 0, so a screen that had already blocked the box finds it
    // still blocked.
    command_box_blocked = blocked;
    return result;
}

}  // namespace kavix
