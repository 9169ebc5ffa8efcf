// file_dialogs.cpp - the read and write dialogs, the directory picker, the
// overwrite question and the messages of the document readers and writers.
#include "chartbook/shell/file_dialogs.h"

#include <cstring>

#include "chartbook/document/doc_fields.h"
#include "chartbook/document/doc_names.h"
#include "chartbook/document/model.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// Names found beyond this number are not listed.
constexpr int kPickerSlots = 512;
constexpr int kPageNames = 60;  // 12 rows of 5

// Cuts a long name to size - 1 characters and terminates it. src and dst must not overlap.
void copy_name(char* dst, size_t size, const char* src) {
    std::snprintf(dst, size, "%s", src);
}

// Bytes above 127 pass unchanged, so names in Cyrillic letters are compared with regard to case.
int ascii_lower(int c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Compares without regard to the case of ASCII letters, as the run-time
// library's stricmp does.
int stricmp(const char* s1, const char* s2) {
    for (;; ++s1, ++s2) {
        // Read as unsigned, so that bytes above 127 sort after the ASCII letters and not before
        // them.
        const int c1 = ascii_lower(static_cast<unsigned char>(*s1));
        const int c2 = ascii_lower(static_cast<unsigned char>(*s2));
        if (c1 != c2 || c1 == 0) return c1 - c2;
    }
}

}  // namespace

// The box is three rows high from box_row, which puts row in its middle. The places differ in
// their columns and colours; the dialogs' logic is shared.
const DialogPlace kReadFrame = {.box_col = 2, .box_width = 78, .box_attr = 112, .box_fill = 1, .box_row = 22,
                                .prompt_col = 4, .prompt_attr = 112, .prompt_width = 65, .row = 23,
                                .field_col = 66, .field_attr = 31, .blank_cell = true, .clear_from = 25};
// Read along the row: the prompt takes columns 11 to 53, the blank cell 54 and the field starts at
// 55. Moving one of them means moving the others.
const DialogPlace kReadSeries = {.box_col = 9, .box_width = 62, .box_attr = 112, .box_fill = 1, .box_row = 22,
                                 .prompt_col = 11, .prompt_attr = 112, .prompt_width = 43, .row = 23,
                                 .field_col = 55, .field_attr = 31, .blank_cell = true, .clear_from = 25};
const DialogPlace kReadFilm = {.box_col = 10, .box_width = 60, .box_attr = 112, .box_fill = 1, .box_row = 22,
                               .prompt_col = 12, .prompt_attr = 112, .prompt_width = 42, .row = 23,
                               .field_col = 55, .field_attr = 31, .blank_cell = true, .clear_from = 25};
// Without a blank cell the field follows the prompt directly: 10 + 48 = 58.
const DialogPlace kReadTask = {.box_col = 8, .box_width = 64, .box_attr = 112, .box_fill = 1, .box_row = 22,
                               .prompt_col = 10, .prompt_attr = 31, .prompt_width = 48, .row = 23,
                               .field_col = 58, .field_attr = 31, .blank_cell = false, .clear_from = 25};
const DialogPlace kReadScheme = {.box_col = 5, .box_width = 70, .box_attr = 112, .box_fill = 1, .box_row = 22,
                                 .prompt_col = 6, .prompt_attr = 112, .prompt_width = 55, .row = 23,
                                 .field_col = 62, .field_attr = 31, .blank_cell = true, .clear_from = 25};
const DialogPlace kReadCaptions = {.box_col = 10, .box_width = 60, .box_attr = 5, .box_fill = 1, .box_row = 22,
                                   .prompt_col = 11, .prompt_attr = 5, .prompt_width = 44, .row = 23,
                                   .field_col = 56, .field_attr = 95, .blank_cell = true, .clear_from = 25};
const DialogPlace kWriteSeries = {.box_col = 10, .box_width = 60, .box_attr = 7, .box_fill = 1, .box_row = 22,
                                  .prompt_col = 12, .prompt_attr = 112, .prompt_width = 43, .row = 23,
                                  .field_col = 56, .field_attr = 31, .blank_cell = true, .clear_from = 25};
const DialogPlace kWriteFilm = {.box_col = 12, .box_width = 56, .box_attr = 7, .box_fill = 1, .box_row = 22,
                                .prompt_col = 14, .prompt_attr = 112, .prompt_width = 39, .row = 23,
                                .field_col = 54, .field_attr = 31, .blank_cell = true, .clear_from = 25};
