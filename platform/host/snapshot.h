// snapshot.h - what the screen shows, written to files.
//
// Text modes: PREFIX.txt (25 lines of 80 characters, UTF-8, pictographs for
// codes 0..31 and 127), PREFIX.attr (25 lines of 80 two-digit hex attributes)
// and PREFIX.png (640 x 400, the 8x16 console font, 16 colours). Graphics
// modes: PREFIX.png of the visual page at its own size (no scaling).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc::snapshot {

// Returns false (with a message on stderr) when a file cannot be written.
bool write(const std::string& prefix);

// The picture the screen shows now: width x height palette indices and the
// 16-colour palette as RGB (what hosts draw).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // palette indices
    uint8_t rgb[16][3] = {};
};
Picture render();

bool write_png(const std::string& path, const Picture& picture);

// The 16 colours of the standard VGA palette, as text modes show them.
extern const uint8_t kTextPalette[16][3];

}  // namespace pc::snapshot
