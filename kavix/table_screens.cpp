// The two screens that change stored tables without a new scan: the boot
// sector check per disk, and the subtrees excluded from the checks.
#include <cstdio>
#include <cstring>
#include <new>

#include "kavix/change_analysis.h"
#include "kavix/checksum.h"
#include "kavix/directory_walk.h"
#include "kavix/disk_access.h"
#include "kavix/pending.h"
#include "kavix/rewrite.h"
#include "kavix/start_up.h"
#include "kavix/table_file.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/lists.h"
#include "kavix/ui/message_box.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

// Shows lists of disks and directories, flips flag bits in memory and stores the result by
// rewriting the table file in place of a new scan. The boot screen keeps one header per disk and
// writes back the changed ones when its list closes. The subtree screen opens a tree over the disk
// list, works on a loaded table and the global disk_flags, and asks before it saves. Both build
// their windows with make_list_window, run the disk list through run_list and save with
// rewrite_table_file, which needs a header read from the same table beforehand.
const ColourPair kMenuColour = {{0x30, 0x70}};
const ColourPair kBarColour = {{0x07, 0x07}};
const ColourPair kTreeColour = {{0x70, 0x70}};
const ColourPair kTreeBright = {{0x7F, 0x0F}};
const ColourPair kTreeBarColour = {{0x1F, 0x0F}};
const ColourPair kBrightMessage = {{0x3F, 0x0F}};
const char* const kMenuFrame = "┌╖╝╘─═│║"_cp;
// A longer list scrolls with a vertical bar. The tree window replaces this limit with its own 19
// rows after make_list_window has run.
constexpr int kMaxListRows = 10;

// The line count 6 is repeated by hand in select_boot_sectors, so a line added here needs the
// number there changed too.
const char* const kBootHelp[] = {
    "   Для включения/выключения пpовеpки"_cp, "   BOOT - сектоpов логических дисков"_cp,
    "   выбеpите стpоку  с именем диска и"_cp, "   нажмите <Пpобел>."_cp,
    "",                                       "   Для окончания выбоpа нажмите ESC."_cp,
};
// Its 12 lines are counted by hand in edit_excluded_subtrees.
const char* const kSubtreeHelp[] = {
    "            Исключение из пpовеpки"_cp,
    "",
    "    Для  исключения  из пpовеpки  отдельных"_cp,
    "  каталогов вместе с подкаталогами выбеpите"_cp,
    "  диск в левом меню, нажмите Tab и выбеpите"_cp,
    "  исключаемые поддеpевья, нажимая Enter."_cp,
    "",
    "    Пpовеpяемые  каталоги изобpажены чеpным"_cp,
    "  цветом.  Подкаталоги, исключаемые из пpо-"_cp,
    "  веpок, выделяются ярким цветом."_cp,
    "",
    "    Для окончания выбоpа нажмите ESC."_cp,
};

// The disks C: and up that have a table; all of them when none has one.
int table_disks(char* letters) {
    // C to Z is 24 letters, the size the caller's array must have as well. The letters are not
    // terminated; the returned count is the only length.
    char all[24];
    int n_all = 0, n = 0;
    for (char c = 'C'; c <= 'Z'; ++c) {
        if (drive_records[c - 'A'].access != kAccessBios && probe_disk(c) == 0) continue;
        all[n_all++] = c;
        char path[96];
        if (pc::access(make_table_path(c, path, sizeof path), 0) == 0) letters[n++] = c;
    }
    // With tables on C and E out of C, D and E the result is "CE"; with no table at all it is
    // "CDE", and the caller then finds out when it tries to open one.
    if (n == 0) {
        std::memcpy(letters, all, size_t(n_all));
        n = n_all;
    }
    return n;
}

// Ends the program with exit code 10, so callers go on without a failure path after it.
[[noreturn]] void out_of_memory() {
    report_no_memory();
    pc::exit(10);
}

// A framed list window with a store of its own.
void make_list_window(Window* w, LineStore* store, int top, int left, int lines, int width, const char* title,
                      const ColourPair* colour) {
    // The stores are static or global and outlive a screen, so lines left from an earlier use are
    // released before the record is reset.
    free_text_lines(store);
    *store = LineStore{};
    // An empty list still gets room for one line.
    store->capacity = uint16_t(lines > 0 ? lines : 1);
    if (alloc_text_lines(store) != 0) out_of_memory();
    init_window_record(w);
    w->top = uint8_t(top);
    w->left = uint8_t(left);
    // 13 lines give 10 visible rows, a height of 12 with the frame and a vertical bar; 4 lines
    // give a height of 6 and no bar.
    const int rows = lines < kMaxListRows ? lines : kMaxListRows;
    w->height = uint8_t((rows > 0 ? rows : 1) + 2);
    w->width = uint8_t(width);
    w->flags = kWinShadow;
    w->colour = colour;
    w->frame = kMenuFrame;
    w->top_title = Title{title, nullptr, kAlignCentre};
    w->vertical_bar = lines > kMaxListRows ? 1 : 0;
    w->store = store;
}

