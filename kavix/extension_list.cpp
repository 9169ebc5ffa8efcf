// The extension list editor and the checksum-type screen.
#include "kavix/extension_list.h"

#include <cstdio>
#include <cstring>

#include "kavix/main_screen.h"
#include "kavix/screen_parts.h"
#include "kavix/text_case.h"
#include "kavix/ui/dialog.h"
#include "kavix/ui/keys.h"
#include "kavix/ui/line_editor.h"
#include "kavix/ui/lists.h"
#include "kavix/ui/message_box.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

const ColourPair kListColour = {{0x3F, 0x70}};
const ColourPair kListFrameColour = {{0x30, 0x70}};
const ColourPair kListBarColour = {{0x07, 0x07}};
const ColourPair kInstructionColour = {{0x1F, 0x0F}};
const ColourPair kFieldColour = {{0x70, 0x70}};
const ColourPair kMarkerColour = {{0x70, 0x07}};
const ColourPair kHelpColour = {{0x1F, 0x70}};
const ColourPair kSaveColour = {{0x4F, 0x07}};
const ColourPair kSaveButton = {{0x40, 0x07}};
const ColourPair kSaveChosen = {{0x30, 0x70}};

constexpr int kListTop = 2;
constexpr int kListLeft = 1;
constexpr int kListRow0 = kListTop + 1;  // screen row of entry 0
constexpr int kChoiceTop = 11, kChoiceLeft = 46, kChoiceWidth = 30;
// Here the connecting line meets the instruction window: row 14 lies within the choice window
// (rows 11 to 21), and row 12 of the next constant within the checksum help (rows 8 to 21).
constexpr int kConnectorRow = 14;
constexpr int kCrcConnectorRow = 12;
constexpr int kFieldExtension = 1, kFieldViewer = 2, kFieldEditor = 3;

const char* const kDefaultViewer = "wpview.exe";
const char* const kDefaultEditor = "edit.com";

Window g_list_window;
LineStore g_list_store;
ListBar g_list_bar;
Window g_choice_window;
LineStore g_choice_store;
Window g_edit_window;
LineStore g_edit_store;
// The field in which the last edit ended. Enter on another entry starts there again, so one column
// can be edited down the list; a new entry starts with its extension instead.
int g_current_field = kFieldExtension;

const char* const kChoiceLines[] = {
    "",
    "  Используйте клавиши:"_cp,
    "",
    " Редактировать ─ <Enter>;"_cp,
    " Выбрать       ─ <Up>,<Dn>;"_cp,
    " Добавить      ─ <+>;"_cp,
    " Удалить       ─ <->;"_cp,
    " Закончить     ─ <ESC>."_cp,
};
const char* const kEditLines[] = {
    "",
    " Используйте клавиши:"_cp,
    "",
    " Закончить ─ <Enter>;"_cp,
    " Отменить  ─ <ESC>;"_cp,
    " Вставка   - <Ins>;"_cp,
    " Поле      - <Tab>."_cp,
};
const char* const kCrcHelpLines[] = {
    "",
    "   БЫСТРЫЕ контрольные суммы  обеспечивают"_cp,
    " надежную  защиту  от вирусов  при высокой"_cp,
    " скорости проверок.  Для полного  контроля"_cp,
    " за файлами используйте ПОЛНЫЕ контрольные"_cp,
    " суммы, требующие большего времени."_cp,
    "",
    "            Используйте клавиши:"_cp,
    "",
    "    <Up>,  <Dn>,",
    "    <Home>,<End> - выбор расширения,"_cp,
    "    <Пробел>     - выбор контрольных сумм."_cp,
};

// A text into the background (the main window's store).
void put_background(int row, int column, const char* text) {
    // Does nothing while the main window is closed. The text goes into the store, and it takes
    // redraw_windows and flush_screen to show it.
    if (!(main_window.flags & kWinOpen) || !main_window.store) return;
    put_text_line(row, column, &kBackgroundColour, text, main_window.store);
}

// A framed instruction window with borrowed lines.
void open_text_window(Window* w, LineStore* store, int top, int left, int height, int width, const char* frame,
                      const ColourPair* colour, const char* title, const char* const* lines, int count) {
    // The store gets at least as many lines as fit inside the frame: a window 11 rows high gets 9,
    // even for 8 lines of text.
    ensure_store(store, uint16_t(count > height - 2 ? count : height - 2));
    set_menu_items(0, uint16_t(count), lines, store);
    framed_window(w, top, left, height, width, colour, frame, nullptr, title, store);
    open_window(w);
}