// The box ends on row 23, so both rows under it are cleared after the overwrite question.
const DialogPlace kWriteFrame = {.box_col = 3, .box_width = 74, .box_attr = 5, .box_fill = 0, .box_row = 21,
                                 .prompt_col = 4, .prompt_attr = 5, .prompt_width = 56, .row = 22,
                                 .field_col = 61, .field_attr = 95, .blank_cell = true, .clear_from = 24};
const DialogPlace kWriteTask = {.box_col = 5, .box_width = 70, .box_attr = 5, .box_fill = 0, .box_row = 21,
                                .prompt_col = 8, .prompt_attr = 112, .prompt_width = 51, .row = 22,
                                .field_col = 60, .field_attr = 95, .blank_cell = true, .clear_from = 25};
const DialogPlace kWriteScheme = {.box_col = 3, .box_width = 74, .box_attr = 5, .box_fill = 0, .box_row = 21,
                                  .prompt_col = 5, .prompt_attr = 112, .prompt_width = 58, .row = 22,
                                  .field_col = 63, .field_attr = 95, .blank_cell = true, .clear_from = 25};
const DialogPlace kWriteCaptions = {.box_col = 3, .box_width = 74, .box_attr = 5, .box_fill = 0, .box_row = 21,
                                    .prompt_col = 4, .prompt_attr = 5, .prompt_width = 57, .row = 22,
                                    .field_col = 63, .field_attr = 95, .blank_cell = true, .clear_from = 25};
const DialogPlace kWriteModTable = {.box_col = 5, .box_width = 70, .box_attr = 6, .box_fill = 1, .box_row = 21,
                                    .prompt_col = 6, .prompt_attr = 112, .prompt_width = 55, .row = 22,
                                    .field_col = 62, .field_attr = 111, .blank_cell = true, .clear_from = 25};
const DialogPlace kWriteCoefs = {.box_col = 3, .box_width = 76, .box_attr = 5, .box_fill = 0, .box_row = 21,
                                 .prompt_col = 4, .prompt_attr = 5, .prompt_width = 57, .row = 22,
                                 .field_col = 62, .field_attr = 95, .blank_cell = true, .clear_from = 25};
// A box_width of 0 makes draw_dialog leave the box out, so the box fields have no effect here.
const DialogPlace kWriteTable = {.box_col = 0, .box_width = 0, .box_attr = 0, .box_fill = 0, .box_row = 0,
                                 .prompt_col = 11, .prompt_attr = 112, .prompt_width = 45, .row = 25,
                                 .field_col = 57, .field_attr = 111, .blank_cell = true, .clear_from = 25};

namespace {

// Box, prompt and the blank cell before the field.
void draw_dialog(const DialogPlace& place, const char* prompt) {
    // The box comes first, since it covers the row on which the prompt and the field are written.
    if (place.box_width > 0)
        ramka(place.box_type, place.box_col, place.box_row, place.box_width, 3, place.box_fill, place.box_attr);
    writef(place.prompt_col, place.row, place.prompt_attr, place.prompt_width, "%s", prompt);
    if (place.blank_cell) writef(place.field_col - 1, place.row, place.field_attr, 1, "%s", "");
}

// Edits text (room for 12 characters) in the field; true on Enter.
bool edit_field(const DialogPlace& place, char* text) {
    // The text cursor is shown just while the field is edited and is hidden again on both ways
    // out.
    pc::gotoxy(place.field_col, place.row);
    setcursor(shortcursor);
    const int r = EditStringcol(text, legal, kDocNameChars, place.field_attr);
    setcursor(nocursor);
    return r == 1;
}

// A name over the field, right-aligned in 112: across the blank cell when
// the dialog has one.
void show_name(const DialogPlace& place, const char* name) {
    // The 13 cells start one column left of the field and cover the blank cell together with the
    // 12 of the name.
    if (place.blank_cell)
        writef(place.field_col - 1, place.row, 112, 13, "%12s", name);
    else
        writef(place.field_col, place.row, 112, 12, "%11s", name);
}

}  // namespace

