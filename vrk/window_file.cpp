// window_file.cpp - the bytes of "Window1" and placing them on the screen.
#include "vrk/window_file.h"

namespace vrk {

std::vector<uint8_t> window_file_bytes(const WindowRect& r) {
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(2 + r.width() * r.height() * 2));
    // One byte per dimension is enough for any window of the 80 x 25 screen.
    bytes.push_back(uint8_t(r.width()));
    bytes.push_back(uint8_t(r.height()));
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) {
            bytes.push_back(cell_char(x, y));
            bytes.push_back(cell_attr(x, y));
        }
    return bytes;
}

bool place_window_file(const uint8_t* data, size_t size, int x, int y) {
    if (size < 2) return false;
    const int width = data[0], height = data[1];
    // An odd last byte is half a cell and is dropped: 7 bytes hold (7 - 2) / 2 = 2 cells.
    const size_t cells_held = (size - 2) / 2;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // The index follows the stored width, so cells that miss the screen still use up their
            // data and later rows stay aligned.
            const size_t i = size_t(row) * size_t(width) + size_t(column);
            if (i >= cells_held) return true;
            set_cell(x + column, y + row, data[2 + 2 * i], data[3 + 2 * i]);  // dropped off the screen
        }
    return true;
}

}  // namespace vrk
