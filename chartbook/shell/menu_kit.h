// menu_kit.h - the shapes that the small menus of the plotting task share.
//
// Most menus of the plotting task are one of two shapes of the menu idiom: a
// boxed vertical list whose items set a global directly, or a top bar of
// three or four items moved with Left and Right. A menu describes its places
// and texts in one record and runs it here; what each menu sets and what
// happens on Esc stays with the menu.
#pragma once

namespace chartbook {

// A boxed vertical list over first..first+count-1; the item for value v sits
// on row item_row + (v - first).
struct ListMenu {
    int box_type, box_col, box_row, box_w, box_h, box_fill, box_attr;
    const char* title;
    int title_col, title_row, title_w;  // the title is written in box_attr
    const char* const* items;
    int count, first;
    int item_col, item_row, item_w;
    int high;                    // attribute of the current item (others 112)
    const char* keys = nullptr;  // key line with two %c for the arrows 24, 25; nullptr: none
    int keys_col = 0, keys_row = 0, keys_w = 0;
    const char* item_format = "%s";
};

// Draws the menu and runs the cursor over *value (brought into range first)
// until Enter or Esc; returns 13 or 27. Nothing is blanked.
int list_menu(const ListMenu& m, int* value);

// A top bar: item n as " %d-" at number_col + step * n (3 cells, 112) and its
// name in name_w cells after it (high for the current one, else 112); the
// key line " Выбор: <%c><%c> или цифрами ; Ввод: <Enter> " on row 4.
struct TopBar {
    int box_type, box_col, box_w, box_attr;  // the box: row 1, 3 rows high, filled
    const char* const* names;
    int count;
    int number_col, step, name_w;
    const char* name_format;
    int high;
    int keys_col, keys_w;
};

// Runs the bar over *value; Esc sets it to 0; row 4 is blanked on leaving.
void top_bar(const TopBar& bar, int* value);

// "Attribute n, clear the screen".
void clear_screen(int attr);
// Blanks rows first..last from column col, width cells each, in attribute 0.
void blank_cells(int col, int first, int last, int width);
// Brings v into lo..hi (a value read from a file may lie outside).
int clamp_to(int v, int lo, int hi);
// A number field of the text-mode line editor: the field holds value in
// decimal, a blank cell in attr before it at (col - 1, row), the short
// cursor while editing. Returns the typed number ((int) of atof), 0 for an
// empty field or Esc.
int edit_number(int col, int row, int value, const char* allowed, int maxlength, int attr);
// Waits for a key that is not 0 (the mouse counts) and returns it.
int wait_key();

}  // namespace chartbook

namespace chartbook {

// Where a list of the column names of a table puts column c: the running
// width starts at start and grows by the name's length and its number field
// (3 cells for columns 1..9, 4 from 10 on); from the first column that
// brings it to 79 or more the items go on the second line, which starts
// again at start.
struct ColumnSpot {
    int line;  // 0 first, 1 second
    int col;
};
void column_spots(const int* lengths, int count, int start, ColumnSpot* out);
// Draws the column list of table t from column start on rows row and row + 1:
// each item " %d- " in its number field (112), then the name in its own
// length, in high for the column current (1-based; 0 for none), else 112.
void column_list(int t, int start, int row, int current, int high);

}  // namespace chartbook
