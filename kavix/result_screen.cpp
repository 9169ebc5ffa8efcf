// The result screen, the no-change page and the change log.
#include "kavix/result_screen.h"

#include <cstdio>
#include <cstring>

#include "kavix/change_analysis.h"
#include "kavix/disk_access.h"
#include "kavix/disk_processing.h"
#include "kavix/outside_programs.h"
#include "kavix/result_browsers.h"
#include "kavix/screen_parts.h"
#include "kavix/start_up.h"
#include "kavix/system_checks.h"
#include "kavix/table_file.h"
#include "kavix/ui/dialog.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

// Shows what a disk check found and writes the same findings to a text log. The result screen
// paints one line per count, opens the detail page of a chosen line and returns the answer to the
// update question; a disk without changes gets a page that closes by itself after a minute. Screen
// and log take their wording from the same helpers. A result line is known by its index, and
// labels, keys, pages and counts are all ordered by it. The windows, line stores and title are
// statics used again for each disk, so one such screen can be up at a time.
const ColourPair kWindowColour = {{0x70, 0x70}};
const ColourPair kFrameColour = {{0x74, 0x70}};
const ColourPair kChangedColour = {{0x71, 0x8F}};
const ColourPair kBarColour = {{0x30, 0x0F}};
const ColourPair kUpdateColour = {{0x4F, 0x07}};
const ColourPair kUpdateButton = {{0x40, 0x07}};
const ColourPair kUpdateChosen = {{0x30, 0x70}};

// The counts array passed in must have this many entries; the three tables below are sized by it
// too.
constexpr int kLines = kCheckSteps;
// Labels start at column 10 and are 27 characters long, so they end at 36 and leave one blank
// before the value.
constexpr int kValueColumn = 38;
constexpr int kLabelColumn = 10;
constexpr int kFirstLineRow = 11;
// Bottom frame of the list window: 10 + 13 - 1.
constexpr int kBottomTitleRow = 22;
constexpr size_t kLineBuffer = 80;
constexpr size_t kLogPath = 80;

// Each label opens with a key field of three characters, which the log skips. Keep that field and
// the total length when changing one.
const char* const kLabels[kLines] = {
    "F1     MASTER-BOOT сектор :"_cp, "F2            BOOT-сектор :"_cp, "F3 Новых плохих кластеров :"_cp,
    "F4        Новых каталогов :"_cp, "F5      Стертых каталогов :"_cp, "F6      Измененных файлов :"_cp,
    "F7           Новых файлов :"_cp, "F8         Стертых файлов :"_cp, "F9    Перемещенных файлов :"_cp,
    "R  Переименованных файлов :"_cp,
};
// Function keys come as negated scan codes, F1 as -59 to F9 as -67, so -59 - code gives the line:
// F3 is -61 and gives 2. Mouse clicks look up their key here too.
const int16_t kLineKeys[kLines] = {-59, -60, -61, -62, -63, -64, -65, -66, -67, 'R'};
using Page = void (*)(DiskContext*, int16_t);
// The first two are null because the boot sector lines go through open_boot_page, which also needs
// the table header and file handle.
const Page kPages[kLines] = {nullptr,
                             nullptr,
                             list_new_bad_clusters,
                             browse_new_directories,
                             browse_deleted_directories,
                             browse_changed_files,
                             browse_new_files,
                             browse_deleted_files,
                             browse_moved_files,
                             browse_renamed_files};

// Both time patterns take hours, minutes, seconds, day, month name and year in this order. The
// first widths, 8 after six letters and 4 after ten, end the hours in the same column, so the two
// lines stand aligned.
const char* const kTimePattern = "Сейчас%8u час.%3u мин.%3u сек.%5u %s%5u года."_cp;
const char* const kTablePattern = "Таблица от%4u час.%3u мин.%3u сек.%5u %s%5u года."_cp;
const char* const kCountPattern = "На диске: каталогов: %u, контролируемых файлов: %u."_cp;

// The title " Результаты проверки диска  : " with the letter at 27.
char g_title[40];

Window g_head, g_list, g_bar, g_no_change;
LineStore g_head_store, g_list_store, g_no_change_store;

// Index 27 is the second of the two blanks before the colon, so the text can't be changed without
// moving it. Copying the whole text first removes the letter of the previous disk.
void set_title(char letter) {
    copy_text(g_title, sizeof g_title, " Результаты проверки диска  : "_cp);
    g_title[27] = letter;
}

