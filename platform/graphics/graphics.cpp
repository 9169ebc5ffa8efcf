// graphics.cpp - modes, pages, palette, viewport and the error state of the
// graphics kernel, and what the BIOS and the hosts see of it.
//
// The EGA/VGA driver is linked in. initgraph sets the mode through the video
// BIOS (as a driver would), so the BIOS data area and the host follow; the
// BIOS calls gfx::bios_set_mode back, which lays out the pages.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/activity.h"
#include "platform/bios/bios.h"
#include "platform/bios/bios_internal.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_internal.h"
#include "platform/host/host.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"
#include "platform/memory.h"

namespace pc {
namespace gk {

// The one kernel state that the calls below, the drawing code and the host queries share. A mode
// set runs from initgraph or setgraphmode through show_mode to the video BIOS, which calls back
// into gfx::bios_set_mode and so into enter_mode, where the pages are allocated and the drawing
// state is reset. Two flags steer the rest: active means that pages exist to draw on, initialised
// means that a graphics session is open. restorecrtmode clears just the first, so setgraphmode can
// bring graphics back, while closegraph ends both. Failures are left in k.error until graphresult
// collects them.
Kernel k;

namespace {

// Six-bit EGA colours by palette index, decoded in palette_rgb. Entry 6 is 20 (binary 010100), red
// at two thirds plus green at one third, which gives AA 55 00. Entries 8 to 15 have bits 3 to 5
// set, adding 55 to each channel.
const signed char kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// How many initgraph calls "missing-once" has failed since the last reset.
int driver_failures = 0;

// DOSPC_GRAPHICS_DRIVER: "" (the driver works), "missing", "missing-once" or "none".
std::string driver_setting() {
    std::string v = setting("DOSPC_GRAPHICS_DRIVER");
    if (!v.empty() && v != "missing" && v != "missing-once" && v != "none")
        setting_error("DOSPC_GRAPHICS_DRIVER", v.c_str(), "missing, missing-once or none");
    return v;
}

// One row of the driver's mode table; bios_mode is the number handed to video::set_mode, and the
// sizes let show_mode check what the BIOS really set up.
struct ModeInfo {
    int width, height, pages;
    uint8_t bios_mode;
};

// The modes of the linked-in driver; false for a mode it does not have.
bool mode_info(int driver, int mode, ModeInfo* info) {
    // Mode numbers mean something only together with a driver: 2 is VGAHI for VGA but is refused
    // for EGA. On false, *info is left untouched.
    if (driver == EGA) {
        if (mode == EGALO) { *info = {640, 200, 4, 0x0E}; return true; }
        if (mode == EGAHI) { *info = {640, 350, 2, 0x10}; return true; }
    } else if (driver == VGA) {
        if (mode == VGALO) { *info = {640, 200, 4, 0x0E}; return true; }
        if (mode == VGAMED) { *info = {640, 350, 2, 0x10}; return true; }
        if (mode == VGAHI) { *info = {640, 480, 1, 0x12}; return true; }
    }
    return false;
}

// Restores all 16 entries and nothing else; the host is not told, so a caller that needs a redraw
// must ask for it.
void default_palette() {
    k.palette.size = 16;
    std::memcpy(k.palette.colors, kDefaultPalette, 16);
}

// Shows a mode of the driver through the video BIOS.
bool show_mode(int driver, int mode) {
    ModeInfo info;
    if (!mode_info(driver, mode, &info)) return false;
    // The BIOS calls gfx::bios_set_mode back, which lays out the pages.
    if (!video::set_mode(info.bios_mode) || !k.active || k.width != info.width || k.height != info.height)
        return false;
    k.driver = driver;
    k.mode = mode;
    return true;
}

// Back to the text mode that was on before graphics. The kernel is switched
// off first, so the BIOS mode set does not reset it again.
void leave_to_text() {
    k.active = false;
    // Width, height and page count keep their old values here while the pixel buffer is emptied,
    // which is why the readers below test k.active before using them.
    k.data.clear();
    k.data.shrink_to_fit();
    set_text_mode(k.text_mode);
}

}  // namespace

void set_error(int code) { k.error = code; }

// Both corners are inclusive, so 640 x 480 gives 0,0 to 639,479.
Rect page_rect() { return Rect{0, 0, int64_t(k.width) - 1, int64_t(k.height) - 1}; }

Rect clip_rect() {
    activity::note();  // every drawing call asks for its clip
    Rect r = page_rect();
    if (k.view.clip) {
        r.x0 = std::max<int64_t>(r.x0, k.view.left);
        r.y0 = std::max<int64_t>(r.y0, k.view.top);
        r.x1 = std::min<int64_t>(r.x1, k.view.right);
        r.y1 = std::min<int64_t>(r.y1, k.view.bottom);
    }
    return r;
}

// Needs k.width and k.height to be set already, because the full-screen viewport is derived from
// them. Pages, error code and registered fonts are not touched.
void defaults() {
    default_palette();
    k.colour = 15;
    k.bkcolour = 0;
    k.view = viewporttype{0, 0, k.width - 1, k.height - 1, 1};
    k.cpx = k.cpy = 0;
    k.line = linesettingstype{SOLID_LINE, 0xFFFF, NORM_WIDTH};
    k.line_bits = 0xFFFF;
    k.write_mode = COPY_PUT;
    k.fill = fillsettingstype{SOLID_FILL, 15};
    std::memset(k.user_fill, 0xFF, sizeof k.user_fill);
    k.text = textsettingstype{DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT};
    k.multx = k.divx = k.multy = k.divy = 1;
    k.arc = arccoordstype{};
}

// The size is stored before defaults() reads it, and both page numbers return to 0 so that neither
// can point past a smaller page count.
void enter_mode(int width, int height, int pages, uint8_t bios_mode) {
    k.active = true;
    k.width = width;
    k.height = height;
    k.pages = pages;
    k.visual = 0;
    k.active_page = 0;
    // One byte per pixel, pages one after another: 640 x 350 with 2 pages takes 448000 bytes.
    // assign also zeroes the old contents when the size stays the same.
    k.data.assign(size_t(width) * size_t(height) * size_t(pages), 0);
    defaults();
    // A bios_mode of 0 means the mode has no BIOS number, as from set_custom_mode, and the BIOS
    // data area is left alone.
    if (bios_mode) pokeb(bda::kSeg, bda::kVideoMode, bios_mode);
}

}  // namespace gk

using gk::k;

// --- start and end --------------------------------------------------------------

void EGAVGA_driver() {}

int registerbgidriver(void (*driver)()) {
    if (driver == &EGAVGA_driver) return VGA;
    gk::set_error(grInvalidDriver);
    return grInvalidDriver;
}

// With "none" the negative error code takes the place of the driver number, so a caller can tell
// failure by its sign. Either pointer may be null.
void detectgraph(int* graphdriver, int* graphmode) {
    int driver = VGA, mode = VGAHI;
    if (gk::driver_setting() == "none") {
        driver = grNotDetected;
        mode = 0;
        gk::set_error(grNotDetected);
    } else if (adapter() == Adapter::ega) {
        driver = EGA;
        mode = EGAHI;
    }
    if (graphdriver) *graphdriver = driver;
    if (graphmode) *graphmode = mode;
}

// The checks run from cheap to visible: nothing on screen changes until show_mode. Each failure
// goes both to k.error and, if the pointer is there, to *graphdriver, overwriting the requested
// driver; a caller that retries must set it again.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver) {
    (void)pathtodriver;  // the driver is linked in; no file is read
    auto fail = [&](int code) {
        gk::set_error(code);
        if (graphdriver) *graphdriver = code;
    };
    if (!graphdriver || !graphmode) return fail(grError);
    const std::string how = gk::driver_setting();
    // The counter goes up on each simulated failure, so "missing-once" lets the second call
    // through; reset_graphics arms it again.
    if (how == "missing" || (how == "missing-once" && gk::driver_failures == 0)) {
        ++gk::driver_failures;
        return fail(grFileNotFound);
    }
    int driver = *graphdriver, mode = *graphmode;
    if (driver == DETECT) {
        detectgraph(&driver, &mode);
        // A negative driver is already the error code from detectgraph, so it is passed on as it
        // is.
        if (driver < 0) return fail(driver);
        *graphmode = mode;
    }
    if (driver != EGA && driver != VGA) return fail(grInvalidDriver);
    // No adapter answers a driver that is named outright either.
    if (how == "none") return fail(grNotDetected);
    // The check is one-sided: a VGA request on an EGA adapter fails, but the EGA driver is
    // accepted on a VGA adapter.
    if (driver == VGA && adapter() == Adapter::ega) return fail(grNotDetected);
    gk::ModeInfo info;
    if (!gk::mode_info(driver, mode, &info)) return fail(grInvalidMode);
    // Remembered only when a session opens. A second initgraph without closegraph would read a
    // graphics mode here and lose the text mode to return to. Mode 7 is kept; anything else comes
    // back as 3.
    if (!k.initialised) {
        const uint8_t now = video_mode();
        k.text_mode = (now == 7) ? 7 : 3;
    }
    if (!gk::show_mode(driver, mode)) return fail(grNotDetected);
    k.initialised = true;
    *graphdriver = driver;
    gk::set_error(grOk);
    host::current().screen_changed();
}

