#include "chartbook/shell/table_transforms.h"

#include <cstring>

#include "chartbook/shell/test_support.h"

namespace chartbook {
namespace {

using namespace testing;

TEST(TransformRules, ShiftAndScaleFields) {
    struct Case { float old; const char* shown; const char* field; float addend, factor; };
    for (const Case c : {Case{2.5f, "2.5", "", 2.5f, 2.5f},          // cleared: kept
                         Case{2.5f, "2.5", "2.5", 2.5f, 2.5f},       // untouched: kept
                         Case{0.1234567f, "0.123457", "0.123457", 0.1234567f, 0.1234567f},  // no rounding
                         Case{1.0f, "1", "0", 0.0f, 1.0f},           // a factor of 0 becomes 1
                         Case{1.0f, "1", "-2", -2.0f, -2.0f}}) {
        EXPECT_FLOAT_EQ(shifted_addend(c.old, c.shown, c.field), c.addend) << c.field;
        EXPECT_FLOAT_EQ(scaled_factor(c.old, c.shown, c.field), c.factor) << c.field;
    }
}

TEST(TransformRules, RowRangeOfATableOfFiftyRows) {
    struct Case { int first, last, nsn, nsk; };
    for (const Case c : {Case{10, 20, 9, 20}, Case{0, 20, 4, 20}, Case{51, 20, 4, 20}, Case{10, 1, 9, 30},
                         Case{10, 51, 9, 30}, Case{40, 20, 4, 30},  // first after end: refused whole
                         Case{1, 50, 0, 50}}) {
        int nsn = 4, nsk = 30;
        typed_range(50, c.first, c.last, &nsn, &nsk);
        EXPECT_EQ(nsn, c.nsn) << c.first << ".." << c.last;
        EXPECT_EQ(nsk, c.nsk) << c.first << ".." << c.last;
    }
}

class TransformTest : public DocScreenTest {
protected:
    void SetUp() override {
        DocScreenTest::SetUp();
        kf = 1;
        NS[0] = 4;
        NC[0] = 2;
        std::strcpy(fname[0], "T.DAT");
        std::strcpy(str[0][0], "X");
        std::strcpy(str[0][1], "Y");
        const float x[4] = {3, 1, 4, 2};
        for (int r = 0; r < 4; ++r) {
            A[0][0][r] = x[r];
            A[0][1][r] = 10 * x[r];
        }
        nz1();
        nfile = 1;
        nnp = 1;
    }
};

TEST_F(TransformTest, ShiftAScaleAndASortByTheMenus) {
    // Shift column 2 by 2.5: the chooser skips the table, Enter takes column 2.
    keys({kKeyRight, kKeyEnter});
    type("2.5");
    keys({kKeyEnter});
    vyiz = 2;
    ispvizm();
    EXPECT_FLOAT_EQ(AS[0][1], 2.5f);
    EXPECT_EQ(nnp, 2);
    // Scale it by 0: the factor stays 1.
    keys({kKeyEnter, kKeyBackspace, kKeyEnter});
    vyiz = 3;
    ispvizm();
    EXPECT_FLOAT_EQ(k[0][1], 1.0f);
    // Sort by column 1: whole rows move, the flags are set.
    keys({kKeyLeft, kKeyEnter});
    vyiz = 4;
    ispvizm();
    for (int r = 0; r < 4; ++r) {
        EXPECT_FLOAT_EQ(A[0][0][r], float(r + 1));
        EXPECT_FLOAT_EQ(A[0][1][r], float(10 * (r + 1)));
    }
    EXPECT_EQ(zran[0], 1);
    EXPECT_EQ(npran[0], 1);
}

TEST_F(TransformTest, ShiftOrScaleThatWouldOverflowAFloatIsIgnored) {
    A[0][1][2] = 3e38f;
    // Scaling column 2 by 2 would plot 6e38: ignored. Column 1 takes it.
    keys({kKeyRight, kKeyEnter, kKeyBackspace});
    type("2");
    keys({kKeyEnter});
    vyiz = 3;
    ispvizm();
    EXPECT_FLOAT_EQ(k[0][1], 1.0f);
    keys({kKeyLeft, kKeyEnter, kKeyBackspace});
    type("2");
    keys({kKeyEnter});
    ispvizm();
    EXPECT_FLOAT_EQ(k[0][0], 2.0f);
}

TEST_F(TransformTest, EscInTheColumnListOfOneTableCancelsTheSort) {
    keys({kKeyEsc});
    vyiz = 4;
    ispvizm();
    EXPECT_FLOAT_EQ(A[0][0][0], 3.0f);
    EXPECT_EQ(zran[0], 0);
}

TEST_F(TransformTest, RowRangeSetAndCancelled) {
    // The one-table chooser takes the key typed ahead (Space); otvuh: 1 - ЗАДАТЬ;
    // the first row 2, the end row 3.
    keys({kKeySpace, kKeyDown, kKeyEnter, kKeyBackspace});
    type("2");
    keys({kKeyEnter, kKeyBackspace});
    type("3");
    keys({kKeyEnter});
    vyiz = 5;
    ispvizm();
    EXPECT_EQ(NSn[0], 1);
    EXPECT_EQ(NSk[0], 3);
    keys({kKeySpace, kKeyEsc});  // otvuh: Esc cancels the range
    ispvizm();
    EXPECT_EQ(NSn[0], 0);
    EXPECT_EQ(NSk[0], 4);
}

TEST_F(TransformTest, EmptyEndRowAsksTheFirstRowAgainWithTheRowTyped) {
    // First row 3, an empty end row: the first row is asked again and its
    // field holds 3; Enter keeps it, Enter keeps the end row 4.
    keys({kKeySpace, kKeyDown, kKeyEnter, kKeyBackspace});
    type("3");
    keys({kKeyEnter, kKeyBackspace, kKeyEnter, kKeyEnter, kKeyEnter});
    vyiz = 5;
    ispvizm();
    EXPECT_EQ(NSn[0], 2);
    EXPECT_EQ(NSk[0], 4);
}

TEST_F(TransformTest, TransformedRowsRewriteTheTable) {
    AS[0][1] = 2.5f;
    k[0][0] = 2.0f;
    NSn[0] = 1;
    NSk[0] = 3;
    otmf = 0;
    // The one-table chooser takes a key typed ahead; Enter in the write menu
    // keeps 0, the rewrite under the same name.
    keys({kKeyEnter, kKeyEnter});
    vyiz = 6;
    ispvizm();
    EXPECT_EQ(get_file("T.DAT"), crlf("2 2\n X Y\n 2      12.5  \n 8      42.5  \n"));
    EXPECT_FLOAT_EQ(A[0][0][1], 1.0f);  // the model keeps its own values
}

}  // namespace
}  // namespace chartbook