// The store gets one line for each row between the frames: a window 13 high has 11.
void make_window(Window* w, LineStore* store, int top, int left, int height, int width, const char* frame,
                 const char* top_title, const char* bottom_title, uint8_t bottom_align) {
    ensure_store(store, uint16_t(height - 2));
    // The stores outlive their windows, so lines left from the previous disk are cleared first.
    for (int i = 0; i < store->capacity; ++i) clear_text_line(i, store);
    store->count = store->capacity;
    framed_window(w, top, left, height, width, &kWindowColour, frame, &kFrameColour, top_title, store);
    w->bottom_title = Title{bottom_title, nullptr, bottom_align};
}

// Only the clock is read here; the date stays the one the caller passed. The output buffer must
// hold kLineBuffer bytes.
void current_time_line(const pc::date& today, char* out) {
    pc::time now;
    pc::gettime(&now);
    format_date_time(uint16_t(today.da_year), uint8_t(today.da_mon), uint8_t(today.da_day), now.ti_hour, now.ti_min,
                     now.ti_sec, kTimePattern, out, kLineBuffer);
}

void table_time_line(const TableHeader* h, char* out) {
    format_date_time(h->year, h->month, h->day, h->hours, h->minutes, h->seconds, kTablePattern, out, kLineBuffer);
}

void count_line(char* out) {
    std::snprintf(out, kLineBuffer, kCountPattern, unsigned(new_table.dir_count), unsigned(new_table.file_count));
}

// The value of result line i in the list window.
void put_value(int line, int16_t count) {
    char text[24];
    bool changed = false;
    result_text(line, count, text, sizeof text, &changed);
    char padded[24];
    std::snprintf(padded, sizeof padded, "%-16s", text);
    put_text_line(line, kValueColumn, &kWindowColour, padded, &g_list_store);
    put_text_line(line, kValueColumn, changed ? &kChangedColour : &kWindowColour, text, &g_list_store);
    draw_window_line(line, &g_list);
}

void move_bar_to(int line) {
    close_window(1, &g_bar);
    g_bar.top = uint8_t(kFirstLineRow + line);
    open_window(&g_bar);
    flush_screen();
}

void report_log_failure(const char* path) {
    char shown[64];
    copy_text(shown, sizeof shown, path);
    const char* const lines[] = {"Не удалось записать файл-протокол"_cp, shown};
    message_box(lines, 2, nullptr, 0, 49);
}

// The log path of the /L directory.
void log_into_directory(DiskContext* disk, const TableHeader* header, const pc::date& today, const int16_t* counts) {
    char path[kLogPath];
    make_log_path(disk->letter, true, path, sizeof path);
    write_change_log(disk, header, today, counts, path);
}

}  // namespace

// --- texts -------------------------------------------------------------------------------

char* format_date_time(uint16_t year, uint8_t month, uint8_t day, uint8_t hours, uint8_t minutes, uint8_t seconds,
                       const char* pattern, char* buffer, size_t size) {
    // The argument order is fixed, so a pattern must take four numbers, a string and a number. A
    // result longer than the buffer is cut.
    std::snprintf(buffer, size, pattern, unsigned(hours), unsigned(minutes), unsigned(seconds), unsigned(day),
                  get_month_name(month), unsigned(year));
    return buffer;
}

const char* result_text(int line, int16_t count, char* buffer, size_t size, bool* changed) {
    *changed = false;
    if (line <= 1) {
        *changed = count != kSectorNotChecked && count != kSectorUnchanged;
        copy_text(buffer, size,
                  count == kSectorNotChecked  ? "Не проверялся"_cp
                  : count == kSectorUnchanged ? "Не изменился"_cp
                  : count == kSectorRestored  ? "Восстановлен !"_cp
                                              : "Изменился !"_cp);
        return buffer;
    }
    if (count == 0) {
        copy_text(buffer, size, "Нет"_cp);
        return buffer;
    }
    *changed = true;
    // At least four places, so 7 becomes three blanks and a 7 and the numbers line up.
    std::snprintf(buffer, size, "%4d", int(count));
    return buffer;
}

