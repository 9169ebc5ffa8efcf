// The saved game: its exact text, reading it back, and the files that are
// refused.
#include "cubegame/saved_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cubegame/cube_model.h"
#include "cubegame/test_support.h"

namespace cubegame {
namespace {

using test::kSolved3;
using test::solved4;

// Checks that a saved game survives the trip to text and back, and that damaged text is turned
// down. The tests share the global cube, move count and move history, so each starts through
// new_game, which sets the size before the solved faces are laid out for it. It resets the count
// but leaves old history entries in place. The text tests call format and parse directly, while
// the file tests go through a folder that stands in for the game's drive.
void new_game(int n) {
    test::use_size(n);
    set_solved_cube();
    move_count = 0;
}

TEST(SavedState, WrittenAsDigitsWithoutSeparators) {
    new_game(3);
    EXPECT_EQ(format_saved_state(), kSolved3 + "000");
    // Two digits for each of 54 cells make 108, and the three-digit count makes 111.
    EXPECT_EQ(format_saved_state().size(), 111u);

    new_game(4);
    rotate_layer(AXIS_X, 0, 0);
    // A move is layer, axis, direction, one digit each. Layer 4 in a 4 x 4 game, one past the last
    // layer, means the whole cube.
    move_history[0] = {0, 1, 0};
    move_history[1] = {4, 3, 1};
    move_count = 2;
    const std::string text = format_saved_state();
    EXPECT_EQ(text.size(), 195u + 6);
    EXPECT_EQ(text.substr(0, 8), "10121212");
    // The 96 colours fill 192 characters; then come count 002 and the moves 010 and 431.
    EXPECT_EQ(text.substr(192), "002010431");
}

TEST(SavedState, ReadBackAsWritten) {
    new_game(4);
    rotate_layer(AXIS_Z, 3, 1);
    // A one-digit colour must be padded to 00, or every later field would shift.
    cube_faces[TOP][15] = 0;
    move_history[0] = {3, 3, 1};
    move_history[1] = {4, 2, 0};
    move_count = 2;
    const std::string text = format_saved_state();
    SavedState state;
    ASSERT_TRUE(parse_saved_state(text, 4, &state));
    EXPECT_EQ(state.count, 2);
    EXPECT_EQ(state.moves[1].layer, 4);
    EXPECT_EQ(state.moves[1].axis, 2);
    // Back to a solved cube and no moves, so the match below has to come from apply_saved_state.
    new_game(4);
    apply_saved_state(state);
    EXPECT_EQ(format_saved_state(), text);
    // A line end after the moves, or blanks between fields, read as scanf does.
    EXPECT_TRUE(parse_saved_state(kSolved3 + "000\r\n", 3, &state));
    EXPECT_TRUE(parse_saved_state(kSolved3 + " 001 0 1 0", 3, &state));
}

TEST(SavedState, DamagedFilesAreRefused) {
    // 300 moves is the largest count accepted; this text is the base for the case one move past
    // it.
    const std::string three_hundred = kSolved3 + "300" + [] {
        std::string moves;
        for (int i = 0; i < 300; ++i) moves += "010";
        return moves;
    }();
    SavedState state;
    ASSERT_TRUE(parse_saved_state(three_hundred, 3, &state));
    EXPECT_EQ(state.count, 300);

    struct Case {
        const char* what;
        std::string text;
        int n;
    };
    // Each text departs from a good save in one respect. With N = 3 the layer digit may reach 3,
    // the whole cube, so 4 is refused. The 4 x 4 file read as 3 x 3 would give 111 as its count,
    // with 84 digits left where 333 are needed.
    const Case cases[] = {
        {"empty", "", 3},
        {"cut in the colours", kSolved3.substr(0, 50), 3},
        {"cut before the count", kSolved3, 3},
        {"fewer moves than counted", kSolved3 + "002010", 3},
        {"cut inside a move", kSolved3 + "00101", 3},
        {"more after the last move", kSolved3 + "001010010", 3},
        {"letters", kSolved3.substr(0, 20) + "ab" + kSolved3.substr(22) + "000", 3},
        {"colour 16", "16" + kSolved3.substr(2) + "000", 3},
        {"negative colour", "-1" + kSolved3.substr(2) + "000", 3},
        {"count 301", kSolved3 + "301", 3},
        {"layer past the whole cube", kSolved3 + "001410", 3},
        {"axis 0", kSolved3 + "001000", 3},
        {"axis 4", kSolved3 + "001040", 3},
        {"direction 2", kSolved3 + "001012", 3},
        {"a 3 x 3 file in a 4 x 4 game", kSolved3 + "000", 4},
        {"a 4 x 4 file in a 3 x 3 game", solved4() + "000", 3},
    };
    for (const Case& c : cases) EXPECT_FALSE(parse_saved_state(c.text, c.n, &state)) << c.what;
    EXPECT_FALSE(parse_saved_state(three_hundred + "010", 3, &state)) << "a move past 300";
}

class SavedStateFiles : public test::OnScreen {
protected:
    SavedStateFiles() : OnScreen(3, true) {}
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before a test reads it.
    void put(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
};

TEST_F(SavedStateFiles, EachSizeHasItsFile) {
    new_game(4);
    ASSERT_TRUE(write_saved_state());
    std::ifstream in(dir_ / "VISUAL4.CUB", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, solved4() + "000");
    SavedState state;
    EXPECT_TRUE(read_saved_state(&state));
    new_game(3);
    EXPECT_FALSE(read_saved_state(&state)) << "a 3 x 3 game reads only visual3.cub";
}

TEST_F(SavedStateFiles, MissingOversizedOrUnwritable) {
    new_game(3);
    SavedState state;
    EXPECT_FALSE(read_saved_state(&state));
    // The longest save the format allows is 195 + 900 = 1095 characters; this one has 5111.
    put("VISUAL3.CUB", kSolved3 + "000" + std::string(5000, ' '));
    EXPECT_FALSE(read_saved_state(&state)) << "oversized";
    std::filesystem::remove(dir_ / "VISUAL3.CUB");
    // The file has to go first, since a folder cannot be made under a name already taken.
    std::filesystem::create_directory(dir_ / "VISUAL3.CUB");
    EXPECT_FALSE(write_saved_state()) << "a folder in the file's place";
}

}  // namespace
}  // namespace cubegame
