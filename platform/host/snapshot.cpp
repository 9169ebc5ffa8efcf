// Snapshots: the text screen as text and attributes, any screen as PNG.
#include "platform/host/snapshot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/bios/bios_internal.h"
#include "platform/bios/console_fonts.h"
#include "platform/bios/mouse.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace pc::snapshot {

// Saves the current screen to files that share a prefix. write first stores a text screen as
// characters and attributes, then has render turn the screen, text or graphics, into palette
// indices, which write_png stores with their 16 colours. A file error is reported on stderr by
// fail and comes back as false through write, which then stops; files finished before it stay on
// disk. This table gives the colours of text pictures, indexed by the colour numbers of the
// attributes.
const uint8_t kTextPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

namespace {
// Foreground and background colour of an attribute; mode 7 shows the
// monochrome rules (reverse 70h, invisible when the foreground is 0,
// bright with bit 3); underline is left out.
void cell_colours(uint8_t attr, bool mono, uint8_t* fg, uint8_t* bg, bool* underline) {
    *underline = false;
    // Bit 7 is left out of the background, so a blinking cell is drawn in its bright phase: 0xCF
    // gives 15 on 4.
    if (!mono) {
        *fg = attr & 0x0F;
        *bg = (attr >> 4) & 0x07;
        return;
    }
    // The order of the tests matters, as reverse also has foreground 0 and would otherwise turn
    // invisible. 0x70 gives 0 on 7, 0x08 gives 0 on 0, 0x09 gives 15 on 0 with an underline.
    const uint8_t f = attr & 0x07, b = (attr >> 4) & 0x07;
    if (b == 7 && f == 0) {
        *fg = 0;
        *bg = 7;
    } else if (f == 0) {
        *fg = 0;
        *bg = 0;
    } else {
        *fg = (attr & 0x08) ? 15 : 7;
        *bg = 0;
        *underline = f == 1;
    }
}

bool fail(const std::string& path) {
    std::fprintf(stderr, "cannot write the snapshot %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
}

// Both files have one line per screen row. The attribute file has two hex digits per cell and no
// separators, so 0x1E becomes 1E and the cell in column x starts at digit 2 * x.
bool write_text_files(const std::string& prefix) {
    const int cols = video::columns(), rows = video::rows();
    std::string txt, attr;
    static const char kHex[] = "0123456789ABCDEF";
    for (int y = 0; y < rows; ++y) {
        std::string line;
        for (int x = 0; x < cols; ++x) {
            far_ptr c = video::cell(x, y);
            line += char(c[0]);
            attr += kHex[c[1] >> 4];
            attr += kHex[c[1] & 15];
        }
        txt += cp866_to_utf8(line, true);
        txt += '\n';
        attr += '\n';
    }
    for (const auto& [ext, data] : {std::pair{".txt", &txt}, std::pair{".attr", &attr}}) {
        const std::string path = prefix + ext;
        // Binary mode keeps the line ends as single newline characters on every platform.
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return fail(path);
        bool ok = std::fwrite(data->data(), 1, data->size(), f) == data->size();
        // fclose stands first so that the file is closed even after a short write. Its result
        // counts too, because buffered data may reach the disk only then.
        ok = std::fclose(f) == 0 && ok;
        if (!ok) return fail(path);
    }
    return true;
}
}  // namespace

Picture render() {
    Picture p;
    if (gfx::active()) {
        p.width = gfx::width();
        p.height = gfx::height();
        gfx::palette_rgb(p.rgb);
        const uint8_t* page = gfx::page_data(gfx::visual_page());
        // Without page data the picture is filled with index 0, so pixels still holds width *
        // height entries, as write_png needs.
        if (page) p.pixels.assign(page, page + size_t(p.width) * size_t(p.height));
        else p.pixels.assign(size_t(p.width) * size_t(p.height), 0);
        return p;
    }
    std::memcpy(p.rgb, kTextPalette, sizeof p.rgb);
    const int cols = video::columns(), rows = video::rows();
    const bool mono = peekb(bda::kSeg, bda::kVideoMode) == 7;
    p.width = cols * 8;
    p.height = rows * 16;
    p.pixels.assign(size_t(p.width) * size_t(p.height), 0);
    int mouse_col = -1, mouse_row = -1;
    // The driver's position counts 8 units per cell both across and down, so (40, 24) is column 5,
    // row 3. A hidden pointer leaves -1, which matches no cell.
    if (mouse::pointer_visible()) {
        int mx, my;
        mouse::position(&mx, &my);
        mouse_col = mx / 8;
        mouse_row = my / 8;
    }
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            far_ptr c = video::cell(x, y);
            uint8_t a = c[1];
            // The XOR inverts the three colour bits of foreground and background and leaves
            // brightness and bit 7 alone: 0x07 becomes 0x70.
            if (x == mouse_col && y == mouse_row) a ^= 0x77;  // the driver's text pointer
            uint8_t fg, bg;
            bool underline;
            cell_colours(a, mono, &fg, &bg, &underline);
            for (int gy = 0; gy < 16; ++gy) {
                uint8_t bits = font8x16[c[0]][gy];
                // The underline replaces the glyph's bottom line across the full width of the
                // cell.
                if (underline && gy == 15) bits = 0xFF;
                uint8_t* row = &p.pixels[size_t(y * 16 + gy) * size_t(p.width) + size_t(x * 8)];
                // Bit 7 of a font byte is the leftmost pixel, so the mask moves right with gx.
                for (int gx = 0; gx < 8; ++gx) row[gx] = (bits & (0x80 >> gx)) ? fg : bg;
            }
        }
    return p;
}

// The picture must hold at least width * height pixels, since the rows are read without a check.
bool write_png(const std::string& path, const Picture& picture) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Either pointer may be null here, and libpng's destroy function accepts that.
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return fail(path);
    }
    // Made before setjmp: an error longjmps back over everything made after it.
    std::vector<uint8_t> row(size_t(picture.width));
    // libpng reports an error by jumping back here, where setjmp then returns nonzero. This one
    // branch therefore cleans up for all the png calls below it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return fail(path);
    }
    png_init_io(png, f);
    // A bit depth of 4 stores two pixels in a byte and allows just the 16 palette entries set
    // below.
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i].red = picture.rgb[i][0];
        palette[i].green = picture.rgb[i][1];
        palette[i].blue = picture.rgb[i][2];
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    png_set_packing(png);  // rows are given one index a byte
    for (int y = 0; y < picture.height; ++y) {
        // Each index is cut to four bits, since a larger one would not fit the packed row.
        for (int x = 0; x < picture.width; ++x) row[size_t(x)] = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] & 15;
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last buffered bytes may be written only on closing, so a full disk can still show up
    // here.
    if (std::fclose(f) != 0) return fail(path);
    return true;
}

bool write(const std::string& prefix) {
    // A graphics screen gets only the PNG. A text screen gets all three files, and no PNG is tried
    // if one of the text files fails.
    if (video::text_mode() && !write_text_files(prefix)) return false;
    return write_png(prefix + ".png", render());
}

}  // namespace pc::snapshot