// Tests initialised rather than active, so it still ends the session after restorecrtmode. A
// second call does nothing.
void closegraph() {
    if (!k.initialised) return;
    k.initialised = false;
    gk::forget_fonts();
    gk::leave_to_text();
}

// Reading clears the code, so a program that needs it twice must keep its own copy.
int graphresult() {
    int e = k.error;
    k.error = grOk;
    return e;
}

const char* grapherrormsg(int errorcode) {
    switch (errorcode) {
    case grOk: return "No error";
    case grNoInitGraph: return "graphics not started (initgraph has not run)";
    case grNotDetected: return "graphics adapter not detected";
    case grFileNotFound: return "driver file not found";
    case grInvalidDriver: return "invalid graphics driver";
    case grNoLoadMem: return "not enough memory to load the driver";
    case grNoScanMem: return "not enough memory for a scan fill";
    case grNoFloodMem: return "not enough memory for a flood fill";
    case grFontNotFound: return "font file not found";
    case grNoFontMem: return "not enough memory to load the font";
    case grInvalidMode: return "invalid graphics mode for this driver";
    case grError: return "graphics error";
    case grIOerror: return "graphics input/output error";
    case grInvalidFont: return "invalid font file";
    case grInvalidFontNum: return "invalid font number";
    case grInvalidVersion: return "invalid file version";
    default: break;
    }
    // The buffer is static: the returned text is overwritten by the next unknown code. The longest
    // int still fits, 23 characters of text plus 11 for the number.
    static char unknown[48];
    std::snprintf(unknown, sizeof unknown, "unknown graphics error %d", errorcode);
    return unknown;
}

