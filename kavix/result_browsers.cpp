// The detail pages of the result screen.
#include "kavix/result_browsers.h"

#include <cstdio>
#include <cstring>

#include "kavix/change_analysis.h"
#include "kavix/directory_walk.h"
#include "kavix/disk_access.h"
#include "kavix/file_viewer.h"
#include "kavix/outside_programs.h"
#include "kavix/screen_parts.h"
#include "kavix/start_up.h"
#include "kavix/system_checks.h"
#include "kavix/table_file.h"
#include "kavix/ui/dialog.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/lists.h"
#include "kavix/ui/message_box.h"
#include "kavix/ui/window_kit.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

const ColourPair kPageColour = {{0x30, 0x70}};
const ColourPair kPageFrameColour = {{0x3F, 0x70}};
const ColourPair kScrollColour = {{0x31, 0x70}};
const ColourPair kThumbColour = {{0x3A, 0x70}};
const ColourPair kErasedColour = {{0x31, 0x87}};
const ColourPair kVirusColour = {{0x34, 0x8F}};
const ColourPair kBarColour = {{0x1F, 0x0F}};
const ColourPair kOwnLineBarColour = {{0x1B, 0x07}};
const ColourPair kMarkedDirectory = {{0x3E, 0x0F}};
const ColourPair kExcludedDirectory = {{0x3F, 0x0F}};
const ColourPair kWarningColour = {{0x4E, 0x0F}};
const ColourPair kWarningFrameColour = {{0x4F, 0x07}};
const ColourPair kDeleteColour = {{0x4E, 0x07}};
const ColourPair kDeleteButton = {{0x40, 0x07}};
const ColourPair kDeleteChosen = {{0x30, 0x70}};
const ColourPair kDeleteFrameColour = {{0x4F, 0x07}};
const ColourPair kContentsColour = {{0x1F, 0x70}};
const char* const kListFrame = "┌╖╢├──│║"_cp;
const char* const kInfoFrame = "│║╝╘ ═│║"_cp;

constexpr int kPageLeft = 16;
constexpr int kPageWidth = 48;
// The bottom row of the information window on every page built by open_file_pages. The callers'
// heights must keep it there: top 17 with height 6, 18 with 5 and 20 with 3 all end on row 22.
constexpr int kHintRow = 22;
constexpr size_t kPathSize = 128;
constexpr uint16_t kChanged = kFileSizeChanged | kFileContentsChanged;
// Any one of these bits counts as a sign, but file_colour asks for a changed size or contents as
// well.
constexpr uint16_t kVirusSigns = kSignDateTimeKept | kSignStrangeDate | kSignStrangeTime;

const char* const kFileHint = " Смотр:<F3>;Ред:<F4>;Стереть<Del>;Кон:<ESC> "_cp;
const char* const kInfoCaption = "Информация о файле:"_cp;
const char* const kPreviousCaption = "Прежнее полное имя:"_cp;

const char* const kFilePageHelp[] = {
    "",
    "                  Список файлов"_cp,
    "",
    "            ESC   - закончить просмотр"_cp,
    "            Del   - стереть файл с диска"_cp,
    "            Alt+D - выполнить команду DOS"_cp,
    "",
    "            F10   - немедленный выход из Kavix"_cp,
    "                   Просмотр файлов:"_cp,
    "    Встроенным Viewer-ом                F3"_cp,
    "    Индивидуальным внешним Viewer-ом    Alt  +F3"_cp,
    "",
    "    Общим внешним Viewer-ом             Shift+F3"_cp,
    "               Редактирование файлов:"_cp,
    "    Индивидуальным внешним редактором   F4"_cp,
    "    Общим внешним редактором            Shift+F4"_cp,
};
constexpr HelpText kFileHelp = {kFilePageHelp, 16, 19, 56};

// The list and information windows of a page.
struct Pages {
    // Both windows are given the address of the store beside them, and the bar is opened on the
    // list, so a Pages object has to stay in place until close_file_pages has run.
    Window list;
    LineStore list_store;
    ListBar bar;
    Window info;
    LineStore info_store;
};

// Ends the whole program with exit code 10, so callers go on without testing their result and free
// nothing on this path.
[[noreturn]] void out_of_memory() {
    report_no_memory();
    pc::exit(10);
}

// The list's store must be allocated beforehand by prepare_list_store; the information store is
// obtained here. The two windows adjoin: a list of height 15 from row 2 ends on row 16, and its
// information window starts on row 17.
void open_file_pages(Pages& p, const char* title, int list_height, int info_top, int info_height, const char* caption,
                     const char* hint) {
    framed_window(&p.list, 2, kPageLeft, list_height, kPageWidth, &kPageColour, kListFrame, &kPageFrameColour, title,
                  &p.list_store);
    p.list.vertical_bar = 1;
    p.list.horizontal_bar = 36;
    p.list.bar_colour = &kScrollColour;
    p.list.thumb_colour = &kThumbColour;
    if (!ensure_store(&p.info_store, uint16_t(info_height))) out_of_memory();
    framed_window(&p.info, info_top, kPageLeft, info_height, kPageWidth, &kPageColour, kInfoFrame, &kPageFrameColour,
                  nullptr, &p.info_store);
    p.info.top_title = Title{caption, nullptr, kAlignLeft};
    p.info.bottom_title = Title{hint, nullptr, kAlignRight};
    open_window(&p.info);
    open_window(&p.list);
    open_list(&p.list, 0, &kBarColour, &kOwnLineBarColour, &p.bar);
    move_list_cursor(&p.bar, 0, false);
}

