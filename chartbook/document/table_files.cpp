// table_files.cpp - the body of a data table file, read and written.
#include "chartbook/document/table_files.h"

#include <cstring>

#include "chartbook/document/doc_fields.h"

namespace chartbook {

namespace {

// Every column of table t gets a name that is written and read back as one
// word: an unnamed column becomes "not_N" (N from 1), blanks become '_'.
void name_columns(int t) {
    for (int c = 0; c < clamp_to(NC[t], 0, kCols); ++c) {
        char* name = str[t][c];
        if (!name[0]) std::snprintf(name, kColName, "not_%d", c + 1);
        // The cast keeps bytes above 127 from comparing as negative where char is signed, which
        // would turn letters into '_'.
        for (char* p = name; *p; ++p)
            if (static_cast<unsigned char>(*p) <= ' ') *p = '_';
    }
}

void write_names(FILE* stream, int t, const char* format) {
    for (int c = 0; c < clamp_to(NC[t], 0, kCols); ++c) std::fprintf(stream, format, str[t][c]);
    std::fprintf(stream, "\n");
}

}  // namespace

// The counts are checked before the loops because they bound the writes into names and values. A
// body that failed may be partly filled and must not be applied.
bool parse_table(FILE* stream, TableBody* body) {
    if (!read_int(stream, &body->rows) || !read_int(stream, &body->cols)) return false;
    if (body->rows < 1 || body->rows > kRows || body->cols < 1 || body->cols > kCols) return false;
    for (int c = 0; c < body->cols; ++c)
        if (!read_word(stream, body->names[c], kColNameChars)) return false;
    for (int r = 0; r < body->rows; ++r)
        for (int c = 0; c < body->cols; ++c)
            if (!read_real(stream, &body->values[c][r])) return false;
    return true;
}

void apply_table(int t, const TableBody& body) {
    NS[t] = body.rows;
    NC[t] = body.cols;
    for (int c = 0; c < kCols; ++c) {
        std::memset(str[t][c], 0, kColName);
        // strlen leaves out the terminator; the cleared bytes from the memset supply it.
        if (c < body.cols) std::memcpy(str[t][c], body.names[c], std::strlen(body.names[c]));
        // The bounds are tested before the body is read, so cells the file did not give are never
        // looked at.
        for (int r = 0; r < kRows; ++r) A[t][c][r] = c < body.cols && r < body.rows ? body.values[c][r] : 0.0f;
    }
}

bool read_table(FILE* stream, int t) {
    return t >= 0 && t < kTables &&
           read_whole<TableBody>(stream, parse_table, [t](const TableBody& body) { apply_table(t, body); });
}

void write_table(FILE* stream, int t) {
    if (t < 0 || t >= kTables) return;
    name_columns(t);
    const int rows = clamp_to(NS[t], 0, kRows), cols = clamp_to(NC[t], 0, kCols);
    std::fprintf(stream, "%d %d\n", rows, cols);
    // The leading blank keeps words apart even when a name fills or exceeds the eight-character
    // field.
    write_names(stream, t, " %-8s");
    for (int r = 0; r < rows; ++r) {
        // %g keeps six significant digits: 1234567 is written as 1.23457e+06.
        for (int c = 0; c < cols; ++c) std::fprintf(stream, " %-8g", double(A[t][c][r]));
        std::fprintf(stream, "\n");
    }
}

void write_transformed_table(FILE* stream, int t) {
    if (t < 0 || t >= kTables) return;
    name_columns(t);
    const int cols = clamp_to(NC[t], 0, kCols);
    // NSk is exclusive: NSn 1 and NSk 4 give a count of 3 and rows 1 to 3.
    std::fprintf(stream, "%d %d\n", NSk[t] - NSn[t], cols);
    write_names(stream, t, " %s");
    for (int r = NSn[t]; r < NSk[t]; ++r) {
        // With k 2 and AS 1, a cell of 20 is written as 41; the table itself keeps 20.
        for (int c = 0; c < cols; ++c)
            std::fprintf(stream, " %-6g", double(k[t][c]) * double(A[t][c][r]) + double(AS[t][c]));
        std::fprintf(stream, "\n");
    }
}

}  // namespace chartbook
