// cubegame end to end: the title, the size choice, the game's keys, the saved
// game across runs, and the picture of the solved cube.
#include <gtest/gtest.h>

#include <string>

#include "cubegame/test_support.h"
#include "tests/harness/harness.h"

namespace {

// Past the title (any key) and the size choice.
const std::string k3x3 = "Space Enter ";
const std::string k4x4 = "Space Right Enter ";
const std::string kQuit = " Esc y";

using cubegame::test::kSolved3;
using cubegame::test::solved4;

harness::Result play(const std::string& keys, const std::map<std::string, std::string>& files = {}) {
    harness::Options o;
    o.keys = keys;
    o.files = files;
    return harness::run(CUBEGAME_BIN, o);
}

TEST(CubegameGame, TheDemonstrationSolvesTheScrambledCube) {
    struct Case {
        std::string start, name, solved;
    };
    for (const Case& c : {Case{k3x3, "VISUAL3.CUB", kSolved3}, Case{k4x4, "VISUAL4.CUB", solved4()}}) {
        harness::Result r = play(c.start + "< ; <" + kQuit);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.file(c.name), c.solved + "000");
        EXPECT_FALSE(r.has_file(c.name == "VISUAL3.CUB" ? "VISUAL4.CUB" : "VISUAL3.CUB"));
    }
}

TEST(CubegameGame, TheScrambleIsSavedAsItsHistory) {
    harness::Result r = play(k3x3 + "<" + kQuit);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string saved = r.file("VISUAL3.CUB");
    ASSERT_EQ(saved.size(), 186u);
    EXPECT_EQ(saved.substr(108, 3), "025");
    for (size_t i = 111; i < saved.size(); i += 3) {
        EXPECT_GE(saved[i], '0');
        EXPECT_LE(saved[i], '2');
        EXPECT_GE(saved[i + 1], '1');
        EXPECT_LE(saved[i + 1], '3');
        EXPECT_GE(saved[i + 2], '0');
        EXPECT_LE(saved[i + 2], '1');
    }
    EXPECT_NE(saved.substr(0, 108), kSolved3);
}

TEST(CubegameGame, APlayedGameIsReloadedByteForByteInANewRun) {
    harness::Result first = play(k3x3 + "2 Right Home End Enter Alt-3 PgUp Enter 3 Left PgDn x End <" + kQuit);
    ASSERT_EQ(first.exit_code, 0) << first.err;
    const std::string saved = first.file("VISUAL3.CUB");
    ASSERT_EQ(saved.size(), 111u + 3 * (25 + 5));
    // Five turns on top of the scramble (x is ignored with a layer marked),
    // the third of them the whole cube about Z.
    EXPECT_EQ(saved.substr(108, 3), "030");
    EXPECT_EQ(saved.substr(111 + 3 * 27, 3), "330");

    harness::Result again = play(k3x3 + "= <" + kQuit, {{"VISUAL3.CUB", saved}});
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.file("VISUAL3.CUB"), saved);

    harness::Result solved = play(k3x3 + "= ; <" + kQuit, {{"VISUAL3.CUB", saved}});
    EXPECT_EQ(solved.file("VISUAL3.CUB"), kSolved3 + "000");
}

TEST(CubegameGame, KeyStringsFromAOneMoveGame) {
    // Solved colours and one move: layer 0 about X, clockwise.
    const std::string one_move = kSolved3 + "001010";
    struct Case {
        const char* what;
        std::string keys, saved;
    };
    const Case cases[] = {
        {"load, undo, mark Y, move up, turn, unmark, whole X, turn back, save", "= ; 2 M G Enter x Q <",
         "131414131414131414121010121010121010091209091209091409111311111311111011101313090909101313141212111111141212"
         "002120311"},
        {"the marker wraps from layer 0 to the last", "= ; 1 K G <",
         "141210141210141210101314101314101314090909090909090909111111111111111111131412131412131412121013121013121013"
         "001210"},
        {"Home with nothing marked after a load", "= G <", one_move},
    };
    for (const Case& c : cases) {
        harness::Result r = play(k3x3 + c.keys + kQuit, {{"VISUAL3.CUB", one_move}});
        EXPECT_EQ(r.exit_code, 0) << c.what << r.err;
        EXPECT_EQ(r.file("VISUAL3.CUB"), c.saved) << c.what;
    }
}

