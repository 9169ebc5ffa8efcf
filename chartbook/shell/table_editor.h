// table_editor.h - the table editor: one data table as a spreadsheet on the
// text screen.
//
// The editor moves between four kinds of field: the file name (a table read
// from a file), the row count, the column count and the sheet (the column
// names on row 4 and the value cells of rows 6..23). Every field is edited
// with the cell editor: typing starts a fresh text, Enter edits the text
// there, navigation and function keys end the edit and act. F2 saves the
// table as a DAT file, F10 ends the editing, Esc goes back.
#pragma once
#include <cstdint>

namespace chartbook {

// Edits table nmat (0-based): nvvod 0 a new table typed by hand (the cursor
// starts in the row count), 1 a table read from a file (the sheet is drawn at
// once, the cursor on the first column name). *wyx = 0 after F10, 1 after Esc.
void vvodmatr(int nmat, int nvvod, int* wyx);
// The key line of the editor on row 25 in attribute clo.
void sprawka(int clo);
// The command list box.
void help();
// Saves columns startx..endx-1 of rows starty..endy-1 into buf (5200 bytes),
// shows the command list until a key comes and restores the area.
void funf1(int startx, int endx, int starty, int endy, uint16_t* buf);
// Clear rows 24 and 25, and rows 1 and 2.
void oh();
void oh1();

// --- the rules of the sheet -----------------------------------------------------------
// The first screen column of the sheet for a table of nc columns: 5 when more
// than 6 columns, else centred.
int sheet_left(int nc);
// A count typed in a count field, clamped: rows 2..120, columns 2..12.
int typed_rows(const char* text);
int typed_cols(const char* text);
// The value a value cell stores after its edit: shown is the cell's value
// as text with 6 significant digits, edited what the cell editor left (cut to
// its 8 characters). An edit that left the cut text as it was keeps the
// whole shown value; a number beyond the range of a 4-byte real ("1e99")
// is refused and the cell keeps old.
float cell_value(const char* shown, const char* edited, float old);

}  // namespace chartbook