// Undoes open_file_pages. The bar and the windows go first and the text lines after them, so no
// open window is left with a store whose lines are freed.
void close_file_pages(Pages& p) {
    close_list(&p.bar);
    close_window(0, &p.list);
    close_window(0, &p.info);
    free_text_lines(&p.list_store);
    free_text_lines(&p.info_store);
    flush_screen();
}

// Blanks every line and sets count to the full capacity, so a line the next refill does not write
// shows as blank and not as text of the file shown before.
void clear_info(Pages& p) {
    for (int i = 0; i < p.info_store.capacity; ++i) clear_text_line(i, &p.info_store);
    p.info_store.count = p.info_store.capacity;
}

// A left press on the hint row: the key of the zone under it, or 0.
struct Zone {
    int from, to;
    int16_t key;
};
template <size_t N>
int16_t hint_click(const Zone (&zones)[N]) {
    int row, column;
    // The call fills row and column, so it has to stand before the test of row. A press elsewhere
    // returns 0 without being consumed, which leaves it for mouse_list_hit in page_code.
    if (!(mouse_fresh_buttons(&row, &column) & kLeftButton) || row != kHintRow) return 0;
    for (const Zone& z : zones)
        if (column >= z.from && column <= z.to) {
            mouse_consume();
            delay_ms(100);
            return z.key;
        }
    return 0;
}

// The next key or mouse code of a page.
template <size_t N>
int16_t page_code(ListBar* bar, const Zone (&zones)[N]) {
    // The hint row is asked first, then the list, then the keyboard. The result is 0 when none of
    // them has anything, and the page loops simply come round again.
    int16_t code = hint_click(zones);
    if (code == 0) code = mouse_list_hit(-1, -1, -1, -1, bar);
    if (code == 0) code = read_key();
    return code;
}

// Screen columns, both ends included, of the bracketed keys in the hint. The hint is set to the
// right in a window over columns 16 to 63: kFileHint has 44 characters on columns 19 to 62, and
// its "<F3>" at offset 7 covers 26 to 29. A changed hint text needs new numbers here.
const Zone kFileZones[] = {{26, 29, kKeyF3}, {35, 38, kKeyF4}, {47, 51, kKeyDel}, {57, 61, kKeyEsc}};
const Zone kEscZone[] = {{57, 61, kKeyEsc}};
// Matches the tree page's hint, 33 characters on columns 30 to 62, with "<Enter>" at offset 12 and
// so on columns 42 to 48.
const Zone kTreeZones[] = {{42, 48, kKeyEnter}, {57, 61, kKeyEsc}};

void path_line(char letter, const Table* t, uint16_t file, const ColourPair* colour, int line, LineStore* store,
               int* longest) {
    char path[kPathSize];
    build_file_path(letter, t, file, path, sizeof path, 80);
    clear_text_line(line, store);
    put_text_line(line, 1, colour, path, store);
    // The path starts in column 1; the 2 adds a blank on either side, so a 13-character path
    // counts as 15. The caller starts *longest at 0 and keeps it across all lines.
    const int n = int(std::strlen(path)) + 2;
    if (n > *longest) *longest = n;
}

// Erased wins over suspicious, so a deleted file loses its virus colour. A sign without a changed
// size or contents gives no colour, and null means that no special colour applies.
const ColourPair* file_colour(uint16_t flags) {
    if (flags & kFileErased) return &kErasedColour;
    if ((flags & kChanged) && (flags & kVirusSigns)) return &kVirusColour;
    return nullptr;
}

// Room for one 16-bit table index per line, and for at least one, so that an empty list still gets
// a real block. The caller releases it with free_far.
uint16_t* index_array(int count) {
    auto* lines = static_cast<uint16_t*>(alloc_far(uint32_t(count > 0 ? count : 1) * 2));
    if (!lines) out_of_memory();
    return lines;
}

// Starts from a fresh store, so it must not be used on one that still owns lines. Capacity is at
// least 1, which lets an empty list be opened like a full one.
void prepare_list_store(Pages& p, int count) {
    p.list_store = LineStore{};
    p.list_store.capacity = uint16_t(count > 0 ? count : 1);
    if (alloc_text_lines(&p.list_store) != 0) out_of_memory();
}

