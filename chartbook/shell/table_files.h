// table_files.h - data table files (DAT).
#pragma once

namespace chartbook {

// Loads the kf tables named by fname (replay: a missing table ends the
// program with its message).
void htfailamavt();
// Writes table a (0-based); nvvod 1 = the table came from a file.
void zapredf(int a, int nvvod);
// Writes the transformed rows of table nfile - 1 as a table.
void zapmodf();
// The box listing the loaded tables at the top of the text screen.
void infsys();

}  // namespace chartbook