void open_choice_window() {
    // Returns at once when the window is already open, so the editor loop can call this without
    // checking.
    if (g_choice_window.flags & kWinOpen) return;
    open_text_window(&g_choice_window, &g_choice_store, kChoiceTop, kChoiceLeft, 11, kChoiceWidth, kBoxFrame,
                     &kInstructionColour, " Выбор расширения "_cp, kChoiceLines, 8);
}

void open_edit_window() {
    if (g_edit_window.flags & kWinOpen) return;
    open_text_window(&g_edit_window, &g_edit_store, 12, 49, 9, 24, kSingleFrame, &kInstructionColour,
                     " Редактируйте "_cp, kEditLines, 7);
}

// The line of one entry: ".EXT   viewer         editor" with the bars.
void fill_list_line(const SettingsRecord& r, int i) {
    char line[48];
    // The dot stands in column 1, the extension from 2, the viewer from 8 and the editor from 23.
    // Column 0 is screen column 2, so the edit fields open at screen columns 4, 10 and 25; a
    // change of the widths must reach those numbers too. The precisions cut the texts to 3, 12 and
    // 12 characters.
    std::snprintf(line, sizeof line, ".%-6.3s%-15.12s%-.12s", r.extensions[i], r.viewers[i], r.editors[i]);
    clear_text_line(i, &g_list_store);
    put_text_line(i, 1, nullptr, line, &g_list_store);
    // The bars come after the text, which would otherwise cover them with its padding. Columns 6
    // and 21 fall into that padding, so no letter is lost.
    put_text_line(i, 6, &kListFrameColour, "│"_cp, &g_list_store);
    put_text_line(i, 21, &kListFrameColour, "│"_cp, &g_list_store);
}

// Keeps the count between 1 and kMaxExtensions, so the list has a line to select even when the
// record says 0, and no index leaves the arrays.
int entry_count(const SettingsRecord& r) { return r.count < 1 ? 1 : (r.count > kMaxExtensions ? kMaxExtensions : r.count); }

// Whether the first bytes of two records, as the file holds them, are equal.
bool same_record(const SettingsRecord& a, const SettingsRecord& b, size_t bytes) {
    // Packing first leaves out anything in memory that the file would not hold. bytes must not
    // exceed kSettingsRecordSize.
    uint8_t x[kSettingsRecordSize], y[kSettingsRecordSize];
    pack_settings_record(a, x);
    pack_settings_record(b, y);
    return std::memcmp(x, y, bytes) == 0;
}

// The end of an editing screen's edit of its record: changes are kept and
// written to the settings file when the save question says so, else the
// record is put back. True when it was put back.
bool finish_record_edit(bool changed) {
    // ask_save_changes answers 0 for saving. The question appears only after a change; an
    // unchanged record counts as kept and is not written.
    const bool keep = !changed || ask_save_changes() == 0;
    // Closes the edit that begin_record_edit opened, so it has to run on both outcomes, and before
    // the settings are written.
    end_record_edit(keep);
    if (changed && keep) save_settings();
    return !keep;
}

// One field window on the entry's row, edited with Tab as the stop key.
int16_t edit_field(int screen_row, int column, int width, char* text, int size) {
    static Window field;
    static LineStore store;
    ensure_store(&store, 1);
    clear_text_line(0, &store);
    put_text_line(0, 0, nullptr, text, &store);
    store.count = 1;
    // The window record is static and used for every field, so it is set up afresh each time; two
    // fields cannot be open at once.
    init_window_record(&field);
    field.top = uint8_t(screen_row);
    field.left = uint8_t(column);
    field.height = 1;
    field.width = uint8_t(width);
    field.flags = 0;
    field.colour = &kFieldColour;
    field.store = &store;
    open_window(&field);
    flush_screen();
    // Enter gives 0 and Tab gives kKeyTab, and on these two the callers store the text. With any
    // other result they drop it.
    const int16_t result = edit_line(&field, 0, text, size, &kFieldColour, kKeyTab);
    close_window(0, &field);
    flush_screen();
    return result;
}