// Each round edits a copy of the name, completes its extension, stores it in name and asks accept.
// take ends the dialog, again repeats it, and pick lets the user choose from the directory and
// then offers that choice in the field. Esc in a plain field returns before the copy is stored, so
// name keeps what it had; a form field returns Editcell's key once accept takes the name.
int name_dialog(const NameDialog& dialog, char* name, const std::function<NameVerdict(const char* name)>& accept) {
    const DialogPlace& place = dialog.place;
    for (;;) {
        // Drawn in each round, because show_name has written over the field when the picker was
        // used.
        if (dialog.prompt) draw_dialog(place, dialog.prompt);
        char text[kDocName];
        copy_name(text, sizeof text, name);
        int key = kEnter;
        if (dialog.form_field) {
            pc::gotoxy(place.field_col, place.row);
            key = Editcell(text, "", kDocNameChars, place.field_attr);
        } else if (!edit_field(place, text)) {
            return kEsc;
        }
        int changed = 0;
        // An empty text gets no extension and reaches accept as an empty string.
        if (text[0]) {
            char nametip[13];
            dobtipnam(dialog.ext, text, &changed, nametip);
            copy_name(text, sizeof text, nametip);
        }
        copy_name(name, kDocName, text);
        if (dialog.form_field) {
            show_name(place, name);
            // A form field goes back to editing when the name was completed or is not acceptable,
            // so the user sees the final name before it is taken. An empty name passes.
            if (text[0] && (changed || !dos_docname_ok(text))) continue;
        }
        switch (accept(name)) {
        case NameVerdict::take: return key;
        case NameVerdict::again: break;
        case NameVerdict::pick:
            show_name(place, name);
            // Room for the picker: its box is at most 15 rows high and its key line is on row 17
            // at the lowest, above the dialog. The name is both input and output of the picker,
            // which copies it before writing.
            clear_rows(1, 20);
            fdirtip(name, dialog.ext, 112, 7, place.field_attr, name);
            break;
        }
    }
}

// Opening the file is the test itself: accept leaves the stream in f and takes the name if that
// worked, and otherwise sends the user to the picker. So the dialog ends with an open stream,
// which the caller must close, or with null after Esc.
FILE* read_dialog(const DialogPlace& place, const char* prompt, const char* tip, char* name) {
    FILE* f = nullptr;
    const int key = name_dialog({.place = place, .prompt = prompt, .ext = tip}, name, [&f](const char* typed) {
        if (dos_docname_ok(typed) && pc::access(typed, 0) == 0) f = pc::fopen(typed, "rt");
        return f ? NameVerdict::take : NameVerdict::pick;
    });
    if (key == kEsc) name[0] = 0;  // Esc leaves the name empty: nothing was read
    return f;
}

// A name has to pass four steps in turn: completion, the name check, the overwrite question and
// the opening. A failure at the last three returns to the field with the text kept. Null means Esc
// or no name; the caller closes a returned stream.
FILE* write_dialog(const DialogPlace& place, const char* prompt, const char* tip, char* name) {
    draw_dialog(place, prompt);
    // The dialog works on a copy: the document keeps its name until the new
    // file is open.
    char text[kDocNameChars + 1];
    copy_name(text, sizeof text, name);
    for (;;) {
        if (!edit_field(place, text)) return nullptr;
        int changed = 0;
        char nametip[13];
        dobtipnam(tip, text, &changed, nametip);
        if (nametip[0] == '.') return nullptr;  // no name: nothing is saved
        // The completed name is shown for confirmation: "coefs" becomes COEFS.CFP at the first
        // Enter, and the second Enter goes on to save.
        if (changed) {
            copy_name(text, sizeof text, nametip);
            continue;
        }
        if (!dos_docname_ok(nametip)) {
            soobzap(nametip);
            continue;
        }
        if (pc::access(nametip, 0) == 0) {
            const int len = int(std::strlen(nametip));
            int yes = 0;
            // Roughly centres the question, which takes 51 + len cells: a name of 12 characters
            // starts it at column 9 and ends it at 71.
            fundanet((30 - len) / 2, 25, 112, place.field_attr, len, nametip, &yes);
            clear_rows(place.clear_from, 25);
            if (!yes) continue;
        }
        FILE* f = pc::replace_fopen(nametip, "wt");
        if (!f) {
            soobzap(nametip);
            continue;
        }
        // From here on the stream is open, so the document may take the new name.
        copy_name(name, kDocName, nametip);
        return f;
    }
}