// The files of a table a page lists (those with a flag of mask, or with
// none of them when unmatched is set), one line each with its full path;
// *lines gets the file of each line. Returns the number of lines.
int collect_files(char letter, Table& t, uint16_t mask, bool unmatched, Pages& p, uint16_t** lines) {
    // The second comparison inverts the choice. With unmatched false a file carrying a bit of mask
    // is listed; with kFileMatched and unmatched true a matched file gives true != true and is
    // left out.
    auto listed = [&](uint16_t i) { return ((t.file_cells[i].flags & mask) != 0) != unmatched; };
    // The first pass only counts, to size the index array and the store; the second fills them.
    // Both use the same test, so n ends equal to count.
    int count = 0;
    for (uint16_t i = 0; i < t.file_count; ++i)
        if (listed(i)) ++count;
    *lines = index_array(count);
    prepare_list_store(p, count);
    int longest = 0, n = 0;
    for (uint16_t i = 0; i < t.file_count; ++i)
        if (listed(i)) {
            (*lines)[n] = i;
            // n++ comes after (*lines)[n] was set, so text line and index entry keep the same
            // number; the callers rely on lines[selected].
            path_line(letter, &t, i, file_colour(t.file_cells[i].flags), n++, &p.list_store, &longest);
        }
    p.list_store.count = uint16_t(n);
    // The field is one byte, so a longer width is held at 255 instead of wrapping round.
    p.list_store.longest = uint8_t(longest > 255 ? 255 : longest);
    return n;
}

// The page loop shared by the file pages: refill(selected) on a move;
// pass(code, selected) for the keys that act on the file.
template <size_t N, typename Refill, typename Pass>
void run_file_page(Pages& p, const Zone (&zones)[N], Refill refill, Pass pass) {
    // No selected line equals -1, so the first turn fills the information window before a key is
    // read.
    int16_t shown = -1;
    for (;;) {
        if (p.bar.selected != shown) {
            shown = p.bar.selected;
            refill(shown);
        }
        const int16_t code = page_code(&p.bar, zones);
        if (code == 0) continue;
        if (code == kKeyEsc) break;
        if (code == kMouseRight) {
            delay_ms(100);
            break;
        }
        // Every code goes to the list first. If it moved the bar, the loop returns to refill and
        // the file action is not called; otherwise pass gets the code with the line still
        // selected.
        move_list_cursor(&p.bar, code, false);
        if (p.bar.selected != shown) continue;
        pass(code, p.bar.selected);
    }
}

// The colour is written into the stored line and not just onto the screen, so it is still there
// after scrolling. The bar is set up again after the redraw.
void recolour_erased(Pages& p, int line) {
    draw_text_span(line, 0, kMaxLineLength, &kErasedColour, &p.list_store);
    redraw_windows(p.list.level);
    reopen_list(&p.bar);
    flush_screen();
}

// The warning of a changed file with a virus sign.
Window g_warning;
// Shared by all calls of show_virus_warning, so moving from one suspicious file to another
// rewrites the open box. browse_changed_files closes the box when its page ends.
LineStore g_warning_store;

// Opens, rewrites or closes the warning to suit the selected file. The box first covers rows 13 to
// 17; with the bar on row 14 it moves by five to rows 18 to 22, below the list, whose last row is
// 16.
void show_virus_warning(uint16_t flags, int bar_row) {
    if (!(flags & kVirusSigns)) {
        close_window(0, &g_warning);
        return;
    }
    if (!ensure_store(&g_warning_store, 3)) return;
    // One sign is shown although several may be set: kept date and time first, then the date. The
    // time needs no test, because the check at the top left at least one of the three bits.
    const char* sign = (flags & kSignDateTimeKept) ? " Не изменились дата и время файла !"_cp
                       : (flags & kSignStrangeDate) ? "Странная дата файла !"_cp
                                                     : "Странное время файла !"_cp;
    center_text_line(0, 0, 37, nullptr, sign, &g_warning_store);
    center_text_line(1, 0, 37, nullptr, "", &g_warning_store);
    center_text_line(2, 0, 37, nullptr, "Это очень похоже на вирус !"_cp, &g_warning_store);
    g_warning_store.count = 3;
    if (!(g_warning.flags & kWinOpen)) {
        framed_window(&g_warning, 13, 37, 5, 40, &kWarningColour, kBoxFrame, &kWarningFrameColour, " Внимание ! "_cp,
                      &g_warning_store);
        open_window(&g_warning);
    } else {
        redraw_windows(g_warning.level);
    }
    // Out of the bar's way.
    if (bar_row >= g_warning.top && bar_row < g_warning.top + g_warning.height)
        move_window(g_warning.top == 13 ? 5 : -5, &g_warning);
    // The box may just have been moved, so the flush comes after that step and shows the final
    // position.
    flush_screen();
}

void format_date_line(uint16_t date, char* out, size_t size) {
    // A packed DOS date: day in bits 0 to 4, month in bits 5 to 8, years since 1980 above them.
    // 0x5A6F gives day 15, month 3 and 45 years, so 2025. Four month bits can also hold 0 or 13 to
    // 15, and those have no name and are printed as a number.
    const unsigned day = date & 0x1F, month = (date >> 5) & 0x0F, year = 1980u + (date >> 9);
    char month_text[40];
    if (month == 0 || month > 12)
        std::snprintf(month_text, sizeof month_text, "cтранного месяца номер %u"_cp, month);
    else
        std::snprintf(month_text, sizeof month_text, "%s", get_month_name(int(month)));
    std::snprintf(out, size, "Дата : %2u %s %4u года"_cp, day, month_text, year);
}

}  // namespace