// Still gives the last graphics mode after restorecrtmode, ready to be passed back to
// setgraphmode.
int getgraphmode() {
    if (!k.initialised) {
        gk::set_error(grNoInitGraph);
        return grNoInitGraph;
    }
    return k.mode;
}

void setgraphmode(int mode) {
    if (!k.initialised) return gk::set_error(grNoInitGraph);
    gk::ModeInfo info;
    // Checked before the BIOS is called, so an unknown number leaves the current screen as it is.
    // A valid one, even the current mode, clears the pages and resets the drawing state through
    // enter_mode.
    if (!gk::mode_info(k.driver, mode, &info)) return gk::set_error(grInvalidMode);
    if (!gk::show_mode(k.driver, mode)) return gk::set_error(grInvalidMode);
    host::current().screen_changed();
}

// Leaves initialised, driver and mode as they are and does not forget the fonts.
void restorecrtmode() {
    if (!k.initialised || !k.active) return;
    gk::leave_to_text();
}

int getmaxmode() {
    if (!k.initialised) return 0;
    return k.driver == VGA ? VGAHI : EGAHI;
}

void graphdefaults() {
    if (!k.active) return gk::set_error(grNoInitGraph);
    gk::defaults();
}

// --- screen --------------------------------------------------------------------

int getmaxx() { return k.active ? k.width - 1 : 0; }
int getmaxy() { return k.active ? k.height - 1 : 0; }
int getmaxcolor() { return 15; }