// Reports a failure itself, so a caller that gets null has no message to show.
FILE* open_for_write(const char* name) {
    FILE* f = dos_docname_ok(name) ? pc::replace_fopen(name, "wt") : nullptr;
    if (!f) soobzap(name);
    return f;
}

// Gives null without a message, both for a name that fails the check and for a file that does not
// open.
FILE* open_for_read(const char* name) { return dos_docname_ok(name) ? pc::fopen(name, "rt") : nullptr; }

namespace {

// One list shared by the gathering, the sorting and the picker, so two pickers cannot be open at
// once. An entry holds 12 characters and the final zero.
char g_names[kPickerSlots][13];

int gather_names(const char* pattern) {
    int n = 0;
    pc::ffblk ff;
    for (int r = pc::findfirst(pattern, &ff, 0); r == 0 && n < kPickerSlots; r = pc::findnext(&ff)) {
        // A longer name is left out, not cut, because a cut name would no longer lead to its file.
        if (std::strlen(ff.ff_name) > 12) continue;
        copy_name(g_names[n++], sizeof g_names[0], ff.ff_name);
    }
    return n;
}

void sort_names(int n) {
    // Swaps neighbours until a pass makes no swap. Equal names must not be swapped, or the passes
    // would never end. The search for the starting name relies on this order and on the same
    // comparison.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int m = 0; m + 1 < n; ++m)
            if (stricmp(g_names[m], g_names[m + 1]) > 0) {
                char t[13];
                std::memcpy(t, g_names[m], 13);
                std::memcpy(g_names[m], g_names[m + 1], 13);
                std::memcpy(g_names[m + 1], t, 13);
                swapped = true;
            }
    }
}

// The page of the picker: 12 rows of 5 names from top.
struct Picker {
    // Indices into g_names: top is the first name shown and a multiple of 5, last_top the largest
    // top allowed. clh colours the plain names and jcl the one under the cursor.
    int n = 0, top = 0, cursor = 0, last_top = 0;
    int clh = 7, jcl = 31;

    // The place depends on top: with top 10 the name 17 is 7 cells on, at column 34 of row 4.
    int col(int idx) const { return 8 + ((idx - top) % 5) * 13; }
    int row(int idx) const { return 3 + (idx - top) / 5; }
    // An index outside the list draws nothing, so callers may pass a cursor not yet clamped.
    void cell(int idx, int attr) const {
        if (idx >= 0 && idx < n) writef(col(idx), row(idx), attr, 12, "%s", g_names[idx]);
    }
    // One row of the page (0..11); past the end the cells are blanked.
    void page_row(int r) const {
        // Blanks are written just for lists longer than a page, where scrolling can leave old
        // names behind. A short list has a lower box, and blanking twelve rows would run over its
        // key line: 7 names give a box of 5 rows and keys on row 7.
        for (int c = 0; c < 5; ++c) {
            const int idx = top + r * 5 + c;
            if (idx < n)
                cell(idx, clh);
            else if (n > kPageNames)
                writef(8 + c * 13, 3 + r, clh, 12, "%s", "");
        }
    }
    void page() const {
        for (int r = 0; r < 12; ++r) page_row(r);
    }
    // The top that keeps the cursor on the page, a multiple of 5 within 0..last_top.
    void keep_cursor_visible() {
        // Below the page, the cursor's row becomes the last one: cursor 63 gives (12 - 11) * 5 =
        // 5, a page of 5 to 64. Above it, the cursor's row becomes the first. The two limits come
        // last, so they win.
        if (cursor < top) top = (cursor / 5) * 5;
        if (cursor >= top + kPageNames) top = (cursor / 5 - 11) * 5;
        if (top > last_top) top = last_top;
        if (top < 0) top = 0;
    }
};

void draw_yes_no(int col_yes, int col_no, int row, int answer, int on, int off) {
    writef(col_yes, row, answer == 1 ? on : off, 4, "%s", " ДА "_cp);
    writef(col_no, row, answer == 0 ? on : off, 5, "%s", " НЕТ "_cp);
}

