// graphics.cpp - modes, pages and the palette of the graphics kernel.
#include "platform/graphics.h"

#include <cstring>
#include <vector>

#include "platform/memory.h"

namespace pc {
namespace {

// The one state behind all functions here. Pages lie one after another in data, each row by row
// with one byte per pixel.
struct Screen {
    bool active = false;
    int width = 0;
    int height = 0;
    int pages = 0;
    int visual = 0;
    int active_page = 0;
    std::vector<uint8_t> data;  // pages * width * height
    palettetype palette{};
};
Screen screen;

// Six-bit colour numbers for the 16 pixel values; palette_rgb turns them into RGB.
const signed char kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

void enter_mode(int width, int height, int pages, uint8_t bios_mode) {
    screen.active = true;
    screen.width = width;
    screen.height = height;
    screen.pages = pages;
    screen.visual = 0;
    screen.active_page = 0;
    // Sizes the pages and clears them to 0 in one step; mode 0Eh takes 640 * 200 * 4 = 512000
    // bytes.
    screen.data.assign(size_t(width) * size_t(height) * size_t(pages), 0);
    screen.palette.size = 16;
    std::memcpy(screen.palette.colors, kDefaultPalette, 16);
    pokeb(bda::kSeg, bda::kVideoMode, bios_mode);
}

}  // namespace

namespace gfx {

bool active() { return screen.active; }
int width() { return screen.width; }
int height() { return screen.height; }
int pages() { return screen.pages; }
int visual_page() { return screen.visual; }

uint8_t page_pixel(int page, int x, int y) {
    if (!screen.active || page < 0 || page >= screen.pages || x < 0 || y < 0 || x >= screen.width ||
        y >= screen.height)
        return 0;
    // In mode 10h, page 1, x 5, y 2 is at (350 + 2) * 640 + 5 = 225285.
    return screen.data[(size_t(page) * size_t(screen.height) + size_t(y)) * size_t(screen.width) + size_t(x)];
}

// Pixels outside the page are ignored. The mask keeps the value within the 16 palette entries.
void set_page_pixel(int page, int x, int y, uint8_t colour) {
    if (!screen.active || page < 0 || page >= screen.pages || x < 0 || y < 0 || x >= screen.width ||
        y >= screen.height)
        return;
    screen.data[(size_t(page) * size_t(screen.height) + size_t(y)) * size_t(screen.width) + size_t(x)] =
        colour & 15;
}

// The pointer must not be kept across a mode change or a reset, as both replace the contents of
// data.
const uint8_t* page_data(int page) {
    if (!screen.active || page < 0 || page >= screen.pages) return nullptr;
    return screen.data.data() + size_t(page) * size_t(screen.width) * size_t(screen.height);
}

void palette_rgb(uint8_t out[16][3]) {
    for (int i = 0; i < 16; ++i) {
        int c = screen.active ? screen.palette.colors[i] & 63 : kDefaultPalette[i];
        // Bits 2, 1, 0 add AAh to red, green, blue, and bits 5, 4, 3 add 55h. Entry 6 holds 20,
        // bits 4 and 2, which gives AAh, 55h, 0.
        out[i][0] = uint8_t(((c >> 2) & 1) * 0xAA + ((c >> 5) & 1) * 0x55);
        out[i][1] = uint8_t(((c >> 1) & 1) * 0xAA + ((c >> 4) & 1) * 0x55);
        out[i][2] = uint8_t(((c >> 0) & 1) * 0xAA + ((c >> 3) & 1) * 0x55);
    }
}

// An unknown mode returns false and leaves the current screen as it was.
bool bios_set_mode(uint8_t mode) {
    switch (mode) {
    case 0x0E: enter_mode(640, 200, 4, mode); return true;
    case 0x10: enter_mode(640, 350, 2, mode); return true;
    case 0x12: enter_mode(640, 480, 1, mode); return true;
    default: return false;
    }
}

// Afterwards no mode is active, so page_pixel gives 0 and page_data null until a mode is set
// again.
void reset_graphics() {
    screen = Screen{};
}

}  // namespace gfx
}  // namespace pc