void connector_line(int row, int column, int turn_row, int turn_column, const char* arrow) {
    put_background(row, column, arrow);
    // On the same row the arrow runs straight into the line, with no corners.
    if (row == turn_row) return;
    const bool above = row < turn_row;
    put_background(row, turn_column, above ? "┐"_cp : "┘"_cp);
    put_background(turn_row, turn_column, above ? "└"_cp : "┌"_cp);
    // For row 5 and turn row 14 the corners stand on rows 5 and 14 and the bars on rows 6 to 13.
    // When the entry lies below the turn row the corners are mirrored and the bars run from the
    // turn row down.
    for (int r = (above ? row : turn_row) + 1; r < (above ? turn_row : row); ++r)
        put_background(r, turn_column, "│"_cp);
}

}  // namespace

// --- record edits ---------------------------------------------------------------------

bool append_extension(SettingsRecord* r) {
    if (r->count >= kMaxExtensions) return false;
    const int i = r->count;
    // Three blanks are also what store_extension makes of an empty input. The count goes up last,
    // once the slot is filled.
    copy_text(r->extensions[i], sizeof r->extensions[i], "   ");
    copy_text(r->viewers[i], sizeof r->viewers[i], kDefaultViewer);
    copy_text(r->editors[i], sizeof r->editors[i], kDefaultEditor);
    // The checksum type is the one the slot already holds; a slot that never
    // held one gets "none", so the record stays one the loader takes.
    if (r->types[i] < 1 || r->types[i] > 3) r->types[i] = 3;
    r->count = uint8_t(i + 1);
    return true;
}

bool remove_extension(SettingsRecord* r, int entry) {
    // One entry has to remain, so the last one cannot be removed.
    if (r->count <= 1 || entry < 0 || entry >= r->count) return false;
    // With four entries and entry 1 removed, slots 2 and 3 move to 1 and 2 and the count becomes
    // 3. Slot 3 keeps its old contents, and append_extension takes over the checksum type it finds
    // there.
    for (int i = entry; i + 1 < r->count; ++i) {
        std::memcpy(r->extensions[i], r->extensions[i + 1], sizeof r->extensions[i]);
        std::memcpy(r->viewers[i], r->viewers[i + 1], sizeof r->viewers[i]);
        std::memcpy(r->editors[i], r->editors[i + 1], sizeof r->editors[i]);
        r->types[i] = r->types[i + 1];
    }
    r->count = uint8_t(r->count - 1);
    return true;
}

void store_extension(SettingsRecord* r, int entry, const char* typed) {
    char* ext = r->extensions[entry];
    const size_t n = std::strlen(typed);
    // Stores exactly three capitals, padded with blanks: "c" becomes "C" and two blanks, "html"
    // becomes "HTM". The cast keeps letters above 127 from turning negative.
    for (size_t i = 0; i < 3; ++i) ext[i] = i < n ? cp866_upper_char(uint8_t(typed[i])) : ' ';
    ext[3] = 0;
}

void store_program_name(char* field13, const char* typed) {
    size_t i = 0;
    // Takes up to 12 characters, the length of an 8.3 name with its dot, so the closing zero still
    // fits into the 13 bytes.
    for (; i < 12 && typed[i]; ++i) field13[i] = cp866_lower(uint8_t(typed[i]));
    field13[i] = 0;
}

// Goes 1, 2, 3 and back to 1. A value outside this range, such as 0 or 7, becomes 1 as well.
uint8_t next_checksum_type(uint8_t type) { return type >= 1 && type < 3 ? uint8_t(type + 1) : 1; }

// --- the extension list ------------------------------------------------------------------

void show_extension_list() {
    // Builds the list window anew from the current record, closing the old one if it is open. The
    // window's height depends on the number of entries, so this has to run after each one added or
    // removed.
    const SettingsRecord& r = *current_record;
    const int count = entry_count(r);
    ensure_store(&g_list_store, kMaxExtensions);
    for (int i = 0; i < count; ++i) fill_list_line(r, i);
    g_list_store.count = uint16_t(count);
    g_list_store.longest = 36;
    // Read before close_list touches the bar. If the list has become shorter, the selection falls
    // back to the last entry when the list is opened again.
    const int selected = g_list_bar.selected;
    if (g_list_window.flags & kWinOpen) {
        close_list(&g_list_bar);
        close_window(1, &g_list_window);
    }
    Window& w = g_list_window;
    framed_window(&w, kListTop, kListLeft, count + 2, 38, &kListColour, kSingleFrame, &kListFrameColour,
                  "Файлы:┬─── Viewer ───┬─── Editor ───"_cp, &g_list_store);
    open_window(&w);
    open_list(&w, selected < count ? selected : count - 1, &kListBarColour, &kListBarColour, &g_list_bar);
    move_list_cursor(&g_list_bar, 0, false);
    redraw_windows(open_window_count);
    flush_screen();
}