// --- the information window ----------------------------------------------------------

void show_file_info(const FileRecord& f, uint16_t flags, Window* w) {
    LineStore* store = w->store;
    char line[80];
    format_date_line(f.date, line, sizeof line);
    clear_text_line(0, store);
    // Kept date and time marks both this line and the next; a strange date or a strange time marks
    // its own line alone.
    put_text_line(0, 1, (flags & (kSignDateTimeKept | kSignStrangeDate)) ? &kVirusColour : nullptr, line, store);
    // A packed DOS time: hours from bit 11, minutes in bits 5 to 10, seconds halved in bits 0 to
    // 4. 0x7B4A reads as 15 hours, 26 minutes and 10 * 2 = 20 seconds.
    std::snprintf(line, sizeof line, "Время: %2u час. %2u мин. %2u сек."_cp, unsigned(f.time >> 11),
                  unsigned((f.time >> 5) & 0x3F), unsigned((f.time & 0x1F) * 2));
    clear_text_line(1, store);
    put_text_line(1, 1, (flags & (kSignDateTimeKept | kSignStrangeTime)) ? &kVirusColour : nullptr, line, store);
    std::snprintf(line, sizeof line, "Длина: %lu"_cp, static_cast<unsigned long>(f.size));
    clear_text_line(2, store);
    put_text_line(2, 1, nullptr, line, store);
    if (store->count < 3) store->count = 3;
    redraw_windows(w->level);
}

// --- the file pages --------------------------------------------------------------------

void browse_changed_files(DiskContext* disk, int16_t) {
    Table& t = new_table;
    Pages p;
    uint16_t* lines = nullptr;
    // Lists files with a changed size, changed contents or both. lines maps each list line to its
    // index in new_table.
    const int n = collect_files(disk->letter, t, kChanged, false, p, &lines);
    const HelpText help = set_help_text(kFileHelp);
    const char* title = " Изменившиеся файлы "_cp;
    open_file_pages(p, title, 15, 17, 6, kInfoCaption, kFileHint);
    show_message(title, nullptr);
    run_file_page(
        p, kFileZones,
        [&](int sel) {
            clear_info(p);
            // With no files the page still opens with an empty list, and lines[0] was not filled
            // in, so it must not be read.
            if (n == 0) return;
            const uint16_t i = lines[sel];
            const FileRecord& f = t.files[i];
            const FileCell& cell = t.file_cells[i];
            show_file_info(f, cell.flags, &p.info);
            char line[80];
            // other is the file's index in old_table; it is checked against the table's count
            // before use. Without a usable old record, or with an equal size, the page reports the
            // changed checksum instead.
            if ((cell.flags & kFileSizeChanged) && cell.other < old_table.file_count) {
                const uint32_t before = old_table.files[cell.other].size;
                std::snprintf(line, sizeof line, "Прежняя длина: %lu"_cp, static_cast<unsigned long>(before));
                put_text_line(3, 1, nullptr, line, &p.info_store);
                // Subtracted in 64 bits, since a file that shrank would wrap round in unsigned
                // 32-bit arithmetic: 1000 bytes before and 900 now print as -100.
                std::snprintf(line, sizeof line, "Изменение: %+ld"_cp, long(int64_t(f.size) - int64_t(before)));
                put_text_line(3, 26, nullptr, line, &p.info_store);
            } else {
                put_text_line(3, 1, nullptr, "Изменилась контрольная сумма"_cp, &p.info_store);
            }
            redraw_windows(p.info.level);
            show_virus_warning(cell.flags, inner_top(&p.list) + sel - p.list.first_line);
            flush_screen();
        },
        [&](int16_t code, int sel) {
            if (n == 0) return;
            // Only 0 means that the file was erased just now; the line stays in the list and
            // changes colour.
            if (on_file_key(code, disk, lines[sel]) == 0) recolour_erased(p, sel);
        });
    close_window(0, &g_warning);
    close_file_pages(p);
    set_help_text(help);
    free_far(lines);
}