TEST(CubegameGame, ADamagedSaveLeavesTheGameAsItWas) {
    const std::string untouched = play(k3x3 + "<" + kQuit).file("VISUAL3.CUB");
    ASSERT_EQ(untouched.size(), 186u);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"truncated", kSolved3.substr(0, 60)},
        {"oversized", kSolved3 + "000" + std::string(3000, '0')},
        {"garbled", "twelve twelve twelve"},
        {"a move count beyond 300", kSolved3 + "301"},
        {"a colour out of range", "17" + kSolved3.substr(2) + "000"},
        {"a 4 x 4 game in a 3 x 3 file", solved4() + "000"},
    };
    for (const Case& c : cases) {
        harness::Result r = play(k3x3 + "= <" + kQuit, {{"VISUAL3.CUB", c.text}});
        EXPECT_EQ(r.exit_code, 0) << c.what << r.err;
        EXPECT_EQ(r.file("VISUAL3.CUB"), untouched) << c.what;
    }
}

TEST(CubegameGame, OnlyALowerCaseYEndsTheGame) {
    // Y and F1 at the question go on; F1's scan code does not start the
    // demonstration afterwards.
    harness::Result r = play(k3x3 + "Esc Y Esc F1 <" + kQuit);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.file("VISUAL3.CUB").size(), 186u);
    harness::Result ended = play(k3x3 + "Esc y <");
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    EXPECT_FALSE(ended.has_file("VISUAL3.CUB"));
}

// After the key script the game loop waits for a key: the run ends at once,
// with the game on the screen. The title, whose colours cycle for ever, keeps
// changing the screen and ends at the run limit, an hour of virtual time on.
TEST(CubegameGame, TheRunEndsWhereTheGameWaitsAfterTheKeyScript) {
    for (const std::string& keys : {k3x3, std::string()}) {
        harness::Options o;
        o.keys = keys;
        o.timeout_seconds = 20;
        harness::Result r = harness::run(CUBEGAME_BIN, o);
        EXPECT_EQ(r.exit_code, 97) << keys << r.err;
        const harness::Snapshot s = r.snapshot();
        EXPECT_EQ(s.text_present, keys.empty()) << keys;  // the game draws in graphics
        EXPECT_EQ(s.width, 640) << keys;
    }
}

TEST(CubegameStart, TitleAndSizeChoice) {
    harness::Result r = play("snap:title Right snap:three Right snap:four Enter <" + kQuit);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(r.has_file("VISUAL4.CUB")) << "Right at the title is not taken by the size choice";

    // After one round of cycling each letter has the colour of the one before.
    const harness::Snapshot title = r.snapshot("title");
    const int colours[6] = {14, 9, 10, 11, 12, 13};
    for (int k = 0; k < 6; ++k) {
        const int column = 13 * k + 2;
        int blocks = 0;
        for (int row = 3; row <= 16; ++row) {
            EXPECT_EQ(title.text(column, row, 1), " ") << "letter " << k;
            for (int c = column; c < column + 13; ++c) {
                EXPECT_EQ(title.attr(c, row), colours[k]) << "letter " << k << " at " << c << "," << row;
                blocks += title.text(c, row, 1) == "█";
            }
        }
        EXPECT_GT(blocks, 20) << "letter " << k;
    }

    const harness::Snapshot three = r.snapshot("three"), four = r.snapshot("four");
    EXPECT_EQ(three.text(10, 10, 41), "Выберите размерность грани кубика ( ← → )");
    EXPECT_EQ(three.attr(10, 10), 0x0E);
    EXPECT_EQ(three.text(54, 10, 3), "3x3");
    EXPECT_EQ(three.text(60, 10, 3), "4x4");
    EXPECT_EQ(three.attr(54, 10), 0x1C);
    EXPECT_EQ(three.attr(60, 10), 0x0C);
    EXPECT_EQ(four.attr(54, 10), 0x0C);
    EXPECT_EQ(four.attr(62, 10), 0x1C);
}

