#include "chartbook/document/task_files.h"

#include <gtest/gtest.h>

#include "chartbook/document/doc_test_support.h"

namespace chartbook {
namespace {

using namespace testing;

// The task of the defaults on a 640 x 480 screen.
constexpr const char* kDefaultTask =
    "1 0 0 0 2 0\n"
    "1 0 1 0 50 50\n"
    "0 4 0 1 1 0\n"
    "0 15 15 15 0 0\n"
    "2 0 96 2 4 0\n";

using TaskFiles = DocTest;

TEST_F(TaskFiles, DefaultTaskIsFiveLines) {
    EXPECT_EQ(written_by(fzapzad), kDefaultTask);
}

TEST_F(TaskFiles, SpacingMovesBetweenScreenSizes) {
    struct Case { int max_y, ry, stored, read_back; };
    const Case cases[] = {{479, 50, 50, 50}, {479, 37, 37, 37}, {349, 36, 49, 35}, {349, 37, 50, 36}};
    for (const Case& c : cases) {
        MaxY = c.max_y;
        ry = c.ry;
        const std::string body = written_by(fzapzad);
        EXPECT_EQ(ryb, c.stored) << c.max_y << " " << c.ry;
        ry = -1;
        auto s = stream_of(body);
        ASSERT_TRUE(fhtzad(s.get()));
        EXPECT_EQ(ry, c.read_back) << c.max_y << " " << c.ry;
    }
}

TEST_F(TaskFiles, TaskFieldsOutOfRangeTakeTheirDefaults) {
    // mark 12, form 0, tol 2, colram 16, bst 5 and zp1 9 are outside their ranges.
    auto s = stream_of("12 1 0 0 0 0\n1 0 1 0 50 50\n0 4 0 2 1 0\n0 16 15 15 0 0\n2 0 5 2 9 0\n");
    ASSERT_TRUE(fhtzad(s.get()));
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(zom, 1);  // in range: kept
    EXPECT_EQ(form, 2);
    EXPECT_EQ(tol, 1);
    EXPECT_EQ(colram, 15);
    EXPECT_EQ(bst, 96);
    EXPECT_EQ(zp1, 4);
    // A custom size larger than the screen is lowered to it.
    auto big = stream_of("1 0 0 0 10 0\n1 0 1 0 50 50\n0 4 0 1 1 0\n0 15 15 15 0 0\n2 0 96 2 4 0\n900 700\n");
    ASSERT_TRUE(fhtzad(big.get()));
    EXPECT_EQ(zdx, 640);
    EXPECT_EQ(zdy, 480);
}

TEST_F(TaskFiles, CaptionsKeepTheTitleRule) {
    struct Case { const char* file; const char* lines[6]; };
    const Case cases[] = {
        {".\n.\n\n\n\n\n", {"", ".", "", "", "", ""}},       // only the title's "." stands for blank
        {".\na\nb\n\nc\n.\n", {"", "a", "b", "", "c", "."}},
        {"T\r\na\r\nb\r\nc\r\nd\r\nlast", {"T", "a", "b", "c", "d", "last"}},  // CR LF, no final line end
        {"Title only\n", {"Title only", "", "", "", "", ""}},  // captions left out at the end are empty
    };
    for (const Case& c : cases) {
        set_text(oxtekst2, kCaption, "stale");
        auto s = stream_of(c.file);
        ASSERT_TRUE(fhtpod(s.get())) << c.file;
        const char* got[6] = {ptekst, oxtekst, oxtekst1, oxtekst2, oytekst, oxtekstx};
        for (int n = 0; n < 6; ++n) EXPECT_STREQ(got[n], c.lines[n]) << c.file << " line " << n;
    }
    // A blank title is written as "." and ends empty in memory.
    set_text(ptekst, kCaption, "   ");
    set_text(oxtekst, kCaption, "line1");
    set_text(oxtekstx, kCaption, "x");
    EXPECT_EQ(written_by(fzappod), ".\nline1\n\n\n\nx\n");
    EXPECT_EQ(ptekst[0], 0);
}

// A damaged body is refused whole: the model keeps what it had.
TEST_F(TaskFiles, DamagedBodiesLeaveTheModelAlone) {
    const std::string task6 = std::string(kDefaultTask);
    struct Case { bool (*reader)(FILE*); std::string file; const char* why; };
    const Case cases[] = {
        {fhtzad, "", "empty"},
        {fhtzad, "3 1 0 0 2 0\n1 0 1 0 50 50\n0 4 0 1 1\n", "truncated"},
        {fhtzad, "3 1 0 0 2 0\n1 0 1 0 x 50\n0 4 0 1 1 0\n0 15 15 15 0 0\n2 0 96 2 4 0\n", "not a number"},
        {fhtzad, "3 1 0 0 2 0\n1 0 1 0 50 50\n0 4 0 1 1 0\n0 15 15 15 0 0\n2 0 96 2 4 99999\n", "overflow"},
        {fhtzad, "3 1 0 0 10 0\n1 0 1 0 50 50\n0 4 0 1 1 0\n0 15 15 15 0 0\n2 0 96 2 4 0\n", "no custom size"},
        {fhtzad, "3 1 0 0 10 0\n1 0 1 0 50 50\n0 4 0 1 1 0\n0 15 15 15 0 0\n2 0 96 2 4 0\n0 300\n", "size 0"},
        {fhtvp, "0\n", "no frames"},
        {fhtvp, "10\n", "ten frames"},
        {fhtvp, "1\n5\n", "five dependencies"},
        {fhtvp, "1\n1\n3 0 1 1\n", "table 4"},
        {fhtvp, "1\n1\n1 0 1 1\n", "a table that is not loaded"},
        {fhtvp, "1\n1\n0 12 1 1\n", "column 13"},
        {fhtvp, "1\n1\n0 0 -1 1\n", "negative column"},
        {fhtvp, "2\n1\n0 0 1 1\n", "second frame missing"},
        {fhtvp, "1\n2\n0 0 1 1\n0 0 1\n", "dependency cut short"},
        {fhtvp, "1\n1\n0 0 3 1\n", "a column the loaded table does not have"},
        {fhtpod, "", "no title line"},
        {fhtpod, "T\n" + std::string(69, 'a') + "\nb\n", "caption of 69 characters"},
        {fhtpod, std::string("T\na\0b\n", 6), "zero byte"},
    };
    set_text(ptekst, kCaption, "kept");
    hp = 1;
    mark = 3;
    NC[0] = 3;
    const std::string task = written_by(fzapzad), scheme = written_by(fzapvp), captions = written_by(fzappod);
    for (const Case& c : cases) {
        auto s = stream_of(c.file);
        EXPECT_FALSE(c.reader(s.get())) << c.why;
        EXPECT_EQ(written_by(fzapzad), task) << c.why;
        EXPECT_EQ(written_by(fzapvp), scheme) << c.why;
        EXPECT_EQ(written_by(fzappod), captions) << c.why;
    }
}

// A scheme is read against the kf tables loaded: with none loaded every
// dependency is refused, and a count beyond the tables still stops at the
// third one.
TEST_F(TaskFiles, SchemeDependsOnTheLoadedTablesOnly) {
    struct Case { int kf; const char* file; bool read; };
    const Case cases[] = {
        {0, "1\n1\n0 0 1 1\n", false},
        {-1, "1\n1\n0 0 1 1\n", false},
        {3, "1\n1\n2 0 1 1\n", true},
        {4, "1\n1\n2 0 1 1\n", true},
        {4, "1\n1\n3 0 1 1\n", false},
    };
    for (int t = 0; t < kTables; ++t) NC[t] = 2;
    for (const Case& c : cases) {
        kf = c.kf;
        hp = 9;
        auto s = stream_of(c.file);
        EXPECT_EQ(fhtvp(s.get()), c.read) << c.kf << ": " << c.file;
        EXPECT_EQ(hp, c.read ? 1 : 9) << c.kf << ": " << c.file;
    }
}

}  // namespace
}  // namespace chartbook