// Serves the moved and the renamed files. mask picks the files of new_table, and the information
// window shows the full name the same file has in old_table.
void browse_file_changes(int16_t, uint16_t mask, const char* title, DiskContext* disk) {
    Table& t = new_table;
    Pages p;
    uint16_t* lines = nullptr;
    const int n = collect_files(disk->letter, t, mask, false, p, &lines);
    const HelpText help = set_help_text(kFileHelp);
    open_file_pages(p, title, 18, 20, 3, kPreviousCaption, kFileHint);
    show_message(title, nullptr);
    run_file_page(
        p, kFileZones,
        [&](int sel) {
            clear_info(p);
            if (n == 0) return;
            const uint16_t other = t.file_cells[lines[sel]].other;
            // An index outside the old table is not followed; the line blanked by clear_info then
            // stays empty.
            if (other < old_table.file_count) {
                char path[kPathSize];
                build_file_path(disk->letter, &old_table, other, path, sizeof path, 80);
                put_text_line(0, 1, nullptr, path, &p.info_store);
            }
            redraw_windows(p.info.level);
            flush_screen();
        },
        [&](int16_t code, int sel) {
            if (n == 0) return;
            if (on_file_key(code, disk, lines[sel]) == 0) recolour_erased(p, sel);
        });
    close_file_pages(p);
    set_help_text(help);
    free_far(lines);
}

// Lists the files of the table that lack kFileMatched: those of new_table are the new files, those
// of old_table the deleted ones.
void browse_file_list(int16_t, const char* title, const char* hint, Table* table, DiskContext* disk) {
    Table& t = *table;
    // on_file_key and delete_file take their index as one into new_table. A line of old_table
    // would name some other file there, so such a page passes no keys on.
    const bool fresh = table == &new_table;
    Pages p;
    uint16_t* lines = nullptr;
    const int n = collect_files(disk->letter, t, kFileMatched, true, p, &lines);
    open_file_pages(p, title, 16, 18, 5, kInfoCaption, hint);
    show_message(title, nullptr);
    auto refill = [&](int sel) {
        clear_info(p);
        if (n == 0) return;
        show_file_info(t.files[lines[sel]], t.file_cells[lines[sel]].flags, &p.info);
        flush_screen();
    };
    if (fresh) {
        run_file_page(p, kFileZones, refill, [&](int16_t code, int sel) {
            if (n == 0) return;
            if (on_file_key(code, disk, lines[sel]) == 0) recolour_erased(p, sel);
        });
    } else {
        // Files that are gone can only be looked at.
        run_file_page(p, kEscZone, refill, [](int16_t, int) {});
    }
    close_file_pages(p);
    free_far(lines);
}

void browse_new_files(DiskContext* disk, int16_t count) {
    browse_file_list(count, " Новые файлы "_cp, kFileHint, &new_table, disk);
}

void browse_deleted_files(DiskContext* disk, int16_t count) {
    // This hint names Esc alone and puts it on the same columns as the file hint, which is why
    // kEscZone fits it.
    browse_file_list(count, " Уничтоженные файлы "_cp, " Конец:<ESC> "_cp, &old_table, disk);
}

void browse_moved_files(DiskContext* disk, int16_t count) {
    browse_file_changes(count, kFileMoved, " Перемещенные файлы "_cp, disk);
}

void browse_renamed_files(DiskContext* disk, int16_t count) {
    browse_file_changes(count, kFileRenamed, " Переименованные файлы "_cp, disk);
}

// --- the keys of a file ------------------------------------------------------------------

int16_t on_file_key(int16_t key, DiskContext* disk, uint16_t file) {
    Table& t = new_table;
    if (file >= t.file_count) return 2;
    // Del on a file erased before says so; every other key leaves it alone.
    if (key == kKeyDel) return delete_file(disk, file) == 0 ? 0 : 2;
    // Viewers and editors would need the file on disk, so an erased one ends here. Del was handled
    // above so that delete_file can show its own message.
    if (t.file_cells[file].flags & kFileErased) return 2;
    switch (key) {
        case kKeyF3:
        case kMouseBoth: view_file(disk, &t, file); break;
        case kKeyAltF3: run_individual_program(disk->letter, &t, file, kViewer); break;
        case kKeyShiftF3: run_common_program(disk->letter, &t, file, kViewer); break;
        case kKeyF4:
        case kKeyAltF4: run_individual_program(disk->letter, &t, file, kEditor); break;
        case kKeyShiftF4: run_common_program(disk->letter, &t, file, kEditor); break;
        default: break;
    }
    // Also returned for keys without a meaning here; it tells the caller that the line needs no
    // new colour.
    return 1;
}

// Returns 1 for a choice of 0, Enter or a mouse choice. For other keys it returns 0 after showing
// what the current button would do: 1 erases, anything else keeps the file.
int16_t on_delete_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    if (*chosen == 0 || key == kKeyEnter || key == kMouseChosen) return 1;
    show_message(*chosen == 1 ? "Файл будет стерт"_cp : "Файл будет сохранен"_cp, nullptr);
    return 0;
}

