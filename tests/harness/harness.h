// harness.h - runs a program of the suite headless and reads back what it left.
//
//     harness::Options o;
//     o.keys = "\"hello\" Enter Esc";
//     o.files["DATA.TXT"] = "1 2 3\r\n";
//     harness::Result r = harness::run(PCTEST_BIN, o);
//     EXPECT_EQ(r.exit_code, 3);
//     harness::Snapshot s = r.snapshot();
//     EXPECT_EQ(s.text(1, 5, 5), "hello");
//
// Every run gets a fresh temporary folder: the program runs in its "c"
// subfolder (drive C:, where the given files are put); the key script, the
// snapshots and the tone log go to its "out" subfolder. The folder is removed
// when the last Result that refers to it goes, unless DOSPC_KEEP_TEST_DIRS is
// set.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace harness {

struct Options {
    std::vector<std::string> args;                  // UTF-8, as a user would type them
    std::map<std::string, std::string> files;       // name in the program's folder -> contents
    std::vector<std::filesystem::path> copies;      // host files copied into the program's folder
    std::map<std::string, std::string> env;         // more settings; an empty value unsets one
    std::string keys;                               // the key script
    bool final_snapshot = true;                     // DOSPC_SNAPSHOT = out/final
    int timeout_seconds = 60;                       // a run that takes longer is killed
};

// One snapshot: cells, attributes and the picture.
struct Snapshot {
    bool text_present = false;               // .txt and .attr (text modes)
    std::vector<std::string> rows;           // UTF-8, one per screen row
    std::vector<std::string> cells;          // the same rows as CP866 bytes
    std::vector<std::vector<uint8_t>> attrs; // attribute per cell
    int width = 0, height = 0;               // the PNG (0 when missing)
    std::vector<std::array<uint8_t, 3>> rgb; // width * height pixels

    // 1-based cell coordinates; texts are UTF-8.
    std::string text(int col, int row, int length) const;
    uint8_t attr(int col, int row) const;
    std::array<uint8_t, 3> pixel(int x, int y) const;
    int colour(int x, int y) const;  // colour_index of the pixel
};

Snapshot load_snapshot(const std::filesystem::path& prefix);

// The index 0..15 of the standard 16-colour palette nearest to an RGB.
int colour_index(uint8_t r, uint8_t g, uint8_t b);

struct Tone {
    long hz = 0, ms = 0, divisor = 0;
};
std::vector<Tone> read_tones(const std::filesystem::path& log);

// The whole of a host file ("" when it cannot be read).
std::string read_file(const std::filesystem::path& path);

struct Result {
    int exit_code = -1;   // -1 when the run was killed (timeout or signal)
    bool timed_out = false;
    std::string out, err; // standard output (UTF-8) and standard error
    std::filesystem::path dir;      // the program's folder (C:)
    std::filesystem::path out_dir;  // key script, snapshots, tone log

    Snapshot snapshot(const std::string& name = "final") const { return load_snapshot(out_dir / name); }
    std::vector<Tone> tones() const { return read_tones(out_dir / "tones.txt"); }
    std::string file(const std::string& name) const { return read_file(dir / name); }
    bool has_file(const std::string& name) const { return std::filesystem::exists(dir / name); }

    std::shared_ptr<void> keep;  // owns the temporary folder
};

Result run(const std::string& program, const Options& options);

}  // namespace harness