// The next key or mouse code of a list.
int16_t list_code(ListBar* bar) {
    // The mouse is asked first and a key is read only when it has nothing. 0 means no event, and
    // the callers simply ask again.
    int16_t code = mouse_list_hit(-1, -1, -1, -1, bar);
    if (code == 0) code = read_key();
    return code;
}

// Runs a list window until Esc or the right button: Enter, a click or the
// other key given choose the selected line (choose(line)), after which the
// list is drawn again; then the list and its window close.
template <typename Choose>
void run_list(Window* window, ListBar* bar, int16_t other_key, Choose choose) {
    // The window stays open while choose runs, so choose may open further windows above it, as the
    // subtree screen does.
    open_window(window);
    open_list(window, 0, &kBarColour, &kBarColour, bar);
    move_list_cursor(bar, 0, false);
    for (;;) {
        const int16_t code = list_code(bar);
        if (code == 0) continue;
        if (code == kKeyEsc || code == kMouseRight) break;
        if (code == kKeyEnter || code == other_key || code == kMouseChosen) {
            choose(bar->selected);
            // choose may have changed the store or drawn over the list, so the windows are redrawn
            // first and the list bar is put back on top of them.
            redraw_windows(window->level);
            reopen_list(bar);
            flush_screen();
            continue;
        }
        move_list_cursor(bar, code, false);
    }
    close_list(bar);
    close_window(0, window);
    flush_screen();
}

}  // namespace

// Returns 0, or 5 for any failure to open, read or write. The whole file is read into memory,
// patched and written out again, so whatever follows the directory records is carried over
// unchanged. With dirs null only the header changes. The header is a copy, so the new dir_sum does
// not reach the caller.
int16_t rewrite_table_file(char letter, TableHeader header, const Table* dirs) {
    char path[96];
    make_table_path(letter, path, sizeof path);

    int handle = pc::_open(path, pc::DOS_RDONLY);
    if (handle < 0) return 5;
    const long size = pc::filelength(handle);
    const uint32_t records_at = dir_records_offset(header);
    const uint32_t dir_bytes = dirs ? uint32_t(dirs->dir_count) * kDirRecordSize : 0;
    // The file must reach at least to the end of the directory records, otherwise packing them
    // would write past the buffer. Files above 0x40000 bytes (256 KB) are refused.
    if (size < long(records_at + dir_bytes) || size > 0x40000) {
        pc::_close(handle);
        return 5;
    }
    uint8_t* file = static_cast<uint8_t*>(alloc_far(uint32_t(size)));
    if (!file) {
        pc::_close(handle);
        out_of_memory();
    }
    bool ok = pc::_read(handle, file, unsigned(size)) == int(size);
    pc::_close(handle);
    if (ok && dirs) {
        uint8_t* records = file + records_at;
        for (uint16_t i = 0; i < dirs->dir_count; ++i) pack_dir_record(dirs->dirs[i], records + i * kDirRecordSize);
        // The sum is taken over the plain records, so it has to come before the scrambling.
        header.dir_sum = checksum16(records, uint16_t(dir_bytes));
        scramble_table_data(letter, records, dir_bytes);
    }
    Rewrite rewrite;
    if (ok) ok = begin_rewrite(path, own_file_attributes(), &rewrite);
    if (ok) {
        ok = pc::_write(rewrite.handle, file, unsigned(size)) == int(size);
        // The image just written still holds the old header; this puts the new one in. It stands
        // before "&& ok" and so runs even after a short write, but the result stays a failure.
        ok = write_table_header(rewrite.handle, letter, &header) == 0 && ok;
        // Called for success and failure alike once the rewrite has begun; ok tells it which of
        // the two it is finishing.
        ok = end_rewrite(&rewrite, ok);
    }
    free_far(file);
    return ok ? 0 : 5;
}

