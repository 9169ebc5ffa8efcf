// platform/graphics/ - the graphics kernel: modes, pages and palette, lines
// and shapes, fills, images, the bitmap and stroked fonts, and the stroked
// font file format (font_file.h, which tools/chrfont writes). Programs
// include graphics.h; graphics_internal.h is what the kernel's files share.
//
// graphics.h - the graphics kernel (BGI kind) of the software PC.
//
// Modes (driver, mode -> size, pages):
//   EGA 3 / EGALO 0 and VGA 9 / VGALO 0: 640 x 200, 4 pages
//   EGA 3 / EGAHI 1 and VGA 9 / VGAMED 1: 640 x 350, 2 pages
//   VGA 9 / VGAHI 2: 640 x 480, 1 page
// Autodetection (driver DETECT) gives DOSPC_ADAPTER: VGA/VGAHI by default,
// EGA/EGAHI for "ega". A page is an array of palette indices 0..15; the host
// shows the visual page through the 16-colour palette. Text video RAM is a
// separate buffer: closegraph returns to a cleared text screen in the mode
// that was current before initgraph.
//
// Coordinates are pixels from the top-left, y downwards, relative to the
// viewport; nothing is ever written or read outside the page. Colours are
// masked to 0..15. Fonts: DEFAULT_FONT is the 8x8 CP866 bitmap font
// (textwidth = 8 * size * length, textheight = 8 * size, sizes 1..10, clipped
// per pixel); stroked fonts are our own format (files "trip.chr", "litt.chr",
// ... made at build time) loaded from the current DOS folder.
//
// After every initgraph: colour 15 (getmaxcolor), background 0, solid line of
// thickness 1, solid fill in colour 15, DEFAULT_FONT horizontal size 1,
// justification LEFT_TEXT/TOP_TEXT, full-screen viewport with clipping,
// current position (0,0), user character size 1/1, default palette.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

enum graphics_drivers { DETECT = 0, CGA = 1, MCGA = 2, EGA = 3, EGA64 = 4, EGAMONO = 5, IBM8514 = 6,
                        HERCMONO = 7, ATT400 = 8, VGA = 9, PC3270 = 10 };
enum graphics_modes { EGALO = 0, EGAHI = 1, VGALO = 0, VGAMED = 1, VGAHI = 2 };

enum graphics_errors {
    grOk = 0, grNoInitGraph = -1, grNotDetected = -2, grFileNotFound = -3, grInvalidDriver = -4,
    grNoLoadMem = -5, grNoScanMem = -6, grNoFloodMem = -7, grFontNotFound = -8, grNoFontMem = -9,
    grInvalidMode = -10, grError = -11, grIOerror = -12, grInvalidFont = -13, grInvalidFontNum = -14,
    grInvalidVersion = -18
};

enum COLORS { BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY, DARKGRAY, LIGHTBLUE,
              LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE };

enum line_styles { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

enum fill_patterns { EMPTY_FILL, SOLID_FILL, LINE_FILL, LTSLASH_FILL, SLASH_FILL, BKSLASH_FILL,
                     LTBKSLASH_FILL, HATCH_FILL, XHATCH_FILL, INTERLEAVE_FILL, WIDE_DOT_FILL,
                     CLOSE_DOT_FILL, USER_FILL };

enum putimage_ops { COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT };

enum font_names { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3, GOTHIC_FONT = 4 };
enum { HORIZ_DIR = 0, VERT_DIR = 1 };
enum { USER_CHAR_SIZE = 0 };
enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

struct viewporttype { int left, top, right, bottom, clip; };
struct linesettingstype { int linestyle; unsigned upattern; int thickness; };
struct fillsettingstype { int pattern; int color; };
struct textsettingstype { int font, direction, charsize, horiz, vert; };
struct palettetype { unsigned char size; signed char colors[16]; };
struct pointtype { int x, y; };
struct arccoordstype { int x, y, xstart, ystart, xend, yend; };

// --- start and end --------------------------------------------------------------
// The linked-in EGA/VGA driver; registerbgidriver(EGAVGA_driver) returns its
// number (>= 0), anything else grInvalidDriver.
void EGAVGA_driver();
int registerbgidriver(void (*driver)());
void detectgraph(int* graphdriver, int* graphmode);
// DOSPC_GRAPHICS_DRIVER=missing makes every initgraph fail with grFileNotFound;
// "missing-once" fails only the first one (a program that asks for another
// driver path can then go on); "none" makes detectgraph and autodetection
// report grNotDetected. A failed initgraph puts the error in *graphdriver.
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void closegraph();
int graphresult();                 // the last error, then cleared to grOk
const char* grapherrormsg(int errorcode);
int getgraphmode();
void setgraphmode(int mode);
void restorecrtmode();
int getmaxmode();
void graphdefaults();

// --- screen --------------------------------------------------------------------
int getmaxx();
int getmaxy();
int getmaxcolor();
void cleardevice();
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype* vp);
void clearviewport();
void setactivepage(int page);
void setvisualpage(int page);
void getpalette(palettetype* palette);
void setpalette(int colornum, int color);
void setallpalette(const palettetype* palette);
void getaspectratio(int* xasp, int* yasp);
void setbkcolor(int color);
int getbkcolor();
void setcolor(int color);
int getcolor();

