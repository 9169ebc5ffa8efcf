#include "chartbook/document/points.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chartbook/document/model.h"

namespace chartbook {
namespace {

// Table 0 with columns X and Y; the plotting range is the whole table.
void xy_table(const std::vector<float>& xs, const std::vector<float>& ys) {
    std::memset(A[0], 0, sizeof A[0]);
    for (size_t r = 0; r < xs.size(); ++r) A[0][0][r] = xs[r], A[0][1][r] = ys[r];
    NS[0] = int(xs.size());
    NC[0] = 2;
    std::snprintf(str[0][0], kColName, "X");
    std::snprintf(str[0][1], kColName, "Y");
    kf = 1;
    nz1();
}

// Point preparation leaves its names in the model; the tests put back the
// empty names the program starts with.
class Points : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto& row : xo)
            for (auto& p : row) p = "";
        for (auto& row : yo)
            for (auto& p : row) p = "";
        prn = 0;
        nz1();
    }
};
using Sorting = Points;

void one_dependency() {
    hp = 1;
    hz[0] = 1;
    nfa[0][0] = 0, nparx[0][0] = 0, npary[0][0] = 1;
}

TEST_F(Points, ZeroRowEndsTheDependencyOnlyWhenAsked) {
    struct Case { int prn; std::vector<float> xs, ys; int last; };
    const Case cases[] = {
        {1, {0, 1, 2}, {0, 5, 6}, -1},         // the first row is (0, 0): no points
        {1, {0, 1, 0, 3}, {5, 2, 0, 4}, 1},    // (0, 5) is used; (0, 0) and all after it are not
        {0, {0, 1, 0, 3}, {5, 2, 0, 4}, 3},    // without prn zero rows are points like any other
        {1, {7}, {8}, 0},                      // one row, one point
    };
    for (const Case& c : cases) {
        xy_table(c.xs, c.ys);
        one_dependency();
        prn = c.prn;
        prisvxy();
        EXPECT_EQ(kt[0][0], c.last) << c.prn << " " << c.xs.size();
        for (int p = 0; p <= c.last; ++p) {
            EXPECT_EQ(x[0][0][p], c.xs[size_t(p)]);
            EXPECT_EQ(y[0][0][p], c.ys[size_t(p)]);
        }
    }
}

TEST_F(Points, FactorsAddendsAndRowRange) {
    xy_table({1, 2, 3, 4, 5}, {10, 20, 30, 40, 50});
    k[0][1] = 2.0f;
    AS[0][1] = 1.0f;
    AS[0][0] = -1.0f;
    NSn[0] = 1;
    NSk[0] = 4;
    hp = 2;
    hz[0] = 1;
    hz[1] = 2;
    for (int f = 0; f < 2; ++f)
        for (int d = 0; d < 2; ++d) nfa[f][d] = 0, nparx[f][d] = 0, npary[f][d] = 1;
    npary[1][1] = 0;
    prisvxy();
    EXPECT_EQ(kp, 2);
    EXPECT_EQ(kg[0], 0);
    EXPECT_EQ(kg[1], 1);
    EXPECT_EQ(kt[1][0], 2);  // rows 1..3
    EXPECT_EQ(x[1][0][0], 1.0f);
    EXPECT_EQ(y[1][0][2], 81.0f);
    EXPECT_EQ(y[1][1][2], 3.0f);
    // Two dependencies that name one column share its name text.
    EXPECT_EQ(yo[0][0], str[0][1]);
    EXPECT_EQ(yo[1][0], yo[0][0]);
    EXPECT_EQ(xo[1][1], str[0][0]);
    // An empty range gives no points and keeps the names of the last preparation.
    NSn[0] = NSk[0] = 2;
    std::snprintf(str[0][1], kColName, "Z");
    prisvxy();
    EXPECT_EQ(kt[0][0], -1);
    EXPECT_EQ(yo[0][0], str[0][1]);
}

// The columns as rows read from the table.
std::vector<std::vector<float>> columns(int n) {
    std::vector<std::vector<float>> out(2);
    for (int r = 0; r < n; ++r) out[0].push_back(A[0][0][r]), out[1].push_back(A[0][1][r]);
    return out;
}

TEST_F(Sorting, SortsTheRangeByOneColumnStably) {
    struct Case {
        std::vector<float> key, other;
        int first, end;
        std::vector<float> sorted_key, sorted_other;
    };
    const Case cases[] = {
        {{5, 3, 9, 1, 7}, {50, 30, 90, 10, 70}, 1, 4, {5, 1, 3, 9, 7}, {50, 10, 30, 90, 70}},  // rows outside stay
        {{2, 1, 2, 1}, {1, 2, 3, 4}, 0, 4, {1, 1, 2, 2}, {2, 4, 1, 3}},                       // equal keys keep order
        {{3, 2, 1}, {1, 2, 3}, 1, 2, {3, 2, 1}, {1, 2, 3}},                                   // one row: nothing moves
        {{-1, -5, 0.5f}, {1, 2, 3}, 0, 3, {-5, -1, 0.5f}, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        xy_table(c.key, c.other);
        std::snprintf(str[0][0], kColName, "K");
        NSn[0] = c.first;
        NSk[0] = c.end;
        k[0][0] = 3.0f;
        nomerfr = 1;
        npran[0] = 1;
        rangir();
        const auto got = columns(int(c.key.size()));
        EXPECT_EQ(got[0], c.sorted_key);
        EXPECT_EQ(got[1], c.sorted_other);
        EXPECT_STREQ(str[0][0], "K");  // names and factors stay with their columns
        EXPECT_EQ(k[0][0], 3.0f);
    }
    // By the second column.
    xy_table({1, 2, 3}, {30, 10, 20});
    npran[0] = 2;
    rangir();
    EXPECT_EQ(columns(3)[0], (std::vector<float>{2, 3, 1}));
}

}  // namespace
}  // namespace chartbook
