// saved_state_fuzz.cpp - libFuzzer entry for cubegame's saved game
// ("visual3.cub", "visual4.cub").
//
// Random bytes are read as the saved game of a 3 x 3 and of a 4 x 4 cube.
// The reader must not crash; a game it takes goes into the model, is written
// out and read back to the same text, and its history undone turn by turn
// (as F1 does) leaves only colours 0..15.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cubegame/cube_model.h"
#include "cubegame/game.h"
#include "cubegame/saved_state.h"
#include "platform/fuzz/fuzz_machine.h"

namespace {

using namespace cubegame;

void use_size(int n) {
    cube_size = int16_t(n);
    size_fix = n == 3 ? 1 : 0;
}

void play_back() {
    static SavedState again;
    const std::string once = format_saved_state();
    if (!parse_saved_state(once, cube_size, &again)) std::abort();  // the reader refuses what the writer wrote
    apply_saved_state(again);
    if (format_saved_state() != once) std::abort();
    while (move_count > 0) {
        const Move m = move_history[--move_count];
        if (m.layer < cube_size) rotate_layer(m.axis, m.layer, (m.direction + 1) % 2);
        else rotate_cube(m.axis, (m.direction + 1) % 2);
    }
    for (int f = 0; f < 6; ++f)
        for (int i = 0; i < cube_size * cube_size; ++i)
            if (cube_faces[f][i] < 0 || cube_faces[f][i] > 15) std::abort();
}

// Seeds: a solved game of each size and one with a short history.
void write_seeds() {
    for (int n : {3, 4}) {
        use_size(n);
        set_solved_cube();
        move_count = 0;
        pc::fuzz::write_seed("solved" + std::to_string(n), format_saved_state());
        const Move moves[] = {{0, 1, 0}, {int16_t(n), 2, 1}, {int16_t(n - 1), 3, 0}};
        for (const Move& m : moves) {
            if (m.layer < n) rotate_layer(m.axis, m.layer, m.direction);
            else rotate_cube(m.axis, m.direction);
            move_history[move_count++] = m;
        }
        pc::fuzz::write_seed("played" + std::to_string(n), format_saved_state());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pc::fuzz::write_seeds_if_asked(write_seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static SavedState state;
    for (int n : {3, 4}) {
        if (!parse_saved_state(text, n, &state)) continue;
        use_size(n);
        apply_saved_state(state);
        play_back();
    }
    return 0;
}
