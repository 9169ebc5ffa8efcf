// test_support.h - what the cubegame tests share: the solved games' saved
// text, the faces as values, and a machine in the game's graphics mode.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cubegame/cube_model.h"
#include "platform/graphics/graphics.h"
#include "platform/machine.h"

namespace cubegame::test {

// The colours of the solved cube as a save file writes them.
inline const std::string kSolved3 =
    "121212121212121212131313131313131313090909090909090909111111111111111111141414141414141414101010101010101010";
inline std::string solved4() {
    std::string s;
    for (const char* colour : {"12", "13", "09", "11", "14", "10"})
        for (int i = 0; i < 16; ++i) s += colour;
    return s;
}

using Faces = std::array<std::array<int16_t, 16>, 6>;

inline Faces faces_now() {
    Faces f;
    for (int i = 0; i < 6; ++i)
        for (int c = 0; c < 16; ++c) f[i][c] = cube_faces[i][c];
    return f;
}

inline Faces solved_faces() {
    Faces f;
    for (int i = 0; i < 6; ++i) f[i].fill(solved_colour(i));
    return f;
}

inline void use_size(int n) {
    cube_size = int16_t(n);
    size_fix = int16_t(n == 3);
}

// A booted machine in EGA 640 x 350 with two pages and a solved cube of the
// given size; with_folder gives drive C: a fresh folder of its own.
class OnScreen : public ::testing::Test {
protected:
    explicit OnScreen(int n = 3, bool with_folder = false) : n_(n), with_folder_(with_folder) {}
    void SetUp() override {
        if (with_folder_) {
            const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
            dir_ = std::filesystem::temp_directory_path() / ("cubegame_" + std::to_string(::getpid()) + "_" +
                                                              info->test_suite_name() + "_" + info->name());
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
        }
        pc::boot_for_test(dir_.string());
        int driver = pc::EGA, mode = pc::EGAHI;
        pc::initgraph(&driver, &mode, "");
        ASSERT_EQ(pc::graphresult(), pc::grOk);
        use_size(n_);
        set_solved_cube();
    }
    void TearDown() override {
        if (with_folder_) std::filesystem::remove_all(dir_);
    }
    static std::vector<uint8_t> page(int p) {
        const uint8_t* data = pc::gfx::page_data(p);
        return {data, data + 640 * 350};
    }
    int n_;
    bool with_folder_;
    std::filesystem::path dir_;
};

}  // namespace cubegame::test