// Joins a directory and a name made from the drive letter. With C:\LOGS as the log directory,
// drive C gives C:\LOGS\Kavix-C.LOG.
char* make_log_path(char letter, bool log_directory_given, char* buffer, size_t size) {
    char name[16];
    copy_text(name, sizeof name, "Kavix- .LOG");
    // Replaces the blank in the name, which stays within the DOS limit of eight characters and
    // three.
    name[6] = letter;
    char dir[80];
    if (log_directory_given) {
        copy_text(dir, sizeof dir, log_directory);
        const size_t n = std::strlen(dir);
        // Adds the backslash only when it is missing and when both it and the closing zero still
        // fit.
        if (n > 0 && dir[n - 1] != '\\' && n + 1 < sizeof dir) {
            dir[n] = '\\';
            dir[n + 1] = 0;
        }
    } else {
        program_directory(dir, sizeof dir);
    }
    std::snprintf(buffer, size, "%s%s", dir, name);
    return buffer;
}

// Appends one report on the disk. Null counts mean that nothing changed, and one sentence then
// stands in for the result lines and lists. A failure is shown to the user before false is
// returned.
bool write_change_log(DiskContext* disk, const TableHeader* header, const pc::date& today, const int16_t* counts,
                      const char* path) {
    // Append mode keeps the reports of earlier checks; the empty line written at the end parts
    // them.
    FILE* f = pc::fopen(path, "at");
    if (!f) {
        report_log_failure(path);
        return false;
    }
    const char letter = disk->letter;
    char line[kLineBuffer];
    std::fprintf(f, "%s %c:\n", "Kavixlens v.6.01 - протокол проверки диска"_cp, letter);
    current_time_line(today, line);
    std::fprintf(f, "%s\n", line);
    table_time_line(header, line);
    std::fprintf(f, "%s\n", line);
    count_line(line);
    std::fprintf(f, "%s\n", line);
    if (!counts) {
        std::fprintf(f, "%s\n", "Никаких изменений нет."_cp);
    } else {
        for (int i = 0; i < kLines; ++i) {
            char value[24];
            bool changed;
            // Adding 3 skips the key field, which means nothing in a log. Labels are in a
            // single-byte code page, so three bytes are three characters. The changed flag is not
            // used here, but result_text writes to it.
            std::fprintf(f, "%s %s\n", kLabels[i] + 3, result_text(i, counts[i], value, sizeof value, &changed));
        }
        char path_text[128];
        auto heading = [&](const char* text) { std::fprintf(f, "%s\n", text); };
        // The count comes from the caller and the list from a global pointer, so both are tested
        // before the list is read.
        if (counts[2] > 0 && new_bad_clusters) {
            heading("Новые плохие кластеры:"_cp);
            for (int i = 0; i < counts[2]; ++i) std::fprintf(f, "    %u (%04Xh)\n", new_bad_clusters[i], new_bad_clusters[i]);
        }
        // A directory without a match is new when it stands in the new table and deleted when it
        // stands in the old one, so one walk serves both. The heading waits for the first hit,
        // which keeps empty sections out of the log.
        auto directories = [&](const Table& t, const char* text) {
            bool any = false;
            for (uint16_t i = 0; i < t.dir_count; ++i) {
                if (t.dir_flags[i] & kDirMatched) continue;
                if (!any) heading(text);
                any = true;
                std::fprintf(f, "    %s\n", build_directory_path(letter, &t, i, path_text, sizeof path_text, 80));
            }
        };
        directories(new_table, "Новые каталоги:"_cp);
        directories(old_table, "Стертые каталоги:"_cp);
        // Outside the generic lambda: clang 14 (the fuzz build's compiler)
        // leaves a code-page literal inside one unresolved.
        const char* const erased = "(стерт)"_cp;
        // The pick function chooses files by their flags. Each list tests its own flags, so a file
        // that was both moved and changed appears in both lists.
        auto files = [&](const Table& t, const char* text, auto pick, bool with_old) {
            bool any = false;
            for (uint16_t i = 0; i < t.file_count; ++i) {
                const FileCell& cell = t.file_cells[i];
                if (!pick(cell)) continue;
                if (!any) heading(text);
                any = true;
                std::fprintf(f, "    %s", build_file_path(letter, &t, i, path_text, sizeof path_text, 80));
                // The field other is an index into old_table; a value out of range means there is
                // no earlier path to print. The first path has to be printed by now, because
                // path_text is filled again here.
                if (with_old && cell.other < old_table.file_count)
                    std::fprintf(f, " <- %s", build_file_path(letter, &old_table, cell.other, path_text,
                                                              sizeof path_text, 80));
                // Marks files the user deleted from the result pages before this log was written.
                if (cell.flags & kFileErased) std::fprintf(f, " %s", erased);
                std::fprintf(f, "\n");
            }
        };
        // Either flag is enough to list a file as changed.
        constexpr uint16_t kChanged = kFileSizeChanged | kFileContentsChanged;
        files(new_table, "Измененные файлы:"_cp, [](const FileCell& c) { return (c.flags & kChanged) != 0; }, false);
        files(new_table, "Новые файлы:"_cp, [](const FileCell& c) { return !(c.flags & kFileMatched); }, false);
        // Deleted files are looked up in the old table, since the new one has no entry for them.
        files(old_table, "Стертые файлы:"_cp, [](const FileCell& c) { return !(c.flags & kFileMatched); }, false);
        files(new_table, "Перемещенные файлы:"_cp, [](const FileCell& c) { return (c.flags & kFileMoved) != 0; },
              true);
        files(new_table, "Переименованные файлы:"_cp,
              [](const FileCell& c) { return (c.flags & kFileRenamed) != 0; }, true);
    }
    std::fprintf(f, "\n");
    // Part of the text may still be in the stream's buffer, so a full disk can show up only when
    // the file is closed.
    if (std::fclose(f) != 0) {
        report_log_failure(path);
        return false;
    }
    return true;
}

