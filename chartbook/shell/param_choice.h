// param_choice.h - manual parameter choice and scheme review.
//
// The user builds the parameter-choice scheme by hand: the number of frames,
// the dependencies of each frame, and for every dependency its table, its X
// and Y columns and its drawing method. Esc climbs back one question at a
// time: method to Y column, Y to X, X to the table (or, with one table, to
// the frame's dependency count), table to the count, count to the number of
// frames, and from there out.
#pragma once

namespace chartbook {

// The whole manual choice; *otvp = 1 when the user left the first question with Esc.
void vybpar(int* otvp);
// The drawing-method menu over tz 0..9; *ottz = 1 on Esc.
void mtipz(int* ottz);
// Shows the scheme of all hp frames.
void pehvpar();
// The scheme review menu: sets otv7 0..3 (Esc gives 0).
void menotv();
// The default arrangement vraz for hp frames.
void zvraz();

// One line of a scheme listing on row: " НОМЕР ЗАВИСИМ. n СПОСОБ", the method,
// the table and the X and Y columns with their names (also the frame picker's).
void paint_dependency(int a, int i, int row);
// The X and Y parts of a listing line from column 46: " X: n- " and the X
// name, then " Y: n- " and the Y name; labels in attr, names in name_attr.
void paint_columns(int a, int i, int row, int attr, int name_attr);

}  // namespace chartbook