void draw_list_connector(int screen_row) {
    // Wipes the line drawn for the previous entry before the new one is drawn.
    fill_background_rows(3, 20);
    put_background(kConnectorRow, 43, "──"_cp);
    connector_line(screen_row, 39, kConnectorRow, 43, "<───"_cp);
    redraw_windows(open_window_count);
    flush_screen();
}

int16_t edit_extension_field(int entry, int screen_row) {
    char text[8];
    copy_text(text, sizeof text, current_record->extensions[entry]);
    // The field is one column wider than the three letters kept; store_extension cuts a fourth one
    // off.
    const int16_t r = edit_field(screen_row, 4, 4, text, 5);
    if (r == 0 || r == kKeyTab) store_extension(current_record, entry, text);
    return r;
}

namespace {

// A viewer or editor name in its field window, stored on Enter and Tab.
int16_t edit_program_field(char* field13, int screen_row, int column) {
    char text[16];
    copy_text(text, sizeof text, field13);
    // The same pattern as for the extension, with room for 13 characters of which 12 are stored.
    const int16_t r = edit_field(screen_row, column, 13, text, 14);
    if (r == 0 || r == kKeyTab) store_program_name(field13, text);
    return r;
}

}  // namespace

int16_t edit_viewer_field(int entry, int screen_row) {
    return edit_program_field(current_record->viewers[entry], screen_row, 10);
}

int16_t edit_editor_field(int entry, int screen_row) {
    return edit_program_field(current_record->editors[entry], screen_row, 25);
}

void edit_extension_entry(int entry, int start_field) {
    show_message(" Редактируйте "_cp, nullptr);
    open_edit_window();
    close_window(0, &g_choice_window);
    flush_screen();
    // Keeps the DOS command box from opening over a field being edited. It must be cleared on the
    // way out, so the loop is left by break and not by return.
    command_box_blocked = 1;
    int field = start_field;
    const int row = kListRow0 + entry - g_list_window.first_line;
    for (;;) {
        int16_t r;
        if (field == kFieldExtension)
            r = edit_extension_field(entry, row);
        else if (field == kFieldViewer)
            r = edit_viewer_field(entry, row);
        else
            r = edit_editor_field(entry, row);
        // The edited text is in the record by now; the list line is a copy of it and has to be
        // filled again.
        fill_list_line(*current_record, entry);
        redraw_windows(open_window_count);
        flush_screen();
        if (r != kKeyTab) break;
        // Tab goes from extension to viewer to editor and round again. Each Tab has already stored
        // its field, so Esc in a later field drops that field alone.
        field = field == kFieldEditor ? kFieldExtension : field + 1;
    }
    g_current_field = field;
    command_box_blocked = 0;
}