// --- the pages of the lines ------------------------------------------------------------------

void open_result_page(DiskContext* disk, int16_t* counts, int index) {
    move_bar_to(index);
    if (counts[index] > 0 && kPages[index]) kPages[index](disk, counts[index]);
}

// The check's return value replaces the count, and the loop of the result screen then sees the
// difference and repaints the line.
void open_boot_page(DiskContext* disk, TableHeader* header, int handle, int16_t* counts, int index) {
    move_bar_to(index);
    // Nothing to look at for a state of zero or below, and a restored sector is not offered a
    // second time.
    if (counts[index] <= 0 || counts[index] == kSectorRestored) return;
    counts[index] = index == 0 ? check_master_boot(disk, header, handle) : check_boot_sector(disk, header, handle);
}

// --- the update question ---------------------------------------------------------------------

int16_t on_update_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    // Must come before the hint is looked up: buttons count from 1, so a choice of 0 would index
    // before the array.
    if (*chosen == 0 || key == kKeyEnter || key == kMouseChosen) return 1;
    static const char* const hints[] = {"Записать новые таблицы"_cp, "Сохранить старые таблицы"_cp,
                                        "Записать файл-протокол"_cp};
    show_message(hints[*chosen - 1], nullptr);
    return 0;
}

// Returns the button number: 1 update, 2 keep the old tables, 3 write a log. The caller takes 0 as
// a return to the results.
int16_t ask_update_disk_info() {
    // The hint of the default button, shown before the dialog opens.
    show_message("Записать новые таблицы"_cp, nullptr);
    const bool log = mode_flags & kModeLog;
    rising_tones(900, 1600, 100, 15);
    static const char* const buttons[] = {"  Обновить  "_cp, " Не обновлять "_cp, " Записать протокол изменений "_cp};
    static const char* const upper[] = {""};
    DialogSpec s = question_dialog(8, log ? 13 : 5, log ? 50 : 68, " Обновить информацию о диске ? "_cp,
                                   &kUpdateColour, &kUpdateButton, &kUpdateChosen);
    s.buttons = buttons;
    // In log mode the log is written on leaving anyway, so the third button is dropped.
    s.button_count = log ? 2 : 3;
    s.default_button = 1;
    s.upper = upper;
    s.upper_count = 1;
    s.callback = on_update_dialog_key;
    return dialog_box(&s);
}

// --- the result screen -------------------------------------------------------------------------

