// table_loading.h - interactive loading of the data tables (work mode 0).
//
// The user says how many tables to use (1 to 3) and, for each, whether to
// type it in the table editor, to read it from a DAT file and check it in
// the editor, or to read it without showing it. Esc goes back one step:
// from a table's method menu to the count menu, from the editor or the name
// dialog to that table's method menu, and from the count menu out.
#pragma once

namespace chartbook {

// Loads 1..3 tables by hand or from files; *otvf = 1 when the user left the
// count menu with Esc (no table loaded anew), else 0.
void htfailam(int* otvf);
// The count menu over kf 1..3; *otv = 1 on Esc, else 0.
void menkf(int* otv);
// The input-method menu of table a over ntipv 0..2; *otv = 1 on Esc (left as
// it was on Enter).
void mtipvvod(int a, int* otv);
// Empties table a: its file name, column names and values (NS and NC stay).
void ohtabl(int a);

}  // namespace chartbook