namespace {

void report_write_error() {
    static const char* const lines[] = {"Ошибка пpи записи таблиц!"_cp};
    show_message(lines[0], nullptr);
    message_box(lines, 1, nullptr, 0, 36);
}

// Both texts are 14 characters wide, so the line keeps its length when the state flips.
void boot_line(char letter, uint8_t flags, char* out, size_t size) {
    std::snprintf(out, size, " %c:  %s", letter,
                  (flags & kDiskBootUnchecked) ? "Не пpовеpяется"_cp : "Пpовеpяется   "_cp);
}

// --- the subtree screen ----------------------------------------------------------

Window g_tree_window;
LineStore g_tree_store;
ListBar g_tree_bar;

// Drawing the tree again refills line_dirs too, the map from list line to directory index that the
// choices are looked up in.
void paint_tree(const Table* t, uint16_t* line_dirs) {
    draw_directory_tree(t, &g_tree_window, "ROOT", &kTreeBright, line_dirs);
    redraw_windows(g_tree_window.level);
    reopen_list(&g_tree_bar);
    flush_screen();
}

// The root has no directory record and its path is written directly. A path in the bright colour
// means the directory is excluded, by its own mark or by an inherited one.
void show_tree_path(char letter, const Table* t, uint16_t dir) {
    char path[128];
    if (dir == kRootIndex)
        std::snprintf(path, sizeof path, "%c:\\", letter);
    else
        build_directory_path(letter, t, dir, path, sizeof path, 35);
    show_message(path, is_directory_excluded(t, dir) ? &kBrightMessage : nullptr);
}

}  // namespace

// Changes one bit per call. A directory without a mark follows its parent, and at the top the disk
// flag, so the choice depends on the state shown, not just on the own mark. With A excluded and B
// in it unmarked, choosing B sets kDirChecked on B; choosing it again removes that mark and B is
// excluded through A once more. dir must be kRootIndex or a valid index into t->dirs.
void toggle_subtree_mark(Table* t, uint16_t dir) {
    if (dir == kRootIndex) {
        disk_flags = uint8_t(disk_flags ^ kDiskUnmarkedExcluded);
        return;
    }
    uint8_t& own = t->dirs[dir].flags;
    if (is_directory_excluded(t, dir)) {
        // An own exclusion is taken away; an inherited one can only be overridden with
        // kDirChecked.
        if (own & kDirExcluded)
            own = uint8_t(own & ~kDirExcluded);
        else
            own = uint8_t(own | kDirChecked);
    } else {
        if (own & kDirChecked)
            own = uint8_t(own & ~kDirChecked);
        else
            own = uint8_t(own | kDirExcluded);
    }
}

namespace {

// Loads one table, lets the user toggle marks and saves on request. It returns to the disk list in
// every case except lack of memory, which ends the program.
void edit_disk_tree(char letter) {
    show_message("Чтение таблицы с диска ..."_cp, nullptr);
    TableHeader header;
    const int handle = open_table_or_report(letter, &header);
    if (handle < 0) return;
    Table t;
    const int16_t read = read_table_body(letter, &header, handle, &t);
    pc::_close(handle);
    if (read == 4) out_of_memory();
    if (read != 0) {
        if (read == 5) {
            report_read_error(letter);
        } else {
            static const char* const lines[] = {"Таблица Kavix повpеждена!"_cp};
            message_box(lines, 1, nullptr, 0, 36);
        }
        return;
    }
    // Taken after the load and compared at the end, so a mark switched on and off again counts as
    // no change and brings no question.
    const uint8_t flags_before = disk_flags;
    uint8_t* marks_before = static_cast<uint8_t*>(alloc_far(t.dir_count ? t.dir_count : 1));
    // One entry more than there are directories, for the root line.
    uint16_t* line_dirs = static_cast<uint16_t*>(alloc_far(uint32_t(t.dir_count + 1) * 2));
    if (!marks_before || !line_dirs) out_of_memory();
    for (uint16_t i = 0; i < t.dir_count; ++i) marks_before[i] = t.dirs[i].flags;

    static char title[40];
    copy_text(title, sizeof title, " Стpуктуpа каталогов диска  : "_cp);
    // Column 27 is the second of the two blanks before the colon; the text is code page 866, one
    // byte per character.
    title[27] = letter;
    make_list_window(&g_tree_window, &g_tree_store, 2, 12, t.dir_count + 1, 30, title, &kTreeColour);
    // Up to 19 rows here: 30 directories make 31 lines, a height of 21 and a scroll bar.
    g_tree_window.height = uint8_t((t.dir_count + 1 < 19 ? t.dir_count + 1 : 19) + 2);
    g_tree_window.vertical_bar = t.dir_count + 1 > 19 ? 1 : 0;
    // Fills the store and line_dirs, so it must come before the list opens and before the first
    // path is looked up.
    const int lines = draw_directory_tree(&t, &g_tree_window, "ROOT", &kTreeBright, line_dirs);
    if (lines < 0) out_of_memory();
    // The title has 30 characters, so the window is at least 34 wide.
    const int min_width = int(std::strlen(title)) + 4;
    if (g_tree_window.width < min_width) g_tree_window.width = uint8_t(min_width);
    open_window(&g_tree_window);
    open_list(&g_tree_window, 0, &kTreeBarColour, &kTreeBarColour, &g_tree_bar);
    move_list_cursor(&g_tree_bar, 0, false);
    int16_t shown = -1;
    for (;;) {
        const int16_t selected = g_tree_bar.selected;
        if (selected != shown) {
            show_tree_path(letter, &t, line_dirs[selected]);
            shown = selected;
        }
        const int16_t code = list_code(&g_tree_bar);
        if (code == 0) continue;
        if (code == kKeyEsc || code == kKeyTab || code == kMouseRight) break;
        if (code == kKeyEnter || code == kMouseChosen) {
            toggle_subtree_mark(&t, line_dirs[g_tree_bar.selected]);
            paint_tree(&t, line_dirs);
            // The selected line is the same but its state is not; -1 makes the next turn show the
            // path again in the right colour.
            shown = -1;
            continue;
        }
        move_list_cursor(&g_tree_bar, code, false);
    }
    close_list(&g_tree_bar);
    close_window(0, &g_tree_window);
    flush_screen();

    bool changed = disk_flags != flags_before;
    for (uint16_t i = 0; i < t.dir_count && !changed; ++i) changed = t.dirs[i].flags != marks_before[i];
    if (changed && ask_save_changes() == 0) {
        // Root choices change only the global, and the file gets its flags from the header, so
        // they are copied over before the rewrite.
        header.disk_flags = disk_flags;
        if (rewrite_table_file(letter, header, &t) != 0) report_write_error();
    }
    free_far(marks_before);
    free_far(line_dirs);
    free_table_arrays(&t);
    free_text_lines(&g_tree_store);
}

}  // namespace