void cleardevice() {
    if (!k.active) return;
    activity::note();
    // Rows of a page are contiguous, so one fill from row 0 covers the active page; the viewport
    // and the other pages play no part.
    std::memset(gk::row(0), 0, size_t(k.width) * size_t(k.height));
    k.cpx = k.cpy = 0;
}

void setviewport(int left, int top, int right, int bottom, int clip) {
    if (!k.active) return gk::set_error(grNoInitGraph);
    // The edges are inclusive: on a 640-wide page right may be 639 but not 640. A refused call
    // keeps the old viewport, and clearviewport relies on this check to stay inside the page.
    if (left < 0 || top < 0 || right >= k.width || bottom >= k.height || left > right || top > bottom)
        return gk::set_error(grError);
    k.view = viewporttype{left, top, right, bottom, clip ? 1 : 0};
    k.cpx = k.cpy = 0;
}

void getviewsettings(viewporttype* vp) {
    if (vp) *vp = k.view;
}

void clearviewport() {
    if (!k.active) return;
    activity::note();
    // Clears the viewport's area whether or not its clip flag is set; the + 1 accounts for the
    // inclusive right edge.
    for (int y = k.view.top; y <= k.view.bottom; ++y)
        std::memset(gk::row(y) + k.view.left, 0, size_t(k.view.right - k.view.left + 1));
    k.cpx = k.cpy = 0;
}

// Only redirects later drawing through row(), so the host needs no notice; setvisualpage changes
// what is shown and does send one.
void setactivepage(int page) {
    if (!k.active) return;
    if (page < 0 || page >= k.pages) return gk::set_error(grError);
    k.active_page = page;
}

void setvisualpage(int page) {
    if (!k.active) return;
    if (page < 0 || page >= k.pages) return gk::set_error(grError);
    k.visual = page;
    host::current().screen_changed();
}

void getpalette(palettetype* palette) {
    if (!palette) return;
    // Outside a graphics mode the stored palette itself is reset, not just the copy handed out.
    if (!k.active) gk::default_palette();
    *palette = k.palette;
}

// color is a six-bit EGA colour, not an index. Pages store indices, so pixels already drawn with
// colornum change their look without being redrawn.
void setpalette(int colornum, int color) {
    if (colornum < 0 || colornum > 15 || color < 0 || color > 63) return gk::set_error(grError);
    k.palette.colors[colornum] = static_cast<signed char>(color);
    host::current().screen_changed();
}

void setallpalette(const palettetype* palette) {
    if (!palette) return;
    // Entries are handled one by one: a bad value records grError and is skipped, while the valid
    // ones before and after it still take effect.
    for (int i = 0; i < 16 && i < palette->size; ++i) {
        int c = palette->colors[i];
        if (c == -1) continue;  // -1 keeps the entry
        if (c < 0 || c > 63) {
            gk::set_error(grError);
            continue;
        }
        k.palette.colors[i] = static_cast<signed char>(c);
    }
    host::current().screen_changed();
}

// Square pixels give 10000:10000; the 350- and 200-line modes have taller
// pixels on a 4:3 screen, so a round circle is wider in pixels than high.
void getaspectratio(int* xasp, int* yasp) {
    const int h = k.active ? k.height : 480, w = k.active ? k.width : 640;
    // Computes 10000 * (4/3) * h / w, rounded down: 480 lines give 10000, 350 give 7291 and 200
    // give 4166.
    if (xasp) *xasp = int((10000LL * 4 * h) / (3LL * w));
    if (yasp) *yasp = 10000;
}

// The background is palette entry 0: setbkcolor shows colour `color` of the
// standard palette there.
void setbkcolor(int color) {
    // Wraps instead of refusing, so 20 becomes 4. getbkcolor returns this number, which a later
    // setpalette on entry 0 does not change.
    color &= 15;
    k.bkcolour = color;
    k.palette.colors[0] = gk::kDefaultPalette[color];
    host::current().screen_changed();
}