void run_extension_editor() {
    begin_record_edit(current_record);
    g_list_bar.selected = 0;
    show_extension_list();
    // No entry has this number, so the first pass draws the connector. Setting it again later
    // forces a new drawing even if the selected number stays the same.
    int connected = -1;
    bool choosing = false;
    for (;;) {
        // True while the choice window is up. After an edit it is false, and the next pass swaps
        // the edit window for the choice window.
        if (!choosing) {
            close_window(0, &g_edit_window);
            open_choice_window();
            flush_screen();
            choosing = true;
        }
        show_message(" Выбор расширения "_cp, nullptr);
        if (g_list_bar.selected != connected) {
            connected = g_list_bar.selected;
            draw_list_connector(kListRow0 + connected - g_list_window.first_line);
        }
        int16_t code = 0;
        int row, column;
        if ((mouse_fresh_buttons(&row, &column) & kLeftButton) && column >= kChoiceLeft &&
            column < kChoiceLeft + kChoiceWidth && (row == 15 || row == 17 || row == 18 || row == 19)) {
            mouse_consume();
            delay_ms(100);
            // A click on an instruction line acts like the key it describes. Such clicks come
            // first, then the mouse on the list, and the keyboard is read when neither gave a
            // code.
            code = row == 15 ? kKeyEnter : row == 17 ? int16_t('+') : row == 18 ? int16_t('-') : kKeyEsc;
        }
        if (code == 0) code = mouse_list_hit(-1, -1, -1, -1, &g_list_bar);
        if (code == 0) code = read_key();
        if (code == 0 || code == kMouseBoth) continue;
        const int entry = g_list_bar.selected;
        if (code == kKeyTab || code == kKeyEnter || code == kMouseChosen) {
            edit_extension_entry(entry, g_current_field);
            choosing = false;
        } else if (code == '+') {
            if (append_extension(current_record)) {
                // The new entry is at the end. It must be selected before the list is shown again,
                // since show_extension_list opens the list at the selection.
                g_list_bar.selected = int16_t(current_record->count - 1);
                show_extension_list();
                connected = -1;
                draw_list_connector(kListRow0 + g_list_bar.selected);
                connected = g_list_bar.selected;
                edit_extension_entry(g_list_bar.selected, kFieldExtension);
                choosing = false;
            }
        } else if (code == '-') {
            if (remove_extension(current_record, entry)) {
                // Removing the last entry moves the selection to the new last one. Elsewhere the
                // number stays and now means the entry that followed.
                if (entry >= current_record->count) g_list_bar.selected = int16_t(current_record->count - 1);
                show_extension_list();
                connected = -1;
            }
        } else if (code == kKeyEsc || code == kMouseRight) {
            if (code == kMouseRight) delay_ms(100);
            break;
        } else {
            move_list_cursor(&g_list_bar, code, false);
        }
    }
    // The whole packed record is compared, so an edit undone by hand asks nothing. Changes were
    // made directly in the current record; refusing to save brings the earlier copy back.
    finish_record_edit(!same_record(record_before_edit, *current_record, kSettingsRecordSize));
    close_list(&g_list_bar);
    close_window(0, &g_edit_window);
    close_window(0, &g_choice_window);
    // The texts are freed after the windows that show them are closed.
    free_text_lines(&g_choice_store);
    free_text_lines(&g_edit_store);
    fill_background_rows(3, 20);
    flush_screen();
}

void edit_extension_list() {
    show_extension_list();
    // The panel shows the same settings, so it is put away for the time of the edit and opened at
    // the end with whatever was kept.
    close_settings_panel();
    run_extension_editor();
    close_list(&g_list_bar);
    close_window(0, &g_list_window);
    free_text_lines(&g_list_store);
    show_settings_panel();
}

// --- the save question ---------------------------------------------------------------

int16_t on_save_dialog_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)first_call;
    // Enter or a click ends the question; other keys only change the message to fit the chosen
    // button.
    if (key == kKeyEnter || key == kMouseChosen) return 1;
    // Esc does not end the question: it chooses not to save.
    if (*chosen == 0) *chosen = 2;
    show_message(*chosen == 1 ? "Записать изменения"_cp : "Не записывать изменеия"_cp, nullptr);
    return 0;
}

int16_t ask_save_changes() {
    show_message("Записать изменения"_cp, nullptr);
    rising_tones(900, 1600, 100, 15);
    static const char* const buttons[] = {"  Сохранить  "_cp, " Не сохранять "_cp};
    DialogSpec s = question_dialog(8, 19, 41, " Сохранить изменения ? "_cp, &kSaveColour, &kSaveButton, &kSaveChosen);
    s.buttons = buttons;
    s.button_count = 2;
    s.default_button = 1;
    s.callback = on_save_dialog_key;
    const int16_t answer = dialog_box(&s);
    // Note the sense: 0 means save and 1 means do not save, as finish_record_edit expects.
    return answer == 1 ? 0 : 1;
}

// --- the checksum types ----------------------------------------------------------------

void clear_background_rows() {
    fill_background_rows(3, 22);
    flush_screen();
}