int16_t show_check_results(DiskContext* disk, TableHeader* header, const pc::date& today, int16_t* counts,
                           int handle) {
    // An unattended run skips the screen only when no virus signs were found; otherwise the
    // results and the warning are shown all the same. The 1 returned here equals the answer of the
    // update button.
    if ((mode_flags & kModeUnattended) && virus_sign_count == 0) {
        if (mode_flags & kModeLog) log_into_directory(disk, header, today, counts);
        close_check_window(0);
        return 1;
    }
    set_title(disk->letter);
    char time_line[kLineBuffer], table_line[kLineBuffer], counts_line[kLineBuffer];
    current_time_line(today, time_line);
    table_time_line(header, table_line);
    count_line(counts_line);

    // The two windows form one box: this one takes rows 2 to 9 and the list rows 10 to 22, so
    // their sizes must change together.
    make_window(&g_head, &g_head_store, 2, 7, 8, 66, "┌╖╢├──│║"_cp, g_title, " Изменения на диске: "_cp,
                kAlignCentre);
    make_window(&g_list, &g_list_store, 10, 7, 13, 66, "│║╝╘ ═│║"_cp, nullptr,
                " Выбор: <Up>, <Dn>; Просмотр: <Enter>; Конец: <ESC> "_cp, kAlignRight);
    init_window_record(&g_bar);
    g_bar.top = kFirstLineRow;
    g_bar.left = 14;
    g_bar.height = 1;
    g_bar.width = 52;
    g_bar.flags = kWinRecolour;
    g_bar.colour = &kBarColour;
    open_window(&g_head);
    open_window(&g_list);
    open_window(&g_bar);
    print_in_window(1, 4, nullptr, time_line, &g_head);
    print_in_window(2, 4, nullptr, table_line, &g_head);
    print_centered(4, nullptr, counts_line, &g_head);
    for (int i = 0; i < kLines; ++i) put_text_line(i, kLabelColumn, nullptr, kLabels[i], &g_list_store);
    close_check_window(1);
    close_progress();
    rising_tones(900, 1400, 100, 20);
    for (int i = 2; i < kLines; ++i) put_value(i, counts[i]);
    redraw_windows(g_list.level);
    flush_screen();
    if (virus_sign_count != 0) warn_viruses();

    int selected = 0;
    int last_second = 0;
    // One less than the real counts, so both comparisons in the loop differ at first and the two
    // lines get painted. Later they are painted again only when a boot page has changed a count.
    int16_t shown[2] = {int16_t(counts[0] - 1), int16_t(counts[1] - 1)};
    int16_t answer = 2;
    for (;;) {
        show_mouse();
        pc::time now;
        pc::gettime(&now);
        // The loop keeps turning while nobody presses a key, so the clock is redrawn only when the
        // second changes.
        if (now.ti_sec != last_second) {
            current_time_line(today, time_line);
            print_in_window(1, 4, nullptr, time_line, &g_head);
            flush_screen();
            last_second = now.ti_sec;
        }
        if (shown[0] != counts[0] || shown[1] != counts[1]) {
            put_value(0, counts[0]);
            put_value(1, counts[1]);
            shown[0] = counts[0];
            shown[1] = counts[1];
            redraw_windows(g_list.level);
            flush_screen();
        }
        // Repeated on each pass because the update question leaves its own hint on the message
        // line.
        show_message(g_title, nullptr);

        int16_t code = 0;
        if (mouse_present) {
            int row, column;
            const int buttons = mouse_fresh_buttons(&row, &column);
            if (buttons == kRightButton) {
                mouse_consume();
                code = kMouseRight;
            } else if (buttons == kLeftButton) {
                mouse_consume();
                if (column >= 15 && column <= 66 && row >= kFirstLineRow && row < kFirstLineRow + kLines) {
                    // A click becomes the key of its line and goes through the same branches as
                    // the keyboard: row 13 gives entry 2, the code of F3.
                    code = kLineKeys[row - kFirstLineRow];
                    delay_ms(100);
                } else if (row == kBottomTitleRow) {
                    delay_ms(100);
                    // The columns follow the words in the bottom title of the list. <Up> starts 8
                    // characters into it and <Dn> 14, which gives 28 and 34. A change to that text
                    // or to the window's place must be carried over here.
                    code = (column >= 28 && column <= 31)   ? kKeyUp
                           : (column >= 34 && column <= 37) ? kKeyDown
                           : (column >= 50 && column <= 56) ? kKeyEnter
                           : (column >= 66 && column <= 70) ? kMouseRight
                                                            : 0;
                }
            }
        }
        // The keyboard is asked only when the mouse gave no code.
        if (code == 0) code = read_key();
        bool leave = false;
        if (code >= -60 && code <= -59) {
            selected = -59 - code;
            open_boot_page(disk, header, handle, counts, selected);
        } else if ((code <= -61 && code >= -67) || code == 'R' || code == 'r') {
            // R has no function key code, so its line is given directly; F9, -67, gives 8.
            selected = (code == 'R' || code == 'r') ? 9 : -59 - code;
            open_result_page(disk, counts, selected);
        } else if (code == kKeyEnter) {
            if (selected <= 1)
                open_boot_page(disk, header, handle, counts, selected);
            else
                open_result_page(disk, counts, selected);
        } else if (code == kKeyUp) {
            if (selected != 0) {
                --selected;
                // The move is relative, so selected and the bar's row must change together or they
                // drift apart. The ends of the list do not wrap.
                move_window(1, &g_bar);
            }
        } else if (code == kKeyDown) {
            if (selected != kLines - 1) {
                ++selected;
                move_window(-1, &g_bar);
            }
        } else if (code == kKeyHome || code == kKeyPgUp || code == kKeyLeft) {
            move_window_by(selected, 1, &g_bar);
            selected = 0;
        } else if (code == kKeyEnd || code == kKeyPgDn || code == kKeyRight) {
            move_window_by(kLines - 1 - selected, -1, &g_bar);
            selected = kLines - 1;
        } else if (code == kKeyEsc) {
            leave = true;
        } else if (code == kMouseRight) {
            delay_ms(100);
            leave = true;
        }
        if (!leave) continue;

        // In the fast and info modes no question is asked and the answer stays 2, which leaves the
        // old tables.
        answer = 2;
        if (!(mode_flags & (kModeFast | kModeInfo))) {
            answer = ask_update_disk_info();
            // The question was left without a choice, so the results stay open.
            if (answer == 0) continue;
        }
        // Comes before the test for 3, because in log mode the dialog has no third button: either
        // answer writes the log and ends the screen.
        if (mode_flags & kModeLog) {
            log_into_directory(disk, header, today, counts);
            break;
        }
        if (answer == 3) {
            char path[kLogPath];
            // Proposes a name in the program's directory. The user edits path itself, and accepted
            // only tells whether the input was confirmed.
            make_log_path(disk->letter, false, path, sizeof path);
            // The box blocks the DOS command box itself and puts back the
            // state it found (blocked all through the disk's processing).
            const char* accepted =
                input_line_box(path, sizeof path, 11, 9, 60, " Имя файла для записи протокола: "_cp);
            if (accepted) write_change_log(disk, header, today, counts, path);
            // Writing a log doesn't settle the update, so the screen stays and the question comes
            // again on the next leave.
            continue;
        }
        break;
    }
    // The windows are closed in the reverse of the order they were opened in, the bar on top of
    // the list first.
    close_window(0, &g_bar);
    flush_screen();
    close_window(0, &g_list);
    flush_screen();
    close_window(0, &g_head);
    flush_screen();
    return answer;
}

