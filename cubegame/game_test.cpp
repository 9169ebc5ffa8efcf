// The key loop's rules: marking, the marker, turns and their record, the
// demonstration, loading, saving and the quit question.
#include "cubegame/game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "cubegame/cube_model.h"
#include "cubegame/cube_random.h"
#include "cubegame/saved_state.h"
#include "cubegame/test_support.h"
#include "platform/bios/bios.h"
#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/graphics/graphics.h"

namespace cubegame {
namespace {

// Feeds key codes to handle_key, the way play_game does, and compares the game's globals, the
// cube's colours, the pixels of both pages and the clock with what the rules demand. Each test
// starts from a solved cube without a scramble, so F1 undoes just the moves that the test made or
// loaded. A notice is recognised by its cost: show_notice waits 2000 ms, so a key that takes less
// time showed none.
constexpr int kEnter = 0x0D, kEsc = 0x1B, kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D;
constexpr int kHome = 0x47, kUp = 0x48, kLeft = 0x4B, kRight = 0x4D, kPgDn = 0x51;
constexpr int kAlt1 = 0x78, kAlt2 = 0x79;

using test::Faces;
using test::faces_now;
using test::solved_faces;

class Game : public test::OnScreen {
protected:
    Game() : OnScreen(3, true) {}
    void SetUp() override {
        OnScreen::SetUp();
        start_game();
    }
    void keys(std::initializer_list<int> codes) {
        for (int c : codes) handle_key(c);
    }
};

TEST_F(Game, MarkingAndTheMarker) {
    struct Case {
        const char* what;
        std::vector<int> codes;
        int mode, axis, layer, moves;
    };
    // Layers wrap by (layer + step + 3) % 3: three Rights from layer 0 give 1, 2, 0, and one Left
    // gives (0 - 1 + 3) % 3 = 2. Typed letters share codes with scan codes: 'H' is 0x48, Up, and
    // 'x' is 0x78, Alt+1. A layer marking and a whole-cube marking shut each other out until Enter
    // sets the mode back to 0; Enter leaves axis and layer alone.
    const Case cases[] = {
        {"Right past the last layer", {'1', kRight, kRight, kRight}, 1, 1, 0, 0},
        {"Left from layer 0", {'2', kLeft}, 1, 2, 2, 0},
        {"typed H is Up", {'3', 'H'}, 1, 3, 1, 0},
        {"a layer key with the whole cube marked", {kAlt1, '2'}, 2, 1, 0, 0},
        {"typed x is Alt+1; arrows ignored then", {'x', kRight}, 2, 1, 0, 0},
        {"Alt+2 with a layer marked", {'1', kAlt2}, 1, 1, 0, 0},
        {"Enter, then Alt+2", {'1', kEnter, kAlt2}, 2, 2, 0, 0},
        {"Home with nothing marked", {kHome}, 0, 0, 0, 0},
        {"a turn keeps the marking", {'1', kRight, kHome}, 1, 1, 1, 1},
        {"Enter unmarks, Home then does nothing", {'1', kHome, kEnter, kHome}, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Needed for each case, because marker, axis and move count would otherwise carry over
        // from the one before.
        start_game();
        for (int code : c.codes) handle_key(code);
        EXPECT_EQ(mark_mode, c.mode) << c.what;
        EXPECT_EQ(marked_axis, c.axis) << c.what;
        EXPECT_EQ(marker_layer, c.layer) << c.what;
        EXPECT_EQ(move_count, c.moves) << c.what;
    }
}

TEST_F(Game, TurnsAreRecordedAndTheDemonstrationUndoesThem) {
    // 'z' is 0x7A, Alt+3, so PgDn turns the whole cube and records {3, 3, 1}. Enter must come
    // before '2', which is ignored while the whole cube is marked. Up then moves the marker from
    // layer 0 to 1, and Home records {1, 2, 0}.
    keys({'z', kPgDn, kEnter, '2', kUp, kHome});
    ASSERT_EQ(move_count, 2);
    EXPECT_EQ(move_history[0].layer, 3) << "a whole-cube turn is recorded with layer N";
    EXPECT_EQ(move_history[0].axis, 3);
    EXPECT_EQ(move_history[0].direction, 1);
    EXPECT_EQ(move_history[1].layer, 1);
    EXPECT_EQ(move_history[1].axis, 2);
    EXPECT_EQ(move_history[1].direction, 0);
    EXPECT_NE(faces_now(), solved_faces());

    handle_key(kF1);
    EXPECT_EQ(faces_now(), solved_faces());
    EXPECT_EQ(move_count, 0);
    EXPECT_EQ(mark_mode, 0);
    EXPECT_EQ(marked_axis, 3);
    EXPECT_EQ(marker_layer, 1) << "the whole-cube move undone last leaves the marker where it was";
    // With an empty history F1 must turn nothing.
    handle_key(kF1);
    EXPECT_EQ(faces_now(), solved_faces());
}

// Equal colours are not enough here: cells can hold the right colour and still be drawn in the
// marked style, so both pages are compared with pictures taken before any key.
TEST_F(Game, TheDemonstrationLeavesNoLayerDrawnMarked) {
    // The pictures of the solved cube with nothing marked.
    const std::vector<uint8_t> solved[2] = {page(0), page(1)};
    struct Case {
        const char* what;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"every Y layer marked, an empty history", {kF1, kAlt2, kF1}},
        {"one Z layer marked, an empty history", {kF1, '3', kF1}},
        {"every Y layer marked over one move to undo", {'1', kRight, kHome, kEnter, kAlt2, kF1}},
        {"one Z layer marked over one move to undo", {'1', kRight, kHome, kEnter, '3', kUp, kF1}},
    };
    for (const Case& c : cases) {
        // Clears marking and history without repainting the screen as start_game would, so a
        // marked cell left behind by the previous case still shows up.
        keys({kF1});
        for (int code : c.codes) handle_key(code);
        EXPECT_EQ(mark_mode, 0) << c.what;
        EXPECT_EQ(faces_now(), solved_faces()) << c.what;
        for (int p = 0; p < 2; ++p) EXPECT_TRUE(page(p) == solved[p]) << c.what << ", page " << p;
        // Home has nothing to turn, Enter nothing to unmark.
        keys({kHome, kEnter});
        // Enter redraws the last marker layer plain even with nothing marked, which must leave the
        // picture as it was.
        EXPECT_EQ(move_count, 0) << c.what;
        for (int p = 0; p < 2; ++p) EXPECT_TRUE(page(p) == solved[p]) << c.what << ", page " << p;
    }
}

TEST_F(Game, TheScrambleIsUndoneByTheDemonstration) {
    srand15(12345);
    scramble_cube();
    ASSERT_EQ(move_count, kScrambleMoves);
    // The scramble turns single layers, so layer N never occurs. The scaling keeps the limits: the
    // largest draw gives 32767 * 3 / 32768 = 2, hence layer 2 at most and axis 2 + 1 = 3.
    for (int i = 0; i < move_count; ++i) {
        EXPECT_LT(move_history[i].layer, 3);
        EXPECT_GE(move_history[i].axis, 1);
        EXPECT_LE(move_history[i].axis, 3);
        EXPECT_LE(move_history[i].direction, 1);
    }
    // The scramble moves marker and axis with each turn but marks nothing; entry 24 is the last of
    // its 25 moves.
    EXPECT_EQ(mark_mode, 0);
    EXPECT_EQ(marked_axis, move_history[24].axis);
    EXPECT_EQ(marker_layer, move_history[24].layer);
    EXPECT_NE(faces_now(), solved_faces());
    handle_key(kF1);
    EXPECT_EQ(faces_now(), solved_faces());
}

TEST_F(Game, AFullHistoryTakesNoMoreTurns) {
    // The entries are written without turning anything, so the cube is still solved and any turn
    // that got through would show in the faces.
    for (int i = 0; i < kMaxMoves; ++i) move_history[i] = {0, 1, 0};
    move_count = kMaxMoves;
    keys({'1', kHome, kPgDn});
    EXPECT_EQ(move_count, kMaxMoves);
    EXPECT_EQ(faces_now(), solved_faces());
}

TEST_F(Game, ALoadThatFailsKeepsTheGameAndSaysSo) {
    srand15(7);
    scramble_cube();
    keys({'2', kRight});
    const Faces faces = faces_now();
    const int count = move_count;
    // No file, then a cut one, then one that counts more moves than a history holds.
    const char* bad[] = {nullptr, "1212", "111111111111111111111111111111111111111111111111111111111111111111111111"
                                          "111111111111111111111111111111111111999"};
    for (const char* text : bad) {
        // The null entry writes no file, so the first F3 meets a missing one.
        if (text) std::ofstream(dir_ / "VISUAL3.CUB", std::ios::binary) << text;
        const uint64_t before = pc::clock::now_ms();
        handle_key(kF3);
        EXPECT_GE(pc::clock::now_ms() - before, 2000u) << "the notice stays two seconds";
        EXPECT_EQ(faces_now(), faces);
        EXPECT_EQ(move_count, count);
        // load_key returns before it clears the marking, so the layer marked by '2' stays marked.
        EXPECT_EQ(mark_mode, 1);
        for (int page = 0; page < 2; ++page)
            for (int y = 0; y <= 40; ++y)
                for (int x = 0; x <= 160; ++x) ASSERT_EQ(pc::gfx::page_pixel(page, x, y), 0) << "notice erased";
    }
}

TEST_F(Game, ALoadReplacesCubeAndHistoryAndUnmarks) {
    // After the solved colours, 001 is the move count and 010 one move: layer 0, axis X,
    // clockwise.
    std::ofstream(dir_ / "VISUAL3.CUB", std::ios::binary) << test::kSolved3 << "001010";
    keys({'2', kRight});
    const uint64_t before = pc::clock::now_ms();
    handle_key(kF3);
    EXPECT_LT(pc::clock::now_ms() - before, 2000u);
    EXPECT_EQ(move_count, 1);
    EXPECT_EQ(mark_mode, 0);
    // The file holds no marking, so a load resets just the mode; axis and marker stay where '2'
    // and Right put them.
    EXPECT_EQ(marked_axis, 2);
    EXPECT_EQ(marker_layer, 1);
    handle_key(kF1);
    // F1 turned X layer 0 anticlockwise on a cube loaded as solved; the clockwise turn brings the
    // solved colours back.
    rotate_layer(AXIS_X, 0, 0);
    EXPECT_EQ(faces_now(), solved_faces()) << "the loaded move was undone";
}

TEST_F(Game, ASaveThatFailsSaysSo) {
    // A directory under the file's name makes the save fail; once it is removed, the same key
    // succeeds.
    std::filesystem::create_directory(dir_ / "VISUAL3.CUB");
    const uint64_t before = pc::clock::now_ms();
    handle_key(kF2);
    EXPECT_GE(pc::clock::now_ms() - before, 2000u);
    std::filesystem::remove(dir_ / "VISUAL3.CUB");
    const uint64_t again = pc::clock::now_ms();
    handle_key(kF2);
    EXPECT_LT(pc::clock::now_ms() - again, 2000u);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "VISUAL3.CUB"));
}

TEST_F(Game, OnlyALowerCaseYEnds) {
    struct Case {
        uint16_t key;
        int16_t quits;
    };
    // High byte scan code, low byte character: 'Y', 'y', F1 and Enter. F1 arrives as 0 followed by
    // 0x3B, and ask_quit has to take both, or the key loop would read 0x3B as F1 and undo the
    // history.
    const Case cases[] = {{0x1559, 0}, {0x1579, 1}, {0x3B00, 0}, {0x1C0D, 0}};
    for (const Case& c : cases) {
        quit_flag = 0;
        move_count = 1;
        pc::keyboard::push(c.key);
        handle_key(kEsc);
        EXPECT_EQ(quit_flag, c.quits) << std::hex << c.key;
        EXPECT_EQ(pc::kbhit(), 0) << "an extended key is read whole";
        EXPECT_EQ(move_count, 1);
    }
}

}  // namespace
}  // namespace cubegame
