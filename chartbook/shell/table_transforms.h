// table_transforms.h - the table modification menu and its transforms.
//
// Every column of a loaded table carries a factor and an addend (plotted
// value = k x value + AS), a table has a row range used for plotting and
// can be sorted by one column; the menu also edits a table, writes the
// transformed table as a new one and sets two reading modes of the task.
#pragma once

namespace chartbook {

// The modification menu: sets vyiz (Esc gives 0).
void mvizm();
// Carries out vyiz 1..8.
void ispvizm();
// Chooses the table into nfile; *otvf = 1 on Esc, else 0.
void vybfile(int* otvf);
// Chooses the table into nfile and the column into nnp; *otvf = 1 on Esc.
void vybfp(int* otvf);
// Small menus: uhast 0..1, prn 0..1, ros 0..2 (Esc 0); otmf 0..2 (Esc 2).
void otvuh();
void menxy0();
void minmax();
void menotmf();

// --- the rules of the transforms ------------------------------------------------------
// The addend after the shift field: an empty field (or an untouched one)
// keeps old.
float shifted_addend(float old, const char* shown, const char* field);
// The factor after the scale field: empty or untouched keeps old, 0 becomes 1.
float scaled_factor(float old, const char* shown, const char* field);
// True when v is a finite number within the range of a 4-byte real.
bool fits_float(double v);
// True when the plotted values factor x value + addend of the rows of
// column c of table t all fit a 4-byte real. A factor or an addend that
// would make one overflow is refused like a number out of range.
bool column_fits(int t, int c, double factor, double addend);
// The row range typed for a table of rows rows: the first row (1-based) and
// the last row used; a value out of range leaves that end as it was, and a
// range that would hold no row leaves both as they were.
void typed_range(int rows, int first, int last, int* nsn, int* nsk);

}  // namespace chartbook