int16_t delete_file(DiskContext* disk, uint16_t file) {
    Table& t = new_table;
    // Results: 0 erased, 1 kept because it is read-only, 2 bad index or erased earlier, 3 declined
    // at the first question, -1 not found or not deletable.
    if (file >= t.file_count) return 2;
    char path[kPathSize], shown[kPathSize];
    // path goes to DOS and is built with the limit 80. shown is for the boxes and is rebuilt with
    // a limit to suit each one, so it must not be used to reach the file.
    build_file_path(disk->letter, &t, file, path, sizeof path, 80);
    auto report = [&](const char* message, const char* first, const char* second) {
        show_message(message, nullptr);
        const char* const lines[] = {first, second};
        message_box(lines, 2, nullptr, 0, 49);
    };
    if (t.file_cells[file].flags & kFileErased) {
        build_file_path(disk->letter, &t, file, shown, sizeof shown, 39);
        show_message("Файл был стерт ранее !"_cp, nullptr);
        const char* const lines[] = {"Файл "_cp, shown, "Уже стерт с диска !"_cp};
        message_box(lines, 3, nullptr, 0, 49);
        return 2;
    }
    auto sweep = [] {
        // 25 rising tones, from 20 * 20 = 400 to 68 * 68 = 4624; squaring widens the steps towards
        // the top.
        for (int f = 20; f <= 68; f += 2) sound_tone(uint16_t(f * f), 3);
    };
    show_message("Файл будет стерт"_cp, nullptr);
    sweep();
    static const char* const buttons[] = {"  Стереть  "_cp, "  Оставить  "_cp};
    build_file_path(disk->letter, &t, file, shown, sizeof shown, 43);
    const char* const upper[] = {shown};
    DialogSpec s = question_dialog(7, 17, 43, " Стереть файл ? "_cp, &kDeleteColour, &kDeleteButton, &kDeleteChosen,
                                   kSingleFrame);
    s.frame_colour = &kDeleteFrameColour;
    s.buttons = buttons;
    s.button_count = 2;
    s.default_button = 1;
    s.upper = upper;
    s.upper_count = 1;
    s.callback = on_delete_dialog_key;
    // Any answer but the first button leaves the disk untouched.
    if (dialog_box(&s) != 1) return 3;

    // The names come from raw directory entries, so a path with separators or wildcards in a name
    // must not reach DOS. It is treated like a missing file and _chmod is not called. Otherwise
    // function 0 reads the attributes, negative on failure.
    const int attributes = plain_file_path(&t, file) ? pc::_chmod(path, 0) : -1;
    if (attributes < 0) {
        report("Файл не найден !"_cp, shown, "Не найден на диске"_cp);
        return -1;
    }
    // Bit 0 is the read-only attribute. Such a file needs a second yes.
    if (attributes & 0x01) {
        show_message("Файл будет сохранен"_cp, nullptr);
        for (int i = 0; i < 4; ++i) sweep();
        build_file_path(disk->letter, &t, file, shown, sizeof shown, 49);
        const char* const lines[] = {"Файл "_cp, shown, "Имеет атрибут read-only !"_cp};
        // A copy of the first question, so buttons, colours and callback carry over; only layout,
        // text and default change. The default is now the second button, so a bare Enter keeps the
        // file.
        DialogSpec r = s;
        r.left = 13;
        r.inner_width = 49;
        r.default_button = 2;
        r.upper = lines;
        r.upper_count = 3;
        r.frame = kDoubleFrame;
        r.frame_colour = nullptr;
        r.top_title = Title{" Внимание ! "_cp, nullptr, kAlignCentre};
        if (dialog_box(&r) != 1) return 1;
        // DOS refuses to delete a read-only file, so its attributes are cleared first.
        pc::_chmod(path, 1, 0);
    }
    if (pc::unlink(path) != 0) {
        // The attributes come back, so a failed deletion leaves the file as it was.
        pc::_chmod(path, 1, attributes & 0x27);
        report("Не удалось стереть файл !"_cp, "Не удалось стерть файл"_cp, shown);
        return -1;
    }
    // The record stays in the table and is only marked, so the indexes held by open lists remain
    // valid.
    t.file_cells[file].flags |= kFileErased;
    return 0;
}

// --- the directory pages ------------------------------------------------------------------