// The delete question for the name under the cursor; true when it was deleted.
bool ask_delete(const char* victim, int* answer) {
    // The question takes row 2 of the picker's box, above the names on row 3, and is blanked again
    // when the file is kept.
    writef(8, 2, 79, 64, "Вы уверены, что Вам не нужен файл %s?  %c %c        "_cp, victim, 27, 26);
    pc::putchar('\a');
    if (instmous == 1) mouse_reset();
    int c = 0;
    do {
        const int key = GetKeyM();
        if (key == 0) continue;
        c = key & 0xFF;
        unzp(1, c, 0, 1, answer);
        draw_yes_no(60, 66, 2, *answer, 15, 79);
    } while (c != kEnter && c != kEsc);
    // Enter on yes is the one way to delete; Esc keeps the file whatever answer is marked. After
    // true the directory is read again, so the list shows what is really on the disk.
    if (c == kEnter && *answer == 1) {
        zwuk();
        pc::unlink(victim);
        return true;
    }
    writef(8, 2, 0, 64, "%s", "");
    return false;
}

}  // namespace

// Lists the files with extension tip and returns the one picked in namewz. An outer round reads,
// sorts and draws the list and sets the cursor, and the inner loop handles keys. A deletion starts
// a new outer round. namewz needs room for 13 characters.
void fdirtip(const char* named, const char* tip, int cl, int clh, int jcl, char* namewz) {
    char pattern[8] = "*.";
    std::strncat(pattern, tip, 3);
    char dir[80] = "";
    if (!pc::getcwd(dir, sizeof dir)) dir[0] = 0;
    dir[19] = 0;  // the header has room for 19 characters of the folder
    char wanted[13];
    // Copied before anything is written, because name_dialog passes the same buffer as named and
    // namewz.
    copy_name(wanted, sizeof wanted, named);
    int delete_answer = 1;
    for (;;) {
        Picker p;
        p.clh = clh;
        p.jcl = jcl;
        p.n = gather_names(pattern);
        // Rounded up to full rows of 5: 62 names make 13 rows, so last_top is 65 - 60 = 5 and the
        // box has its full 15 rows. Up to 60 names the box shrinks to fit and nothing scrolls.
        const int rows = (p.n + 4) / 5;
        const int height = p.n <= kPageNames ? rows + 3 : 15;
        p.last_top = p.n > kPageNames ? rows * 5 - kPageNames : 0;
        ramka(0, 6, 1, 68, height, 0, clh);
        int hcol = (43 - int(std::strlen(dir))) / 2;
        if (hcol < 1) hcol = 1;
        writef(hcol, 1, cl, 30, "%s", " Выборка из текущего каталога "_cp);
        char where[40];
        // The folder is cut to 19 characters and the pattern is a name and
        // extension, so the header fits; snprintf keeps it bounded anyway.
        std::snprintf(where, sizeof where, " %.19s\\%.12s ", dir, pattern);
        writef(hcol + 30, 1, jcl, int(std::strlen(where)), "%s", where);
        sort_names(p.n);
        const int key_row = height + 2;
        // With no names there is nothing to choose: the message stays on the key line and namewz
        // is not touched.
        if (p.n == 0) {
            const int ecol = (43 - int(std::strlen(tip))) / 2;
            writef(1, key_row, 0, kScreenCols, "%s", "");
            writef(ecol, key_row, cl, 21, "%s", " Имени с расширением "_cp);
            writef(ecol + 21, key_row, jcl, int(std::strlen(tip)) + 2, " %s ", tip);
            writef(ecol + 23 + int(std::strlen(tip)), key_row, cl, 16, "%s", " в каталоге нет "_cp);
            return;
        }
        p.cursor = 0;
        if (wanted[0]) {
            // The cursor starts on the first name not before the wanted one: B.DAT between A.DAT
            // and C.DAT lands on C.DAT. If all names come earlier, it stays on the last.
            p.cursor = p.n - 1;
            for (int m = 0; m < p.n; ++m)
                if (stricmp(g_names[m], wanted) >= 0) {
                    p.cursor = m;
                    break;
                }
        }
        // Deep in the list: the last page when fewer than a page of names
        // follow the cursor, else a page with the cursor on its sixth row.
        if (p.cursor > kPageNames)
            p.top = p.n - 1 - p.cursor < kPageNames ? ((p.n - kPageNames) / 5) * 5 : ((p.cursor - 25) / 5) * 5;
        // Also brings the top chosen above back within 0 and last_top.
        p.keep_cursor_visible();
        p.page();
        const int arrows[4] = {27, 26, 24, 25};
        for (int m = 0; m < 4; ++m) {
            writef(3 + 4 * m, key_row, jcl, 3, " %c ", arrows[m]);
            if (m < 3) writef(6 + 4 * m, key_row, cl, 1, ",");
        }
        writef(18, key_row, cl, 15, "%s", " -выбрать имя; "_cp);
        writef(33, key_row, jcl, 7, " Enter ");
        writef(40, key_row, cl, 10, "%s", " -ввести; "_cp);
        writef(50, key_row, jcl, 5, " Del ");
        writef(55, key_row, cl, 9, "%s", "-удалить;"_cp);
        writef(64, key_row, jcl, 5, " Esc ");
        writef(69, key_row, cl, 8, "%s", " -отказ."_cp);
        if (instmous == 1) mouse_reset();
        bool restart = false;
        int c = 0;
        for (;;) {
            // Marks the cursor at the start of each round, after any redrawing, so the key cases
            // need not mark the new cell.
            p.cell(p.cursor, jcl);
            const int key = GetKeyM();
            if (key == 0) continue;
            c = key & 0xFF;
            // The values before the key: old to unmark the cell left, old_top to notice that the
            // page moved.
            const int old = p.cursor, old_top = p.top;
            bool whole_page = false;
            switch (c) {
            case 77: case 80:  // Right, Down
                p.cursor += c == 77 ? 1 : 5;
                if (p.cursor > p.n - 1) p.cursor = p.n - 1;
                // The old cell is unmarked before top changes, because its place on the screen is
                // computed from top.
                p.cell(old, clh);
                if (p.cursor >= p.top + kPageNames) {
                    scroll(2, 1, 7, 3, 72, 14, clh);
                    p.top = p.top + 5 > p.last_top ? p.last_top : p.top + 5;
                    p.page_row(11);
                }
                break;
            case 75: case 72:  // Left, Up
                p.cursor -= c == 75 ? 1 : 5;
                p.cell(old, clh);
                // The cursor may have gone below 0 here, as with Up from name 3, which gives -2.
                // Then nothing scrolls and the clamp after the switch sets it to 0.
                if (p.cursor < p.top && p.cursor >= 0) {
                    scroll(3, 1, 7, 3, 72, 14, clh);
                    p.top = p.top - 5 < 0 ? 0 : p.top - 5;
                    p.page_row(0);
                }
                break;
            case 73:  // PgUp
                // Cursor and top move by the same 60, so the cursor keeps its place on the screen
                // unless either meets the start of the list.
                p.cursor = p.cursor - kPageNames < 0 ? 0 : p.cursor - kPageNames;
                p.top = p.top - kPageNames < 0 ? 0 : p.top - kPageNames;
                whole_page = true;
                break;
            case 81:  // PgDn
                p.cursor = p.cursor + kPageNames > p.n - 1 ? p.n - 1 : p.cursor + kPageNames;
                p.top = p.top + kPageNames > p.last_top ? p.last_top : p.top + kPageNames;
                whole_page = true;
                break;
            case 71:  // Home
                p.cursor = 0;
                p.top = 0;
                whole_page = true;
                break;
            case 79:  // End
                p.cursor = p.n - 1;
                p.top = p.last_top;
                whole_page = true;
                break;
            case 83:  // Del
                restart = ask_delete(g_names[p.cursor], &delete_answer);
                break;
            default: break;
            }
            // Space ends the choice too, but like Esc it returns the name the picker was called
            // with.
            if (restart || c == kEnter || c == kEsc || c == ' ') break;
            // The clamps come before the top is adjusted, which needs a cursor that is in the
            // list.
            if (p.cursor < 0) p.cursor = 0;
            if (p.cursor > p.n - 1) p.cursor = p.n - 1;
            p.keep_cursor_visible();
            if (whole_page || p.top != old_top) p.page();
        }
        if (restart) {
            clear_rows(1, height);
            delete_answer = 1;
            continue;
        }
        char chosen[13];
        // Just Enter takes the name under the cursor; otherwise the caller gets its own name back,
        // cut to 12 characters if longer.
        copy_name(chosen, sizeof chosen, c == kEnter ? g_names[p.cursor] : wanted);
        p.cell(p.cursor, clh);
        writef(1, key_row, 0, kScreenCols, "%s", "");
        copy_name(namewz, 13, chosen);
        return;
    }
}

