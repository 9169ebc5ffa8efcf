#include "chartbook/shell/table_editor.h"

#include <cstring>

#include "chartbook/shell/test_support.h"
#include "chartbook/document/table_files.h"

namespace chartbook {
namespace {

using namespace testing;

TEST(TableEditorRules, SheetIsCentredUpToSixColumns) {
    struct Case { int nc, left; };
    for (const Case c : {Case{2, 30}, Case{3, 24}, Case{6, 8}, Case{7, 5}, Case{12, 5}})
        EXPECT_EQ(sheet_left(c.nc), c.left) << c.nc;
}

TEST(TableEditorRules, CountsAreClamped) {
    struct Case { const char* text; int rows, cols; };
    for (const Case c : {Case{"150", 120, 12}, Case{"1", 2, 2}, Case{"", 2, 2}, Case{"20", 20, 12},
                         Case{"7", 7, 7}}) {
        EXPECT_EQ(typed_rows(c.text), c.rows) << c.text;
        EXPECT_EQ(typed_cols(c.text), c.cols) << c.text;
    }
}

TEST(TableEditorRules, VisitedCellKeepsSixSignificantDigits) {
    struct Case { const char* shown, *edited; float value; };
    for (const Case c : {Case{"1.23457e+06", "1.23457e", 1234570.0f},  // cut by the field, untouched
                         Case{"12.5", "12.5", 12.5f}, Case{"12.5", "7", 7.0f}, Case{"12.5", "", 0.0f},
                         Case{"0.000123457", "0.000123", 0.000123457f}, Case{"3", "31", 31.0f},
                         Case{"12.5", "1e99", 12.5f}, Case{"12.5", "-4e38", 12.5f},  // beyond a float: refused
                         Case{"12.5", "3e38", 3e38f}})
        EXPECT_FLOAT_EQ(cell_value(c.shown, c.edited, 12.5f), c.value) << c.shown << " / " << c.edited;
}

class TableEditorTest : public DocScreenTest {
protected:
    void SetUp() override {
        DocScreenTest::SetUp();
        NS[0] = 3;
        NC[0] = 3;
        std::memset(str[0], 0, sizeof str[0]);
        std::memset(A[0], 0, sizeof A[0]);
    }
};

TEST_F(TableEditorTest, NewTableTypedAndLeftWithF10) {
    // rows 4, columns 3, name of column 1, then a value in row 1 of column 1.
    type("4");
    keys({kKeyEnter});
    type("3");
    keys({kKeyEnter});
    type("X");
    keys({kKeyDown});
    type("2.5");
    keys({kKeyRight, 0x4400});  // F10
    int wyx = -1;
    vvodmatr(0, 0, &wyx);
    EXPECT_EQ(wyx, 0);
    EXPECT_EQ(NS[0], 4);
    EXPECT_EQ(NC[0], 3);
    EXPECT_FLOAT_EQ(A[0][0][0], 2.5f);
    EXPECT_STREQ(str[0][0], "X");
    EXPECT_STREQ(str[0][1], "not_2");
    EXPECT_STREQ(str[0][2], "not_3");
    EXPECT_STREQ(fname[0], "NONAME.DAT");
    // The centred sheet of 3 columns: the value cells start at columns 23, 34 and 45.
    EXPECT_EQ(text(23, 6, 10), "      2.5 ");
    EXPECT_EQ(text(34, 6, 10), "        0 ");
    EXPECT_EQ(text(20, 6, 1), "1");  // the row number at L - 4
}

TEST_F(TableEditorTest, CopiesAndClearsRowsAndColumns) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) A[0][c][r] = float(10 * c + r + 1);
    std::strcpy(fname[0], "T.DAT");
    // loaded table: the cursor on the name of column 1. F5 and F6 in the first
    // row and column do nothing; F5 in row 2 copies row 1 from column 1 on;
    // F6 in column 2 copies column 1 down from row 2; F8 clears column 3 from row 2.
    keys({kKeyDown, 0x3F00, 0x4000, kKeyDown, 0x3F00, kKeyRight, 0x4000, kKeyRight, 0x4200, 0x011B});
    int wyx = -1;
    vvodmatr(0, 1, &wyx);
    EXPECT_EQ(wyx, 1);
    const float expected[3][3] = {{1, 1, 3}, {11, 1, 3}, {21, 0, 0}};  // [column][row]
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_FLOAT_EQ(A[0][c][r], expected[c][r]) << c << "," << r;
    EXPECT_STREQ(str[0][0], "");  // Esc names nothing
}

TEST_F(TableEditorTest, NumbersBeyondAFloatAreRefusedAndTheTableReadsBack) {
    std::strcpy(fname[0], "T.DAT");
    A[0][0][0] = 5;
    A[0][1][0] = 6;
    A[0][0][1] = 1e9f;
    A[0][1][1] = 8;
    A[0][0][2] = 2;
    k[0][1] = 1e30f;  // column 2 plots 1e30 x value
    // 1e99 in column 1; 1e9 in column 2, which would plot as 1e39; F6 in row
    // 2 of column 2 copies column 1 down (1e9 again, then 2); F2 rewrites T.DAT.
    keys({kKeyDown});
    type("1e99");
    keys({kKeyRight});
    type("1e9");
    keys({kKeyDown, 0x4000, 0x3C00, kKeyEsc});
    int wyx = -1;
    vvodmatr(0, 1, &wyx);
    EXPECT_FLOAT_EQ(A[0][0][0], 5);
    EXPECT_FLOAT_EQ(A[0][1][0], 6);
    EXPECT_FLOAT_EQ(A[0][1][1], 8);
    EXPECT_FLOAT_EQ(A[0][1][2], 2);
    Stream saved = stream_of(get_file("T.DAT"));
    EXPECT_TRUE(read_table(saved.get(), 1));
    EXPECT_FLOAT_EQ(A[1][0][0], 5);
    k[0][1] = 1;
}

TEST_F(TableEditorTest, F2SavesAndTheNewTableBecomesLoaded) {
    NS[0] = 2;
    NC[0] = 2;
    A[0][0][0] = 1234567.0f;
    keys({kKeyEnter, kKeyEnter, 0x3C00});  // counts kept, the sheet, F2
    type("new");
    keys({kKeyEnter, kKeyEnter, 0x4400});  // the corrected name confirmed, F10
    int wyx = -1;
    vvodmatr(0, 0, &wyx);
    EXPECT_STREQ(fname[0], "NEW.DAT");
    EXPECT_EQ(get_file("NEW.DAT"), crlf("2 2\n not_1    not_2   \n 1.23457e+06 0       \n 0        0       \n"));
    EXPECT_EQ(text(1, 2, 4), "ИМЯ:");  // the header in its loaded form
}

}  // namespace
}  // namespace chartbook
