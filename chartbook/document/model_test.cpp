/*
 * Dirties the model's globals, calls nz, nz1 or delim, and checks both what the reset changes and
 * what it has to leave alone. The globals are shared by the whole test program and are not
 * restored here.
 */
#include "chartbook/document/model.h"

#include <gtest/gtest.h>

namespace chartbook {
namespace {

TEST(Model, TaskResetTakesTheSpacingFromTheScreen) {
    struct Case { int max_x, max_y, rx, ry; };
    // 50 on 480 rows scales to about 36.5 on 350 and 20.8 on 200; the expected 36 and 20 drop the
    // fraction, so rounding to nearest would fail.
    for (const Case c : {Case{639, 479, 50, 50}, Case{639, 349, 50, 36}, Case{639, 199, 50, 20}}) {
        MaxX = c.max_x;
        MaxY = c.max_y;
        mark = 7;
        zp1 = 9;
        zran[2] = 1;
        tipz[8][3] = 5;
        kpol[8][3][9] = 2.5f;
        std::snprintf(ptekst, sizeof ptekst, "old title");
        nparx[0][0] = 3;
        std::snprintf(fnamesh, sizeof fnamesh, "S.SHM");
        nz();
        EXPECT_EQ(rx, c.rx);
        EXPECT_EQ(ry, c.ry);
        EXPECT_EQ(mark, 1);
        EXPECT_EQ(zp1, 4);
        EXPECT_EQ(form, 2);
        EXPECT_EQ(bst, 96);
        EXPECT_EQ(zran[2], 0);
        EXPECT_EQ(tipz[8][3], 1);
        EXPECT_EQ(kpol[8][3][9], 0.0f);
        EXPECT_STREQ(ptekst, "");
        EXPECT_EQ(hp, 1);
        // Column choices and names survive a task reset.
        EXPECT_EQ(nparx[0][0], 3);
        EXPECT_STREQ(fnamesh, "S.SHM");
    }
}

TEST(Model, TableResetTouchesOnlyTheTablesInUse) {
    // Tables 0 and 1 are in use; table 2 gets the same values and must keep them.
    kf = 2;
    for (int t = 0; t < 3; ++t) {
        NS[t] = 10;
        NC[t] = 3;
        NSn[t] = 2;
        NSk[t] = 5;
        k[t][1] = 3.0f;
        AS[t][1] = 4.0f;
    }
    nz1();
    EXPECT_EQ(k[1][1], 1.0f);
    EXPECT_EQ(AS[1][1], 0.0f);
    EXPECT_EQ(NSn[1], 0);
    EXPECT_EQ(NSk[1], 10);
    EXPECT_EQ(k[2][1], 3.0f);
    EXPECT_EQ(AS[2][1], 4.0f);
    EXPECT_EQ(NSn[2], 2);
    EXPECT_EQ(NSk[2], 5);
}

TEST(Model, InlineFrameClearsTheSeparateNames) {
    std::snprintf(fnamesh, sizeof fnamesh, "A.SHM");
    std::snprintf(fnamezad, sizeof fnamezad, "A.ASG");
    std::snprintf(fnamepodr, sizeof fnamepodr, "A.CMT");
    std::snprintf(fnameavt, sizeof fnameavt, "A.CDR");
    delim();
    EXPECT_STREQ(fnamesh, "");
    EXPECT_STREQ(fnamezad, "");
    EXPECT_STREQ(fnamepodr, "");
    EXPECT_STREQ(fnameavt, "A.CDR");
}

TEST(Model, QuantityNamesAreNeverNull) {
    // EXPECT_STREQ tells a null pointer from "". Tests that run prisvxy must put the empty names
    // back, as the Points fixture does.
    EXPECT_STREQ(xo[8][11], "");
    EXPECT_STREQ(yo[0][0], "");
}

}  // namespace
}  // namespace chartbook