// Three pieces side by side: 6 cells, the name with a space on each side, and 43 cells whose blank
// end receives the two answers. dstr must be the length of fname, as the columns are counted from
// it.
void fundanet(int pozx, int pozy, int cl, int jcl, int dstr, const char* fname, int* otch) {
    writef(pozx, pozy, cl, 6, "%s", " Файл "_cp);
    writef(pozx + 6, pozy, jcl, dstr + 2, " %s ", fname);
    writef(pozx + 8 + dstr, pozy, cl, 43, "%s", " уже существует! Перезаписать?             "_cp);
    if (instmous == 1) mouse_reset();
    int answer = 1, shown = -1, c = 0;
    do {
        const int key = GetKeyM();
        if (key == 0) continue;
        c = key & 0xFF;
        unzp(1, c, 0, 1, &answer);
        // The answers are redrawn when the choice changes, not at every key.
        if (answer != shown) {
            draw_yes_no(pozx + dstr + 40, pozx + dstr + 45, pozy, answer, jcl, cl);
            shown = answer;
        }
    } while (c != kEnter && c != kEsc);
    // Esc means no, even while yes is marked, so an existing file is not overwritten by leaving
    // the question.
    if (c == kEsc) answer = 0;
    *otch = answer;
    if (instmous == 1) mouse_reset();
}