void browse_directory_tree(DiskContext* disk, Table* table, const char* title, const char* message) {
    Table& t = *table;
    Pages p;
    prepare_list_store(p, t.dir_count + 1);
    uint16_t* line_dirs = index_array(t.dir_count + 1);
    // Opened before the tree exists, because draw_directory_tree writes through p.list into its
    // store.
    open_file_pages(p, title, 18, 20, 3, "Полное имя:"_cp, " Содержимое:<Enter>; Конец:<ESC> "_cp);
    const int lines = draw_directory_tree(&t, &p.list, "ROOT", &kExcludedDirectory, line_dirs);
    if (lines < 0) out_of_memory();
    p.list.width = kPageWidth;
    int first_marked = -1;
    for (int l = 1; l < lines; ++l) {
        const uint16_t d = line_dirs[l];
        if (d < t.dir_count && !(t.dir_flags[d] & kDirMatched)) {
            highlight_line(l, 0, &kMarkedDirectory, &p.list_store);
            if (first_marked < 0) first_marked = l;
        }
    }
    p.list_store.longest = uint8_t(p.list_store.longest + 2);
    // The bar was opened while the list was still empty. It is opened again now that the lines
    // exist, on the first marked directory, or on the root if none is marked.
    close_list(&p.bar);
    open_list(&p.list, first_marked > 0 ? first_marked : 0, &kBarColour, &kOwnLineBarColour, &p.bar);
    redraw_windows(p.list.level);
    move_list_cursor(&p.bar, 0, false);
    show_message(message, nullptr);
    int16_t shown = -1;
    for (;;) {
        if (p.bar.selected != shown) {
            shown = p.bar.selected;
            clear_info(p);
            const uint16_t d = line_dirs[shown];
            char path[kPathSize];
            // The root has no record in the table, so its index must not reach
            // build_directory_path.
            if (d == kRootIndex)
                std::snprintf(path, sizeof path, "ROOT");
            else
                build_directory_path(disk->letter, &t, d, path, sizeof path, 45);
            put_text_line(0, 1, is_directory_excluded(&t, d) ? &kExcludedDirectory : nullptr, path, &p.info_store);
            redraw_windows(p.info.level);
            flush_screen();
        }
        const int16_t code = page_code(&p.bar, kTreeZones);
        if (code == 0) continue;
        if (code == kKeyEsc) break;
        if (code == kMouseRight) {
            delay_ms(100);
            break;
        }
        // Caught before move_list_cursor, so these codes open the directory and leave the bar
        // where it is.
        if (code == kKeyEnter || code == kMouseBoth || code == kMouseChosen) {
            show_directory_files(disk, &t, line_dirs[p.bar.selected]);
            // show_directory_files put its own message up, so the page's message is shown again.
            show_message(message, nullptr);
            continue;
        }
        move_list_cursor(&p.bar, code, false);
    }
    close_file_pages(p);
    free_far(line_dirs);
}

void browse_new_directories(DiskContext* disk, int16_t) {
    browse_directory_tree(disk, &new_table, " Новые каталоги "_cp, "Новые каталоги выделены желтым"_cp);
}

void browse_deleted_directories(DiskContext* disk, int16_t) {
    browse_directory_tree(disk, &old_table, " Уничтоженные каталоги "_cp, "Уничтоженные выделены желтым"_cp);
}

void format_directory_file(const FileRecord& f, char* out) {
    // The year is cut to two digits: 45 years after 1980 gives 125 % 100 = 25.
    const unsigned day = f.date & 0x1F, month = (f.date >> 5) & 0x0F, year = ((f.date >> 9) + 80u) % 100u;
    // The 11 name bytes have no terminator of their own, so the precisions 8 and 3 bound the
    // reads. The line takes 38 characters, or 39 with a ten-digit size, so out must hold 40 bytes
    // with the terminating zero.
    std::snprintf(out, 40, "%.8s %.3s│%9lu│%2u-%02u-%02u│ %2u:%02u"_cp, f.name, f.name + 8,
                  static_cast<unsigned long>(f.size), day, month, year, unsigned(f.time >> 11),
                  unsigned((f.time >> 5) & 0x3F));
}

void scroll_read_only_page(Window* w) {
    const int middle = w->top + w->height / 2;
    const int pages = inner_height(w);
    // The largest useful first line: 20 lines in 12 rows give 8. It is negative when all the text
    // fits.
    const int last = w->store ? w->store->count - pages : 0;
    for (;;) {
        int row, column;
        const int press = screen_press(&row, &column);
        if (press == kRightButton) return;
        int step = 0;
        if (press == kLeftButton) {
            // Only the row counts, so a press at any column of the bottom row closes the page.
            // Other presses scroll one line, up above the middle row and down below it.
            if (row == w->top + w->height - 1) return;  // the bottom row with the hint
            step = row < middle ? -1 : row > middle ? 1 : 0;
        } else {
            const int16_t code = read_key();
            if (code == kKeyEnter || code == kKeyEsc) return;
            switch (code) {
                case kKeyDown: step = 1; break;
                case kKeyUp: step = -1; break;
                case kKeyPgDn: step = pages; break;
                case kKeyPgUp: step = -pages; break;
                case kKeyHome: step = -w->first_line; break;
                case kKeyEnd: step = last - w->first_line; break;
                default: break;
            }
        }
        int first = w->first_line + step;
        // The order matters: 3 lines in 12 rows make last -9, and the second test brings first
        // back to 0. With last at 8, a page down from 0 asks for 12 and stops at 8.
        if (first > last) first = last;
        if (first < 0) first = 0;
        if (first != w->first_line) {
            w->first_line = int16_t(first);
            redraw_windows(w->level);
            flush_screen();
        }
    }
}

