// table_files.h - data table files (DAT).
//
// A table file holds "rows columns", then the column names (one word each),
// then the values row by row. The model keeps a table column by column
// (A[t][c][r]). Every table file is read whole and checked before it goes
// into the model: counts outside 1..120 rows and 1..12 columns, names longer
// than 24 characters, values that are not decimal numbers (NaN and infinity
// included) and a file that ends early make it damaged. The loading of a
// frame's tables and the writers with their dialogs are those of
// shell/table_dialogs.h.
#pragma once
#include <cstdio>

#include "chartbook/document/model.h"

namespace chartbook {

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
// The plotting rows NSn..NSk of table t, transformed by k and AS, as a table
// of their own, its columns named first.
void write_transformed_table(FILE* stream, int t);

}  // namespace chartbook
