// table_files.cpp - reading and writing data table files, and the box of
// the loaded tables.
#include "chartbook/document/table_files.h"

#include <algorithm>
#include <cstring>

#include "chartbook/document/doc_fields.h"
#include "chartbook/shell/file_dialogs.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/dos.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

int bounded(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Every column of table t gets a name that is written and read back as one
// word: an unnamed column becomes "not_N" (N from 1), blanks become '_'.
void name_columns(int t) {
    for (int c = 0; c < bounded(NC[t], 0, kCols); ++c) {
        char* name = str[t][c];
        if (!name[0]) std::snprintf(name, kColName, "not_%d", c + 1);
        for (char* p = name; *p; ++p)
            if (static_cast<unsigned char>(*p) <= ' ') *p = '_';
    }
}

void write_names(FILE* stream, int t, const char* format) {
    for (int c = 0; c < bounded(NC[t], 0, kCols); ++c) std::fprintf(stream, format, str[t][c]);
    std::fprintf(stream, "\n");
}

// The entries " N-name" of the columns of table t, names cut to limit
// characters, from column 2 of row; an entry that would reach column 78
// starts again at column 2 of the next row. Drawn when draw is set. False
// when the entries need a third row.
bool column_entries(int t, int limit, int row, bool draw) {
    int col = 2, names_row = row;
    for (int c = 0; c < bounded(NC[t], 0, kCols); ++c) {
        const int len = std::min(int(strnlen(str[t][c], kColName - 1)), limit);
        const int width = len + (c + 1 >= 10 ? 4 : 3);
        if (col + width >= 78) {
            if (names_row != row) return false;
            names_row = row + 1;
            col = 2;
        }
        if (draw) writef(col, names_row, 2, width, " %d-%.*s", c + 1, len, str[t][c]);
        col += width;
    }
    return true;
}

}  // namespace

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
        if (c < body.cols) std::memcpy(str[t][c], body.names[c], std::strlen(body.names[c]));
        for (int r = 0; r < kRows; ++r) A[t][c][r] = c < body.cols && r < body.rows ? body.values[c][r] : 0.0f;
    }
}

bool read_table(FILE* stream, int t) {
    return t >= 0 && t < kTables &&
           read_whole<TableBody>(stream, parse_table, [t](const TableBody& body) { apply_table(t, body); });
}

bool htfailamavt(bool replay) {
    static TableBody loaded[kTables];
    const int tables = bounded(kf, 1, kTables);
    for (int t = 0; t < tables; ++t) {
        FILE* f = dos_docname_ok(fname[t]) ? pc::fopen(fname[t], "rt") : nullptr;
        const bool sound = f && parse_table(f, &loaded[t]);
        if (f) std::fclose(f);
        if (!sound) {
            unusable_document(fname[t], replay);
            return false;
        }
    }
    for (int t = 0; t < tables; ++t) apply_table(t, loaded[t]);
    return true;
}

void write_table(FILE* stream, int t) {
    if (t < 0 || t >= kTables) return;
    name_columns(t);
    const int rows = bounded(NS[t], 0, kRows), cols = bounded(NC[t], 0, kCols);
    std::fprintf(stream, "%d %d\n", rows, cols);
    write_names(stream, t, " %-8s");
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) std::fprintf(stream, " %-8g", double(A[t][c][r]));
        std::fprintf(stream, "\n");
    }
}

bool zapredf(int a, int nvvod) {
    if (a < 0 || a >= kTables) return false;
    const bool at_once = fname[a][0] && nvvod != 0;
    if (at_once) {
        clear_rows(24, 25);
        writef(15, 25, 111, 51, " ИДЕТ ЗАПИСЬ/ПЕРЕЗАПИСЬ ФАЙЛА ДАННЫХ: %s"_cp, fname[a]);
    }
    char name[kDocName];
    std::snprintf(name, sizeof name, "%s", fname[a]);
    return write_document(name, at_once, kWriteTable, " ВВЕДИТЕ ИМЯ ДЛЯ СОЗДАВАЕМОГО ФАЙЛА ДАННЫХ : "_cp, kExtTable,
                          [&](FILE* f) {
                              std::memcpy(fname[a], name, kDocName);
                              write_table(f, a);
                          });
}

bool zapmodf() {
    const int t = nfile - 1;
    if (t < 0 || t >= kTables) return false;
    bool written = false;
    if (NSn[t] < 0 || NSk[t] > bounded(NS[t], 0, kRows) || NSn[t] >= NSk[t]) {
        soobzap(fname[t]);  // no rows to write
    } else {
        // The transformed table is a new document: the model keeps its own name.
        char name[kDocName];
        std::snprintf(name, sizeof name, "%s", fname[t]);
        written = write_document(name, otmf == 0, kWriteModTable,
                                 " ВВЕДИТЕ ИМЯ ДЛЯ СОЗДАВАЕМОГО МОДИФИЦИРОВАННОГО ФАЙЛА: "_cp, kExtTable, [&](FILE* f) {
                                     name_columns(t);
                                     const int cols = bounded(NC[t], 0, kCols);
                                     std::fprintf(f, "%d %d\n", NSk[t] - NSn[t], cols);
                                     write_names(f, t, " %s");
                                     for (int r = NSn[t]; r < NSk[t]; ++r) {
                                         for (int c = 0; c < cols; ++c)
                                             std::fprintf(f, " %-6g",
                                                          double(k[t][c]) * double(A[t][c][r]) + double(AS[t][c]));
                                         std::fprintf(f, "\n");
                                     }
                                 });
    }
    clear_rows(21, 25);
    return written;
}

void infsys() {
    const int tables = bounded(kf, 1, kTables);
    ramka(0, 1, 1, 80, 4 * tables + 2, 0, 2);
    writef(23, 1, 2, 35, "%s", " В систему загружены таблицы данных "_cp);
    for (int t = 0; t < tables; ++t) {
        const int row = 4 * t + 3;
        writef(3, row, 2, 16, " ТАБЛИЦА %d ИМЯ: "_cp, t + 1);
        writef(19, row, 47, 14, " %s ", fname[t]);
        writef(33, row, 2, 11, "%s", " СОСТОИТ ИЗ"_cp);
        writef(45, row, 47, 4, " %d ", NS[t]);
        writef(49, row, 2, 9, "%s", " СТРОК И "_cp);
        writef(58, row, 47, 4, " %d ", NC[t]);
        writef(62, row, 2, 12, "%s", " СТОЛБЦОВ: "_cp);
        // The column names on the two rows below; names too long for them
        // are cut to the longest length that lets every column show.
        int limit = kColNameChars;
        while (limit > 1 && !column_entries(t, limit, row + 1, false)) --limit;
        column_entries(t, limit, row + 1, true);
    }
    setcolort(7);
    setcursor(nocursor);
}

}  // namespace chartbook
