// table_dialogs.h - the data table files of a frame loaded, the tables
// written through their dialogs, and the box of the loaded tables.
#pragma once

namespace chartbook {

// Loads the kf tables named by fname, all or none. A table that is missing,
// refused as a name or damaged ends the program with its message when
// replay is set (the replay modes); otherwise the message stands for two
// seconds and the function returns false with the tables as they were.
bool htfailamavt(bool replay = true);
// Writes table a (0-based); nvvod 1 = the table came from a file and is
// rewritten under its name at once, else the write dialog asks for a name.
// Empty column names are written (and kept) as "not_N". True when written.
bool zapredf(int a, int nvvod);
// Writes the plotting rows of table nfile - 1, transformed by k and AS, as a
// table: under its own name when otmf is 0, else under a name asked for.
// An empty row range writes nothing. True when written.
bool zapmodf();
// The box listing the loaded tables at the top of the text screen.
void infsys();

}  // namespace chartbook
