// core_test_util.h - small helpers shared by the platform core's unit tests.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cpu.h"

namespace pc::test {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A temporary path of the running test's own: ctest runs the cases side by side.
inline std::filesystem::path temp_path(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("dospc_" + what + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Whether a file the process holds open at path stays out of the programs it
// starts (close-on-exec); false also when no descriptor refers to path.
inline bool kept_from_children(const std::filesystem::path& path) {
    const std::filesystem::path want = std::filesystem::weakly_canonical(path);
    bool found = false, all_closed = true;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(e.path(), ec) != want) continue;
        found = true;
        const int flags = ::fcntl(std::stoi(e.path().filename().string()), F_GETFD);
        all_closed = all_closed && flags >= 0 && (flags & FD_CLOEXEC);
    }
    return found && all_closed;
}

// "INT n" with the four general registers.
inline Regs call_int(uint8_t n, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    interrupt(n, r);
    return r;
}

}  // namespace pc::test