void soobqen() {
    writef(10, 25, 79, 60, "%s", " РЕЖИМ РАБОТЫ СИСТЕМЫ ЗАПРЕЩАЕТ ПРОИЗВОЛЬНОЕ ЧТЕНИЕ ФАЙЛОВ! "_cp);
    pc::sleep(2);
    writef(10, 25, 0, 60, "%s", "");
}

// opened chooses the reason: a file that opened but could not be used is called damaged, one that
// did not open is called missing. The message stays on row 25; erasing it is left to the caller.
void unusable_message(const char* fname, bool opened) {
    writef(12, 25, 79, 56,
           opened ? " РАБОТА ПРЕРВАНА ИЗ-ЗА ПОВРЕЖДЕНИЯ ФАЙЛА: %s "_cp : " РАБОТА ПРЕРВАНА ИЗ-ЗА ОТСУТСТВИЯ ФАЙЛА: %s "_cp,
           fname);
}

void soobqen1(const char* fname, bool opened) {
    // The message is text output, so graphics mode is left before it is written, and the text
    // cursor is restored before the program exits with status 1.
    if (pc::gfx::active()) pc::closegraph();
    unusable_message(fname, opened);
    setcursor(oldcursor);
    pc::exit(1);
}

void soobzap(const char* fname) {
    writef(12, 25, 79, 56, " НЕВОЗМОЖНО ЗАПИСАТЬ ФАЙЛ: %s "_cp, fname);
    // The message stands for two seconds and is then blanked over the same 56 cells.
    pc::sleep(2);
    writef(12, 25, 0, 56, "%s", "");
}

void unusable_document(const char* name, bool replay, bool opened) {
    // In a replay an unusable document ends the program; elsewhere the message stands for two
    // seconds and the caller goes on.
    if (replay) soobqen1(name, opened);
    unusable_message(name, opened);
    pc::sleep(2);
    writef(12, 25, 0, 56, "%s", "");
}

// With at_once and a name the file is written without a question, even over an existing one; an
// empty name still brings up the dialog. body runs just with an open stream and must not close it,
// since close_written does. False means that nothing was opened or that writing failed.
bool write_document(char* name, bool at_once, const DialogPlace& place, const char* prompt, const char* ext,
                    const std::function<void(FILE*)>& body) {
    FILE* f = at_once && name[0] ? open_for_write(name) : write_dialog(place, prompt, ext, name);
    if (!f) return false;
    body(f);
    return close_written(f, name);
}

bool close_written(FILE* stream, const char* name) {
    // The error flag has to be read before fclose, after which the stream no longer exists. fclose
    // writes out what is still buffered, so a full disk may show up only there. The stream is
    // closed in either case.
    bool written = std::ferror(stream) == 0;
    if (std::fclose(stream) != 0) written = false;
    if (!written) soobzap(name);
    return written;
}

void clear_rows(int first, int last) {
    // Both ends are included; nothing happens when first is greater than last.
    for (int r = first; r <= last; ++r) writef(1, r, 0, kScreenCols, "%s", "");
}

}  // namespace chartbook