// Changes are written when the list closes, without a question.
void select_boot_sectors() {
    char letters[24];
    const int n = table_disks(letters);
    if (n == 0) return;
    auto* headers = static_cast<TableHeader*>(alloc_far(uint32_t(n) * sizeof(TableHeader)));
    auto* before = static_cast<uint8_t*>(alloc_far(uint32_t(n)));
    if (!headers || !before) out_of_memory();
    for (int i = 0; i < n; ++i) {
        // alloc_far gives raw memory, so each header is constructed in place before it is filled.
        new (&headers[i]) TableHeader();
        const int handle = open_table_or_report(letters[i], &headers[i]);
        // One table that can't be opened ends the whole screen before the window appears.
        if (handle < 0) {
            free_far(headers);
            free_far(before);
            return;
        }
        pc::_close(handle);
        before[i] = headers[i].disk_flags;
    }

    static Window window;
    static LineStore store;
    static ListBar bar;
    make_list_window(&window, &store, 2, 44, n, 22, " Boot ", &kMenuColour);
    auto fill = [&](int i) {
        char line[40];
        boot_line(letters[i], headers[i].disk_flags, line, sizeof line);
        clear_text_line(i, &store);
        put_text_line(i, 0, nullptr, line, &store);
        // The count grows during the first fill; filling a line again later leaves it alone.
        if (store.count <= i) store.count = uint16_t(i + 1);
    };
    for (int i = 0; i < n; ++i) fill(i);
    store.longest = 20;
    const HelpText help = set_help_text(HelpText{kBootHelp, 6, 10, 44});
    run_list(&window, &bar, kKeySpace, [&](int i) {
        // Flips this bit only; the exclusion bit of the same byte is kept.
        headers[i].disk_flags = uint8_t(headers[i].disk_flags ^ kDiskBootUnchecked);
        fill(i);
    });
    set_help_text(help);

    // A disk switched twice equals its old flags and isn't written. A failed disk doesn't stop the
    // others, and one message covers all failures.
    bool failed = false;
    for (int i = 0; i < n; ++i)
        if (headers[i].disk_flags != before[i] && rewrite_table_file(letters[i], headers[i], nullptr) != 0)
            failed = true;
    if (failed) report_write_error();
    free_far(headers);
    free_far(before);
    free_text_lines(&store);
}

// Enter, a click or Tab opens the tree of the selected disk. The tree has its own window and
// store, so this list stays intact below it.
void edit_excluded_subtrees() {
    char letters[24];
    const int n = table_disks(letters);
    if (n == 0) return;
    static Window window;
    static LineStore store;
    static ListBar bar;
    make_list_window(&window, &store, 2, 2, n, 8, nullptr, &kMenuColour);
    for (int i = 0; i < n; ++i) {
        char line[8];
        std::snprintf(line, sizeof line, " %c:", letters[i]);
        put_text_line(i, 0, nullptr, line, &store);
    }
    store.count = uint16_t(n);
    store.longest = 4;
    const HelpText help = set_help_text(HelpText{kSubtreeHelp, 12, 16, 50});
    const char* prompt = "Выбеpите диск в левой колонке"_cp;
    show_message(prompt, nullptr);
    run_list(&window, &bar, kKeyTab, [&](int i) {
        edit_disk_tree(letters[i]);
        // The tree screen used the message line for its paths, so the prompt is put back.
        show_message(prompt, nullptr);
    });
    set_help_text(help);
    free_text_lines(&store);
}

}  // namespace kavix