// --- lines and pixels -------------------------------------------------------------
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void getlinesettings(linesettingstype* ls);
void setwritemode(int mode);   // COPY_PUT or XOR_PUT for lines
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void linerel(int dx, int dy);
void moveto(int x, int y);
void moverel(int dx, int dy);
int getx();
int gety();
void rectangle(int left, int top, int right, int bottom);
void drawpoly(int numpoints, const int* polypoints);
void circle(int x, int y, int radius);
void arc(int x, int y, int stangle, int endangle, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void getarccoords(arccoordstype* ac);

// --- fills ------------------------------------------------------------------------
// Patterns are 8 x 8, anchored to the screen and opaque (their clear bits paint
// colour 0). A pattern outside 0..11 is refused with grError (USER_FILL comes
// through setfillpattern); the colour is taken all the same. Outlines of
// fillpoly, fillellipse, pieslice, sector and bar3d are drawn over the fill in
// the current colour; bar has none.
void setfillstyle(int pattern, int color);
void setfillpattern(const char* upattern, int color);
void getfillsettings(fillsettingstype* fs);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void fillpoly(int numpoints, const int* polypoints);
void fillellipse(int x, int y, int xradius, int yradius);
void pieslice(int x, int y, int stangle, int endangle, int radius);
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
void floodfill(int x, int y, int border);

// --- images -----------------------------------------------------------------------
// An image is 4 bytes of header (width-1, height-1 as words) and a byte per pixel.
size_t imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// --- text -------------------------------------------------------------------------
// installuserfont registers a name (numbers from 5; the same number for a name
// installed twice, compared without regard to case; grError for an empty name
// or a full table); settextstyle reads the file the first time it is used:
// missing gives grFontNotFound, not a font grInvalidFont, and the text falls
// back to DEFAULT_FONT. TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT, GOTHIC_FONT
// read "trip.chr", "litt.chr", "sans.chr", "goth.chr".
// Stroked sizes 1..10 scale the natural size (4) by 1/2, 3/5, 3/4, 1, 4/3,
// 5/3, 2, 5/2, 3, 4; size 0 by multx/divx across and multy/divy up
// (setusercharsize refuses values <= 0). textheight is the font's line height:
// times 0.5 ("litt.chr"), 0.8 ("trip.chr") or 0.7 ("lcom.chr") it gives the
// capital height. A stroked text's capitals have their top at y (TOP_TEXT),
// their middle (CENTER_TEXT) or their base line (BOTTOM_TEXT); the bitmap
// font's 8 x 8 cell its top, middle or bottom row. Vertical text is turned a
// quarter turn counter-clockwise and reads upwards: the horizontal
// justification then places the turned block across, the vertical one along.
// outtext moves the current position past the text when it starts there
// (horizontal and LEFT_TEXT, or vertical and BOTTOM_TEXT).
int installuserfont(const char* name);
void settextstyle(int font, int direction, int charsize);
void gettextsettings(textsettingstype* ts);
void setusercharsize(int multx, int divx, int multy, int divy);
void settextjustify(int horiz, int vert);
int textwidth(const char* text);
int textheight(const char* text);
void outtext(const char* text);
void outtextxy(int x, int y, const char* text);

// --- what the hosts and the BIOS see --------------------------------------------
namespace gfx {
bool active();                    // a graphics mode is on
int width();
int height();
int pages();
int visual_page();
// Pixel of a page in screen coordinates (no viewport); 0 outside.
uint8_t page_pixel(int page, int x, int y);
void set_page_pixel(int page, int x, int y, uint8_t colour);
const uint8_t* page_data(int page);   // width * height indices
// The 16 colours as RGB, through the current palette.
void palette_rgb(uint8_t out[16][3]);
// Enters a graphics mode through INT 10h AH=0 (0Eh, 10h, 12h); false if unknown.
bool bios_set_mode(uint8_t mode);
void reset_graphics();

// Enters a graphics mode of any size (1..4096 pixels, 1..8 pages) without
// the BIOS, with the kernel as after initgraph: for unit tests on small pages.
bool set_custom_mode(int width, int height, int pages);

// How the kernel reads a stroked font file: the whole file into bytes, false
// when it cannot be read. The default reads the name from the current DOS
// folder (pc::_open/_read); tests may point it elsewhere; nullptr restores it.
using FontReader = bool (*)(const char* name, std::vector<uint8_t>& bytes);
void set_font_reader(FontReader reader);
}  // namespace gfx

}  // namespace pc
