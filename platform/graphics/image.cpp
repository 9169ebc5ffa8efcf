// image.cpp - getimage, putimage and imagesize.
//
// An image is a 4-byte header, the width - 1 and the height - 1 as
// little-endian words, then one palette index per pixel, row by row.
// getimage reads the active page (pixels outside it read as 0); putimage
// writes through the clip rectangle.
#include <algorithm>
#include <cstring>

#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_internal.h"

namespace pc {

using gk::k;

namespace {

// Copies rectangles of pixels between the page and a caller's buffer. A caller asks imagesize for
// the byte count, lets getimage fill a buffer of that size and hands it to putimage, which takes
// the width and height from the header and not from its arguments. Coordinates are widened to 64
// bits and moved by the viewport's origin before they are cut to the page or the clip rectangle.
constexpr int64_t kMaxSide = 65536;  // what the header's words can hold

}  // namespace

// Corners may come in either order and both count: (0, 0) to (15, 11) is 16 x 12 pixels, so 196
// bytes.
size_t imagesize(int left, int top, int right, int bottom) {
    const int64_t w = std::llabs(int64_t(right) - left) + 1, h = std::llabs(int64_t(bottom) - top) + 1;
    if (w > kMaxSide || h > kMaxSide) {
        gk::set_error(grError);
        return 0;
    }
    return size_t(4 + w * h);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    if (!bitmap) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int64_t w = int64_t(right) - left + 1, h = int64_t(bottom) - top + 1;
    if (w > kMaxSide || h > kMaxSide) return gk::set_error(grError);
    uint8_t* out = static_cast<uint8_t*>(bitmap);
    out[0] = uint8_t(w - 1);
    out[1] = uint8_t((w - 1) >> 8);
    out[2] = uint8_t(h - 1);
    out[3] = uint8_t((h - 1) >> 8);
    uint8_t* p = out + 4;
    const gk::Rect page = k.active ? gk::page_rect() : gk::Rect{};
    for (int64_t y = 0; y < h; ++y, p += w) {
        std::memset(p, 0, size_t(w));
        const int64_t py = gk::sy(top + y);
        if (py < page.y0 || py > page.y1) continue;
        // With left at screen column -2 and w = 5, x0 is 0 and x1 is 2, so three pixels go to p +
        // 2 and the first two bytes keep their zeros.
        const int64_t x0 = std::max(gk::sx(left), page.x0), x1 = std::min(gk::sx(left) + w - 1, page.x1);
        if (x0 <= x1) std::memcpy(p + (x0 - gk::sx(left)), gk::row(py) + x0, size_t(x1 - x0 + 1));
    }
}

void putimage(int left, int top, const void* bitmap, int op) {
    if (!k.active || !bitmap) return;
    if (op < COPY_PUT || op > NOT_PUT) return gk::set_error(grError);
    const uint8_t* in = static_cast<const uint8_t*>(bitmap);
    const int64_t w = int64_t(in[0] | (in[1] << 8)) + 1, h = int64_t(in[2] | (in[3] << 8)) + 1;
    const uint8_t* src = in + 4;
    const gk::Rect clip = gk::clip_rect();
    const int64_t ox = gk::sx(left), oy = gk::sy(top);
    const int64_t y0 = std::max(oy, clip.y0), y1 = std::min(oy + h - 1, clip.y1);
    const int64_t x0 = std::max(ox, clip.x0), x1 = std::min(ox + w - 1, clip.x1);
    for (int64_t y = y0; y <= y1; ++y) {
        // Skips the rows and columns cut off at the top and left, so the visible part keeps its
        // place in the image.
        const uint8_t* s = src + (y - oy) * w + (x0 - ox);
        uint8_t* d = gk::row(y) + x0;
        for (int64_t x = x0; x <= x1; ++x, ++s, ++d) {
            const uint8_t c = *s & 15;
            switch (op) {
            case COPY_PUT: *d = c; break;
            case XOR_PUT: *d = uint8_t(*d ^ c); break;
            case OR_PUT: *d = uint8_t(*d | c); break;
            case AND_PUT: *d = uint8_t(*d & c); break;
            default: *d = uint8_t(~c & 15); break;
            }
        }
    }
}

}  // namespace pc
