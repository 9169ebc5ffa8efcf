// menu_kit.h - the shapes that the small menus of the plotting task share.
//
// Most menus of the plotting task are one of two shapes of the menu idiom: a
// boxed vertical list whose items set a global directly, or a top bar of
// three or four items moved with Left and Right. A menu describes its places
// and texts in one record and runs it here; the record is written with
// designated initializers, so every number says which column, row, width or
// attribute it is. What each menu sets and what happens on Esc stays with the
// menu.
#pragma once

namespace chartbook {

// A box drawn by ramka: upper left cell (col, row), w x h cells; fill 0
// leaves the inside, 1 blanks it.
struct MenuBox {
    int type, col, row, w, h, fill, attr;
};

// A text written at (col, row), cut and padded to w cells. A key line holds
// two %c for the arrows 24, 25; a key line without text is not written.
struct MenuText {
    const char* text;
    int col, row, w;
};

// The items of a vertical list: values first..first+count-1, the item for
// value v on row row + (v - first), each written with format in w cells.
struct MenuItems {
    const char* const* texts;
    int count, first;
    int col, row, w;
    int high;  // attribute of the current item (the others 112)
    const char* format = "%s";
};

// A boxed vertical list; the title is written in the box's attribute, the key
// line in 112.
struct ListMenu {
    MenuBox box;
    MenuText title;
    MenuItems items;
    MenuText keys = {};
};

// Draws the menu and runs the cursor over *value (brought into range first)
// until Enter or Esc; returns 13 or 27. Nothing is blanked.
int list_menu(const ListMenu& m, int* value);

// A top bar: the box on row 1, 3 rows high and blanked inside; item n as
// " %d-" at number_col + step * n (3 cells, 112) and its name in name_w cells
// after it (high for the current one, else 112); the key line
// " Выбор: <%c><%c> или цифрами ; Ввод: <Enter> " on row 4 at col in w cells.
struct TopBar {
    struct Box {
        int type, col, w, attr;
    } box;
    struct Items {
        const char* const* names;
        int count;
        int number_col, step, name_w;
        int high;
        const char* format = "%s";
    } items;
    struct Keys {
        int col, w;
    } keys;
};

// Runs the bar over *value; Esc sets it to 0; row 4 is blanked on leaving.
void top_bar(const TopBar& bar, int* value);

// "Attribute n, clear the screen".
void clear_screen(int attr);
// Blanks rows first..last from column col, width cells each, in attribute 0.
void blank_cells(int col, int first, int last, int width);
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
