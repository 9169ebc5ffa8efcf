// table_files.h - data table files (DAT).
//
// A table file holds "rows columns", then the column names (one word each),
// then the values row by row. The model keeps a table column by column
// (A[t][c][r]). Every table file is read whole and checked before it goes
// into the model: counts outside 1..120 rows and 1..12 columns, names longer
// than 24 characters, values that are not decimal numbers (NaN and infinity
// included) and a file that ends early make it damaged.
#pragma once
#include <cstdio>

#include "chartbook/document/model.h"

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

// A table as read from a file, before it goes into the model.
struct TableBody {
    int rows, cols;
    char names[kCols][kColName];
    float values[kCols][kRows];
};
bool parse_table(FILE* stream, TableBody* body);
// Table t takes the body: NS, NC, the names and the values; the cells and
// names beyond the new size are cleared.
void apply_table(int t, const TableBody& body);
// The contents of table t as the table editor's writer puts them, with its
// columns named first.
void write_table(FILE* stream, int t);
// Both: reads a table file's contents into table t; false (table t as it
// was) when it is damaged.
bool read_table(FILE* stream, int t);

}  // namespace chartbook
