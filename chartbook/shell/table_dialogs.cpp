// table_dialogs.cpp - the data table files of a frame loaded, the tables
// written through their dialogs, and the box of the loaded tables.
#include "chartbook/shell/table_dialogs.h"

#include <algorithm>
#include <cstring>

#include "chartbook/document/doc_fields.h"
#include "chartbook/document/doc_names.h"
#include "chartbook/document/model.h"
#include "chartbook/document/table_files.h"
#include "chartbook/shell/file_dialogs.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// The entries " N-name" of the columns of table t, names cut to limit
// characters, from column 2 of row; an entry that would reach column 78
// starts again at column 2 of the next row. Drawn when draw is set. False
// when the entries need a third row.
bool column_entries(int t, int limit, int row, bool draw) {
    int col = 2, names_row = row;
    for (int c = 0; c < clamp_to(NC[t], 0, kCols); ++c) {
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

bool htfailamavt(bool replay) {
    static TableBody loaded[kTables];
    const int tables = clamp_to(kf, 1, kTables);
    for (int t = 0; t < tables; ++t) {
        FILE* f = open_for_read(fname[t]);
        const bool opened = f != nullptr;
        const bool sound = opened && parse_table(f, &loaded[t]);
        if (opened) std::fclose(f);
        if (!sound) {
            unusable_document(fname[t], replay, opened);
            return false;
        }
    }
    for (int t = 0; t < tables; ++t) apply_table(t, loaded[t]);
    return true;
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
    if (NSn[t] < 0 || NSk[t] > clamp_to(NS[t], 0, kRows) || NSn[t] >= NSk[t]) {
        soobzap(fname[t]);  // no rows to write
    } else {
        // The transformed table is a new document: the model keeps its own name.
        char name[kDocName];
        std::snprintf(name, sizeof name, "%s", fname[t]);
        written = write_document(name, otmf == 0, kWriteModTable,
                                 " ВВЕДИТЕ ИМЯ ДЛЯ СОЗДАВАЕМОГО МОДИФИЦИРОВАННОГО ФАЙЛА: "_cp, kExtTable,
                                 [t](FILE* f) { write_transformed_table(f, t); });
    }
    clear_rows(21, 25);
    return written;
}

void infsys() {
    const int tables = clamp_to(kf, 1, kTables);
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