void show_directory_files(DiskContext*, const Table* t, uint16_t dir) {
    // The two counting loops must use the same tests as the two writing loops below, since they
    // fix the store's capacity. i != dir keeps a directory that is its own parent out of its own
    // listing.
    int entries = 0;
    for (uint16_t i = 0; i < t->dir_count; ++i)
        if (t->dirs[i].parent == dir && i != dir) ++entries;
    for (uint16_t i = 0; i < t->file_count; ++i)
        if (t->files[i].dir == dir) ++entries;
    LineStore store;
    store.capacity = uint16_t(entries + 1 < 2 ? 2 : entries + 1);
    if (alloc_text_lines(&store) != 0) out_of_memory();
    Window w;
    framed_window(&w, 4, 29, 4, 40, &kContentsColour, kDoubleFrame, nullptr, nullptr, &store);
    w.bottom_title = Title{" Конец: <Enter> "_cp, nullptr, kAlignCentre};
    if (entries == 0) {
        center_text_line(1, 0, 37, nullptr, "Контролируемых файлов нет"_cp, &store);
        store.count = 2;
    } else {
        put_text_line(0, 0, nullptr, "            │         │        │      "_cp, &store);
        int line = 1;
        for (uint16_t i = 0; i < t->dir_count; ++i) {
            if (t->dirs[i].parent != dir || i == dir) continue;
            char text[48];
            // The marker fills the nine columns of the file size, so the separators line up with
            // those of format_directory_file.
            std::snprintf(text, sizeof text, "%.8s %.3s│\x10SUB_DIR\x11│        │      "_cp, t->dirs[i].name,
                          t->dirs[i].name + 8);
            put_text_line(line++, 0, nullptr, text, &store);
        }
        for (uint16_t i = 0; i < t->file_count; ++i) {
            if (t->files[i].dir != dir) continue;
            char text[48];
            format_directory_file(t->files[i], text);
            put_text_line(line++, 0, nullptr, text, &store);
        }
        store.count = uint16_t(line);
        // Heading and frame add 3 rows, so 11 entries just fill the largest height of 14; from 12
        // on the window stays at 14 and gets a scroll bar.
        w.height = uint8_t(entries > 11 ? 14 : entries + 3);
        w.vertical_bar = entries > 11 ? 1 : 0;
    }
    store.longest = 38;
    show_message("Контролируемые файлы"_cp, nullptr);
    open_window(&w);
    flush_screen();
    // Returns when the reader closes the page; window and store are local, so they are taken down
    // only after that.
    scroll_read_only_page(&w);
    close_window(0, &w);
    free_text_lines(&store);
    flush_screen();
}

// --- the new bad clusters ------------------------------------------------------------------

void list_new_bad_clusters(DiskContext*, int16_t count) {
    // count must not exceed the number of entries in new_bad_clusters, for the loop below reads
    // that many.
    if (count <= 0 || !new_bad_clusters) return;
    Window w;
    LineStore store;
    ListBar bar;
    store.capacity = uint16_t(count);
    if (alloc_text_lines(&store) != 0) out_of_memory();
    for (int i = 0; i < count; ++i) {
        char line[32];
        // Number, then the cluster in hex and decimal: 300 as the first gives "  1)  012C
        // 300". These 18 characters and a blank on each side make the width of 20 set below.
        std::snprintf(line, sizeof line, "%3u)  %04X   %5u", unsigned(i + 1), unsigned(new_bad_clusters[i]),
                      unsigned(new_bad_clusters[i]));
        put_text_line(i, 1, nullptr, line, &store);
    }
    store.count = uint16_t(count);
    store.longest = 20;
    // Frame and spare row add 3 to the count, up to a height of 16: 5 clusters give 8, 13 or more
    // give 16.
    framed_window(&w, 4, 28, count + 3 > 16 ? 16 : count + 3, 23, &kPageColour, kBoxFrame, &kPageFrameColour,
                  " Плохие кластеры "_cp, &store);
    w.bottom_title = Title{" <ESC> ", nullptr, kAlignRight};
    w.vertical_bar = count + 1 > 14 ? 1 : 0;
    w.bar_colour = &kScrollColour;
    w.thumb_colour = &kThumbColour;
    open_window(&w);
    open_list(&w, 0, &kBarColour, &kOwnLineBarColour, &bar);
    move_list_cursor(&bar, 0, false);
    const int bottom = w.top + w.height - 1;
    for (;;) {
        char message[48];
        const uint16_t c = new_bad_clusters[bar.selected];
        std::snprintf(message, sizeof message, "Новый плохой кластер N %u  (%04Xh)"_cp, unsigned(c), unsigned(c));
        show_message(message, nullptr);
        int row, column;
        // The columns of "<ESC>" in the bottom title: with left 28 and width 23 the title ends on
        // column 49, which puts the word on 44 to 48, or left + 16 to left + 20.
        if ((mouse_fresh_buttons(&row, &column) & kLeftButton) && row == bottom && column >= w.left + 16 &&
            column <= w.left + 20) {
            mouse_consume();
            break;
        }
        int16_t code = mouse_list_hit(-1, -1, -1, -1, &bar);
        if (code == 0) code = read_key();
        if (code == 0) continue;
        if (code == kKeyEsc) break;
        if (code == kMouseRight) {
            delay_ms(100);
            break;
        }
        // Moves the bar; the next turn then reads the newly selected cluster for the message line.
        move_list_cursor(&bar, code, false);
    }
    close_list(&bar);
    close_window(0, &w);
    free_text_lines(&store);
    flush_screen();
}

}  // namespace kavix