// --- the no-change page -------------------------------------------------------------------------

void show_no_changes(DiskContext* disk, const TableHeader* header, const pc::date& today) {
    // These modes show no page and wait for no key, but the log below is still written.
    if (mode_flags & (kModeUnattended | kModeBuildWithoutAsking)) {
        close_check_window(0);
    } else {
        set_title(disk->letter);
        show_operation_title(" Время ожидания"_cp);
        char time_line[kLineBuffer], table_line[kLineBuffer], counts_line[kLineBuffer];
        current_time_line(today, time_line);
        table_time_line(header, table_line);
        count_line(counts_line);
        close_check_window(0);
        make_window(&g_no_change, &g_no_change_store, 4, 10, 9, 66, kBoxFrame, g_title,
                    " Нажмите любую клавишу ... "_cp, kAlignRight);
        open_window(&g_no_change);
        print_in_window(1, 4, nullptr, time_line, &g_no_change);
        print_in_window(2, 4, nullptr, table_line, &g_no_change);
        print_centered(4, nullptr, counts_line, &g_no_change);
        print_centered(6, nullptr, "Никаких изменений нет."_cp, &g_no_change);
        flush_screen();
        show_message(" Нажмите любую клавишу ... "_cp, nullptr);
        show_percent(100, 100);
        rising_tones(900, 1400, 100, 20);
        // At most a minute, the bar counting the seconds down.
        int remaining = 60;
        int last_second = 0;
        // Each change of the clock's second takes one off remaining, so the bar goes from 60/60
        // down to 1/60 and the page then closes by itself.
        while (remaining > 0) {
            pc::time now;
            pc::gettime(&now);
            if (now.ti_sec != last_second) {
                current_time_line(today, time_line);
                print_in_window(1, 4, nullptr, time_line, &g_no_change);
                last_second = now.ti_sec;
                show_percent(uint32_t(remaining), 60);
                --remaining;
            }
            // A result of 0 means no key was pressed; any other key ends the wait.
            if (read_key() != 0) break;
            if (mouse_present) {
                int row, column;
                if (mouse_fresh_buttons(&row, &column) != 0) {
                    mouse_consume();
                    break;
                }
            }
        }
    }
    // Null counts make the log state that there are no changes.
    if (mode_flags & kModeLog) log_into_directory(disk, header, today, nullptr);
    close_window(0, &g_no_change);
    flush_screen();
}

}  // namespace kavix
