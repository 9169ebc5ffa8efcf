// window_file.h - the window file "Window1": byte W, byte H, then W x H
// cells row by row, each the character byte and the attribute byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vrk/screen_unit.h"

namespace vrk {

inline constexpr const char* kWindowFileName = "Window1";

// The bytes of the file for the window r of the screen.
std::vector<uint8_t> window_file_bytes(const WindowRect& r);

// Puts the cells of a window file with their top-left corner at screen cell
// (x, y). Cells that would fall off the screen are dropped, and a file shorter
// than its size bytes promise gives only the cells it holds. False when the
// data has no size bytes.
bool place_window_file(const uint8_t* data, size_t size, int x, int y);

}  // namespace vrk