void draw_crc_connector(int screen_row) {
    fill_background_rows(3, 22);
    put_background(kCrcConnectorRow, 21, "────────"_cp);
    // The line from the help window ends at the turning column, and the corner drawn here replaces
    // its first character when the rows differ.
    connector_line(screen_row, 19, kCrcConnectorRow, 21, "<─"_cp);
    redraw_windows(open_window_count);
    flush_screen();
}

void select_crc_types() {
    SettingsRecord& r = *current_record;
    begin_record_edit(&r);
    show_message(" Выбор типов контрольных сумм "_cp, nullptr);
    static Window help;
    static LineStore help_store;
    open_text_window(&help, &help_store, 8, 29, 14, 46, kBoxFrame, &kHelpColour, " Выбор типов контрольных сумм "_cp,
                     kCrcHelpLines, 12);
    // The title is set after the window was opened, so the window has to be drawn again to show
    // it.
    help.bottom_title = Title{" <Esc>,<Enter> - кончить выбор "_cp, nullptr, kAlignRight};
    redraw_windows(help.level);

    const int count = entry_count(r);
    const bool all_files = r.mode != kListMode;
    // In list mode the files outside the list have no type to choose. With 5 extensions the
    // entries run from 0 to 4 there, and from 0 to 5 in the other modes.
    const int last = all_files ? count : count - 1;  // entry count is "Другие"
    auto entry_row = [&](int entry) {
        // The entry for all other files stands in a panel of its own, so its row does not follow
        // from its number.
        return entry < count ? kListRow0 + entry : others_panel.top + 1;
    };
    static Window marker;
    int entry = all_files ? count : 0;
    auto place_marker = [&]() {
        // The marker is taken from its old row before its record is set up again; it recolours the
        // nine columns of the entry and has no text of its own.
        close_window(0, &marker);
        init_window_record(&marker);
        marker.top = uint8_t(entry_row(entry));
        marker.left = 9;
        marker.height = 1;
        marker.width = 9;
        marker.flags = kWinRecolour;
        marker.colour = &kMarkerColour;
        open_window(&marker);
        draw_crc_connector(entry_row(entry));
    };
    auto cycle = [&]() {
        // Changes the record at once, so the panel shows the new type. The copy made by
        // begin_record_edit is what allows it to be undone at the end.
        if (entry < count)
            r.types[entry] = next_checksum_type(r.types[entry]);
        else
            r.other_type = next_checksum_type(r.other_type);
        refresh_settings_panel();
    };
    place_marker();
    for (;;) {
        int row, column;
        const int press = screen_press(&row, &column);
        if (press == kRightButton) break;
        if (press == kLeftButton) {
            // A click on the right part of the bottom frame, where the title names the keys, ends
            // the choice. With the window at row 8 and 14 rows high this is row 21.
            if (row == help.top + help.height - 1 && column > help.left + 13) break;
            const int right = settings_panel.left + settings_panel.width - 2;
            if (column >= settings_panel.left + 8 && column <= right) {
                int hit = -1;
                // Goes through the entries that can be chosen and compares screen rows, so a click
                // on any other row changes nothing.
                for (int e = 0; e <= last; ++e)
                    if (entry_row(e) == row) hit = e;
                if (hit >= 0) {
                    delay_ms(200);
                    entry = hit;
                    cycle();
                    place_marker();
                }
            }
            continue;
        }
        const int16_t code = read_key();
        if (code == 0) continue;
        // Both keys end the choice without deciding about the changes; the save question below
        // does that, if there are any.
        if (code == kKeyEnter || code == kKeyEsc) break;
        const int was = entry;
        switch (code) {
            case kKeyDown: if (entry < last) ++entry; break;
            case kKeyUp: if (entry > 0) --entry; break;
            case kKeyPgDn:
            case kKeyEnd: entry = last; break;
            case kKeyPgUp:
            case kKeyHome: entry = 0; break;
            case kKeySpace: cycle(); break;
            default: break;
        }
        // Space changes a type but not the entry, and a key at either end of the list moves
        // nothing, so the marker and its connector are redrawn only after a real move.
        if (entry != was) place_marker();
    }
    // The first 93 bytes hold the mode, the types and the extensions.
    if (finish_record_edit(!same_record(record_before_edit, r, 93))) refresh_settings_panel();
    close_window(0, &marker);
    clear_background_rows();
    close_window(0, &help);
    free_text_lines(&help_store);
    flush_screen();
}

}  // namespace kavix