int getbkcolor() { return k.bkcolour; }

void setcolor(int color) { k.colour = color & 15; }
int getcolor() { return k.colour; }

// --- what the hosts and the BIOS see --------------------------------------------
namespace gfx {

bool active() { return k.active; }
int width() { return k.active ? k.width : 0; }
int height() { return k.active ? k.height : 0; }
int pages() { return k.active ? k.pages : 0; }
int visual_page() { return k.visual; }

uint8_t page_pixel(int page, int x, int y) {
    if (!k.active || page < 0 || page >= k.pages || x < 0 || y < 0 || x >= k.width || y >= k.height) return 0;
    // Pages, rows, then columns: in 640 x 350, page 1, x 3, y 2 is (350 + 2) * 640 + 3 = 225283.
    return k.data[(size_t(page) * size_t(k.height) + size_t(y)) * size_t(k.width) + size_t(x)];
}

// Bypasses viewport and clipping; points outside the page are dropped, and the host is not
// notified.
void set_page_pixel(int page, int x, int y, uint8_t colour) {
    if (!k.active || page < 0 || page >= k.pages || x < 0 || y < 0 || x >= k.width || y >= k.height) return;
    k.data[(size_t(page) * size_t(k.height) + size_t(y)) * size_t(k.width) + size_t(x)] = colour & 15;
}

// The pointer goes stale when k.data is reassigned or released, so it must not be kept across a
// mode change.
const uint8_t* page_data(int page) {
    if (!k.active || page < 0 || page >= k.pages) return nullptr;
    return k.data.data() + size_t(page) * size_t(k.width) * size_t(k.height);
}

// EGA colour bits: 0 blue, 1 green, 2 red at two thirds, 3..5 the same at one third.
void palette_rgb(uint8_t out[16][3]) {
    for (int i = 0; i < 16; ++i) {
        // Colour 57 (binary 111001) has blue at both strengths and red and green at one third
        // only, giving 55 55 FF.
        int c = (k.active ? k.palette.colors[i] : gk::kDefaultPalette[i]) & 63;
        out[i][0] = uint8_t(((c >> 2) & 1) * 0xAA + ((c >> 5) & 1) * 0x55);
        out[i][1] = uint8_t(((c >> 1) & 1) * 0xAA + ((c >> 4) & 1) * 0x55);
        out[i][2] = uint8_t(((c >> 0) & 1) * 0xAA + ((c >> 3) & 1) * 0x55);
    }
}

// Sets active but neither initialised nor the driver and mode numbers; show_mode and initgraph
// fill those in when the call came from them.
bool bios_set_mode(uint8_t mode) {
    switch (mode) {
    case 0x0E: gk::enter_mode(640, 200, 4, mode); return true;
    case 0x10: gk::enter_mode(640, 350, 2, mode); return true;
    case 0x12: gk::enter_mode(640, 480, 1, mode); return true;
    default: return false;
    }
}

// Unlike leave_to_text it makes no BIOS call; it only puts the kernel's own state back, including
// the simulated driver failures.
void reset_graphics() {
    gk::forget_fonts();
    k.active = false;
    k.initialised = false;
    k.data.clear();
    k.data.shrink_to_fit();
    k.width = k.height = k.pages = 0;
    k.visual = k.active_page = 0;
    k.error = grOk;
    k.text_mode = 3;
    gk::driver_failures = 0;
    gk::default_palette();
}

bool set_custom_mode(int width, int height, int pages) {
    // The limits cap the buffer at 4096 * 4096 * 8 bytes, 128 MiB. A refused size changes nothing.
    if (width < 1 || height < 1 || pages < 1 || width > 4096 || height > 4096 || pages > 8) return false;
    gk::forget_fonts();
    gk::enter_mode(width, height, pages, 0);
    k.initialised = true;
    // Stand for a normal session so that calls which read them work, although the page size need
    // not match VGAHI.
    k.driver = VGA;
    k.mode = VGAHI;
    k.error = grOk;
    return true;
}

}  // namespace gfx
}  // namespace pc
