#include "chartbook/shell/table_dialogs.h"

#include <gtest/gtest.h>

#include "chartbook/shell/test_support.h"

namespace chartbook {
namespace {

using namespace testing;
using namespace pc::literals;

class TableFiles : public DocScreenTest {
protected:
    // Table t with the given columns (values column by column) and names.
    void table(int t, std::initializer_list<std::initializer_list<float>> columns,
               std::initializer_list<const char*> names) {
        std::memset(str[t], 0, sizeof str[t]);
        int c = 0;
        for (const auto& column : columns) {
            int r = 0;
            for (float v : column) A[t][c][r++] = v;
            NS[t] = r;
            ++c;
        }
        NC[t] = c;
        c = 0;
        for (const char* n : names) set_text(str[t][c++], kColName, n);
        NSn[t] = 0;
        NSk[t] = NS[t];
        for (int col = 0; col < kCols; ++col) k[t][col] = 1.0f, AS[t][col] = 0.0f;
    }
    // Everything the model holds of the tables.
    static std::string tables() {
        std::string s(reinterpret_cast<const char*>(A), sizeof A);
        s.append(reinterpret_cast<const char*>(NS), sizeof NS);
        s.append(reinterpret_cast<const char*>(NC), sizeof NC);
        s.append(reinterpret_cast<const char*>(str), sizeof str);
        return s;
    }
};

TEST_F(TableFiles, EditorTableIsWrittenPaddedAndNamesItsColumns) {
    table(0, {{1, 2, 3}, {5, 6, 1234567}}, {"X", ""});
    set_text(fname[0], kDocName, "T1.DAT");
    ASSERT_TRUE(zapredf(0, 1));  // a loaded table: rewritten at once
    EXPECT_EQ(get_file("T1.DAT"),
              crlf("3 2\n X        not_2   \n 1        5       \n 2        6       \n 3        1.23457e+06\n"));
    EXPECT_STREQ(str[0][1], "not_2");
    EXPECT_EQ(text(15, 25, 44), " ИДЕТ ЗАПИСЬ/ПЕРЕЗАПИСЬ ФАЙЛА ДАННЫХ: T1.DAT");
    // Read back, the values are those of 6 digits, and writing again gives the same bytes.
    ASSERT_TRUE(htfailamavt(false));
    EXPECT_EQ(A[0][1][2], 1234570.0f);
    const std::string once = get_file("T1.DAT");
    ASSERT_TRUE(zapredf(0, 1));
    EXPECT_EQ(get_file("T1.DAT"), once);
}

TEST_F(TableFiles, NewTableAsksForItsName) {
    table(1, {{1, 2}, {3, 4}}, {"A", "B C"});  // a blank in a name would split it in the file
    type("new");
    keys({kKeyEnter, kKeyEnter});
    ASSERT_TRUE(zapredf(1, 0));
    EXPECT_STREQ(fname[1], "NEW.DAT");
    EXPECT_EQ(get_file("NEW.DAT"), crlf("2 2\n A        B_C     \n 1        3       \n 2        4       \n"));
    // Esc writes nothing and leaves the name.
    keys({kKeyEsc});
    EXPECT_FALSE(zapredf(1, 0));
    EXPECT_STREQ(fname[1], "NEW.DAT");
}

TEST_F(TableFiles, TransformedRowsUnderANewName) {
    table(0, {{1, 2, 3}, {10, 20, 30}}, {"X", "Y"});
    set_text(fname[0], kDocName, "T1.DAT");
    put_file("T1.DAT", "original");
    nfile = 1;
    k[0][0] = 2.0f;
    AS[0][0] = 1.0f;
    NSn[0] = 1;
    NSk[0] = 3;
    otmf = 1;
    // The field starts with the table's own name: clear it, type the new one
    // and confirm the corrected name.
    for (int n = 0; n < 6; ++n) keys({kKeyBackspace});
    type("m");
    keys({kKeyEnter, kKeyEnter});
    ASSERT_TRUE(zapmodf());
    EXPECT_EQ(get_file("M.DAT"), crlf("2 2\n X Y\n 5      20    \n 7      30    \n"));
    // The model's table is still the one of its own file.
    EXPECT_STREQ(fname[0], "T1.DAT");
    EXPECT_EQ(get_file("T1.DAT"), "original");
}

TEST_F(TableFiles, TransformedRowsOfTheWorkedExample) {
    table(0, {{1, 2, 3}, {10, 20, 30}}, {"X", "Y"});
    set_text(fname[0], kDocName, "T1.DAT");
    nfile = 1;
    k[0][0] = 2.0f;
    AS[0][0] = 1.0f;
    NSn[0] = 1;
    NSk[0] = 3;
    otmf = 0;  // the same name, at once
    ASSERT_TRUE(zapmodf());
    EXPECT_EQ(get_file("T1.DAT"), crlf("2 2\n X Y\n 5      20    \n 7      30    \n"));
    // An empty row range writes nothing.
    NSn[0] = 2;
    NSk[0] = 2;
    put_file("T1.DAT", "kept");
    EXPECT_FALSE(zapmodf());
    EXPECT_EQ(get_file("T1.DAT"), "kept");
}

TEST_F(TableFiles, HandWrittenTablesRead) {
    for (const std::string& file : {std::string("2 3\nA B C\n1 2 3\n4 5 6\n"), crlf("2 3\nA B C\n1 2 3\n4 5 6\n"),
                                    std::string("2 3 A\tB C 1 2\n3\n\n4 5 6")}) {
        table(0, {{9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}}, {"old", "old", "old", "old"});
        put_file("H.DAT", file);
        set_text(fname[0], kDocName, "h.dat");
        ASSERT_TRUE(htfailamavt(false)) << file;
        EXPECT_EQ(NS[0], 2);
        EXPECT_EQ(NC[0], 3);
        EXPECT_STREQ(str[0][2], "C");
        EXPECT_EQ(A[0][0][1], 4.0f);  // row by row in the file, column by column in the model
        EXPECT_EQ(A[0][2][0], 3.0f);
        EXPECT_EQ(A[0][3][0], 0.0f);  // cells of the old, larger table are cleared
        EXPECT_EQ(A[0][0][3], 0.0f);
        EXPECT_EQ(str[0][3][0], 0);
    }
}

TEST_F(TableFiles, DamagedTablesAreRefusedWhole) {
    const std::string long_name(25, 'n');
    struct Case { std::string file; const char* why; };
    const Case cases[] = {
        {"", "empty"},
        {"121 2\n", "121 rows"},
        {"2 13\n", "13 columns"},
        {"0 2\nA B\n", "no rows"},
        {"2 0\n", "no columns"},
        {"-1 2\n", "negative count"},
        {"two 2\n", "count not a number"},
        {"1 2\nA " + long_name + "\n1 2\n", "name of 25 characters"},
        {"1 2\nA B\n1 nan\n", "NaN"},
        {"1 2\nA B\n1 -inf\n", "infinity"},
        {"1 2\nA B\n1 1e39\n", "beyond a float"},
        {"1 2\nA B\n1 0x10\n", "hexadecimal"},
        {"1 2\nA B\n1 x\n", "not a number"},
        {"2 2\nA B\n1 2\n3\n", "a value missing"},
        {"2 2\nA\n", "a name missing"},
    };
    table(0, {{1, 2}, {3, 4}}, {"keep", "me"});
    set_text(fname[0], kDocName, "BAD.DAT");
    const std::string before = tables();
    for (const Case& c : cases) {
        put_file("BAD.DAT", c.file);
        EXPECT_GE(ms_during([] { EXPECT_FALSE(htfailamavt(false)); }), 2000u) << c.why;
        EXPECT_EQ(tables(), before) << c.why;
    }
}

TEST_F(TableFiles, TablesOfAFrameLoadAllOrNone) {
    put_file("T1.DAT", "1 1\nA\n7\n");
    table(0, {{1}}, {"old"});
    table(1, {{2}}, {"old"});
    kf = 2;
    set_text(fname[0], kDocName, "T1.DAT");
    set_text(fname[1], kDocName, "MISSING.DAT");
    const std::string before = tables();
    EXPECT_FALSE(htfailamavt(false));  // the interactive paths go on
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(text(12, 25, 56), std::string(56, ' '));  // the message has gone again
    set_text(fname[1], kDocName, "..\\T1.DAT");  // a name with a path is refused like a missing one
    EXPECT_FALSE(htfailamavt(false));
    EXPECT_EXIT(htfailamavt(), ::testing::ExitedWithCode(1), "");  // replay ends the program
    set_text(fname[1], kDocName, "t1.dat");
    EXPECT_TRUE(htfailamavt());
    EXPECT_EQ(A[1][0][0], 7.0f);
}

TEST_F(TableFiles, LoadedTablesBox) {
    kf = 2;
    set_text(fname[0], kDocName, "T1.DAT");
    set_text(fname[1], kDocName, "SALES.DAT");
    table(0, {{1, 2, 3}, {1, 2, 3}}, {"X", "not_2"});
    // Twelve long names need a second row, and on it they would not all
    // fit: every name is cut to the same length, 17, so that all show.
    table(1, {{1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}},
          {"price", "volume_of_sales", "c3", "column_four", "c5", "c6", "the_seventh_column", "c8",
           "ninth_of_twelve_columns", "c10", "eleventh_column_name", "c12"});
    infsys();
    EXPECT_EQ(ch(1, 1), 218);
    EXPECT_EQ(ch(80, 10), 217);  // 4 x 2 + 2 rows
    EXPECT_EQ(attr(1, 10), 2);
    EXPECT_EQ(text(23, 1, 35), " В систему загружены таблицы данных");
    EXPECT_EQ(text(3, 3, 16), " ТАБЛИЦА 1 ИМЯ: ");
    EXPECT_EQ(text(19, 3, 14), " T1.DAT       ");
    EXPECT_EQ(attr(19, 3), 47);
    EXPECT_EQ(text(33, 3, 29), " СОСТОИТ ИЗ  3   СТРОК И  2  ");
    EXPECT_EQ(text(62, 3, 11), " СТОЛБЦОВ: ");
    EXPECT_EQ(text(2, 4, 12), " 1-X 2-not_2");
    EXPECT_EQ(text(3, 7, 16), " ТАБЛИЦА 2 ИМЯ: ");
    EXPECT_EQ(text(2, 8, 76), " 1-price 2-volume_of_sales 3-c3 4-column_four 5-c5 6-c6 7-the_seventh_colum ");
    const std::string second = " 8-c8 9-ninth_of_twelve_c 10-c10 11-eleventh_column_n 12-c12";
    EXPECT_EQ(text(2, 9, 76), second + std::string(76 - second.size(), ' '));
    EXPECT_EQ(ch(80, 9), 179);  // the box's side is intact
}

// Twelve columns of twelve-character names: every column's number and the
// start of its name show, on the two rows of the box.
TEST_F(TableFiles, LoadedTablesBoxShowsEveryColumn) {
    kf = 1;
    set_text(fname[0], kDocName, "WIDE.DAT");
    table(0, {{1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}},
          {"col01_values", "col02_values", "col03_values", "col04_values", "col05_values", "col06_values",
           "col07_values", "col08_values", "col09_values", "col10_values", "col11_values", "col12_values"});
    infsys();
    EXPECT_EQ(text(2, 4, 76), " 1-col01_val 2-col02_val 3-col03_val 4-col04_val 5-col05_val 6-col06_val    ");
    EXPECT_EQ(text(2, 5, 76), " 7-col07_val 8-col08_val 9-col09_val 10-col10_val 11-col11_val 12-col12_val ");
    EXPECT_EQ(ch(80, 5), 179);
    EXPECT_EQ(ch(1, 6), 192);  // the box keeps its height
    // Names that fit stay whole.
    table(0, {{1}, {1}, {1}}, {"price", "volume", "a_name_of_24_characters_"});
    infsys();
    EXPECT_EQ(text(2, 4, 44), " 1-price 2-volume 3-a_name_of_24_characters_");
}

}  // namespace
}  // namespace chartbook