TEST(CubegameStart, GraphicsThatCannotStartEndTheProgram) {
    harness::Options o;
    o.keys = k3x3;
    o.env["DOSPC_GRAPHICS_DRIVER"] = "missing";
    harness::Result r = harness::run(CUBEGAME_BIN, o);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.out, " Graphics System Error: driver file not found\n");
    const harness::Snapshot s = r.snapshot();
    ASSERT_TRUE(s.text_present);
    // Written at the cursor, where the size choice left it.
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += s.text(1, row, 80);
    EXPECT_NE(screen.find(" Graphics System Error: driver file not found"), std::string::npos) << screen;
}

// The anchor corner of cell (r, c) and a point inside the cell.
struct CellPoints {
    int ax, ay, ix, iy;
};

CellPoints cell_points(int face, int r, int c, int n) {
    const int f = n == 3 ? 1 : 0, w = (100 - f) / n, h = (80 + f) / n, d = (40 - f) / n;
    switch (face) {
    case 0: return {140 + c * w, 240 - r * h, 140 + c * w + w / 2, 240 - r * h - h / 2};
    case 1: return {180 + c * w, 91 - r * h, 180 + c * w + w / 2, 91 - r * h - h / 2};
    case 2: return {c * w, 240 - r * h, c * w + w / 2, 240 - r * h - h / 2};
    case 3: {
        const int x = 240 - f + c * d, y = 240 - r * h - c * d;
        return {x, y, x + d / 2, y - h / 2 - d / 4};
    }
    case 4: {
        const int x = 140 + r * d + c * w, y = 160 - f - r * d;
        return {x, y, x + d / 2 + w / 2, y - d / 2};
    }
    default: return {140 + c * w, 349 - r * h, 140 + c * w + w / 2, 349 - r * h - h / 2};
    }
}

TEST(CubegamePicture, TheSolvedCubeShowsItsFaceColoursAtTheAnchors) {
    const int face_colour[6] = {12, 13, 9, 11, 14, 10};
    for (int n : {3, 4}) {
        SCOPED_TRACE(testing::Message() << n << " x " << n);
        harness::Result r = play((n == 3 ? k3x3 : k4x4) + "; snap:solved" + kQuit);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const harness::Snapshot s = r.snapshot("solved");
        ASSERT_EQ(s.width, 640);
        ASSERT_EQ(s.height, 350);
        for (int face = 0; face < 6; ++face)
            for (int row = 0; row < n; ++row)
                for (int column = 0; column < n; ++column) {
                    const CellPoints p = cell_points(face, row, column, n);
                    EXPECT_EQ(s.colour(p.ax, p.ay), 7) << "anchor of face " << face << " cell " << row << "," << column;
                    EXPECT_EQ(s.colour(p.ix, p.iy), face_colour[face])
                        << "inside face " << face << " cell " << row << "," << column;
                }
        // FRONT's right edge, the dividing line, the help panel and its frame.
        const int right = n == 3 ? 239 : 240;
        EXPECT_EQ(s.colour(140, 205), 7);
        EXPECT_EQ(s.colour(right, 205), 7);
        EXPECT_EQ(s.colour(right - 1, 205), 12);
        EXPECT_EQ(s.colour(319, 175), 7);
        EXPECT_EQ(s.colour(500, 345), 1);
        EXPECT_EQ(s.colour(360, 175), 14);
        EXPECT_EQ(s.colour(639, 175), 14);
    }
}

}  // namespace
