// title.cpp - the title screen, the size choice and the graphics start-up.
#include "cubegame/title.h"

#include "cubegame/cube_model.h"
#include "cubegame/cube_random.h"
#include "cubegame/game.h"
#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace cubegame {

using namespace pc::literals;

namespace {

// Runs the program from the title to the end of the game: letters slide in and cycle colours, the
// player picks a cube size, and graphics mode starts before play. The steps depend on their order.
// The title saves the cursor shape in g_cursor_shape and hides the cursor, and the size choice
// puts it back. The size choice also sets cube_size and size_fix before play_game runs, and a
// graphics failure ends the program before the game is reached.
constexpr uint8_t kBlock = 0xDB;

// The letters of the title word, '#' a full block. Each image is 13 cells
// wide with a blank first column, so a letter sliding left wipes its own
// trail.
constexpr const char* kGlyphs[kTitleLetters][kGlyphRows] = {
    {" ############", " ############", "      ##     ", "      ##     ", "      ##     ", "      ##     ",
     "      ##     ", "      ##     ", "      ##     ", "      ##     ", "      ##     ", "      ##     ",
     "      ##     ", "      ##     "},
    {" #########   ", " ##########  ", " ##      ### ", " ##       ## ", " ##       ## ", " ##      ### ",
     " ##########  ", " #########   ", " ##   ###    ", " ##    ###   ", " ##     ###  ", " ##      ### ",
     " ##       ###", " ##        ##"},
    {"   ########  ", "   ########  ", "      ##     ", "      ##     ", "      ##     ", "      ##     ",
     "      ##     ", "      ##     ", "      ##     ", "      ##     ", "      ##     ", "      ##     ",
     "   ########  ", "   ########  "},
    {"   ########  ", "  ########## ", " ###      ###", " ##        ##", " ##          ", " ##          ",
     " ##          ", " ##    ######", " ##    ######", " ##        ##", " ##        ##", " ###      ###",
     "  ########## ", "   ########  "},
    {"   ########  ", "  ########## ", " ###      ###", " ##        ##", " ##        ##", " ##        ##",
     " ##        ##", " ##        ##", " ##        ##", " ##        ##", " ##        ##", " ###      ###",
     "  ########## ", "   ########  "},
    {" ##        ##", " ###       ##", " ####      ##", " ## #      ##", " ## ##     ##", " ##  #     ##",
     " ##  ##    ##", " ##   ##   ##", " ##    ##  ##", " ##     #  ##", " ##     ## ##", " ##      # ##",
     " ##      ####", " ##       ###"},
};

// Runs at compile time, so a badly sized row stops the build. A row left out would be a null
// pointer, and reading through it fails the build as well.
consteval bool glyphs_fit() {
    for (const auto& glyph : kGlyphs)
        for (const char* row : glyph) {
            int n = 0;
            while (row[n]) ++n;
            if (n != kGlyphColumns || row[0] != ' ') return false;
        }
    return true;
}
static_assert(glyphs_fit(), "every title row is 13 cells with a blank first column");

struct TitleLetter {
    int glyph;
    uint8_t colour;
};
constexpr TitleLetter kTitle[kTitleLetters] = {{0, 9}, {1, 10}, {2, 11}, {3, 12}, {4, 13}, {5, 14}};

constexpr int kTitleTop = 3, kTitleBottom = kTitleTop + kGlyphRows - 1;

// The starting value counts only when choose_cube_size runs without the title before it.
uint16_t g_cursor_shape = 0x0607;

void put_letter(int column, const uint8_t* cells) {
    // puttext takes inclusive corners, hence the - 1 here and in kTitleBottom: rows 3 to 16.
    pc::puttext(column, kTitleTop, column + kGlyphColumns - 1, kTitleBottom, cells);
}

// Sets every attribute of a letter's cells.
void paint(uint8_t* cells, uint8_t colour) {
    for (int i = 0; i < kGlyphRows * kGlyphColumns; ++i) cells[2 * i + 1] = colour;
}

// Reads a key whole and drops it: an extended key's scan code goes too.
void drop_key() {
    // A Right arrow arrives as 0 and then 0x4D. If the second half stayed queued, choose_cube_size
    // would take it as a choice of 4x4.
    if (pc::getch() == 0) pc::getch();
}

void draw_size_option(int column, const char* text, bool selected) {
    pc::textcolor(pc::LIGHTRED);
    pc::textbackground(selected ? pc::BLUE : pc::BLACK);
    pc::gotoxy(column, 10);
    pc::cputs(text);
}

void draw_size_options() {
    // Both are redrawn so that the old choice loses its blue background.
    draw_size_option(54, "3x3", cube_size == 3);
    draw_size_option(60, "4x4", cube_size == 4);
}

void graphics_error(int code) {
    pc::printf(" Graphics System Error: %s\n", pc::grapherrormsg(code));
    pc::exit(1);
}

}  // namespace

void title_letter_cells(int k, uint8_t colour, uint8_t cells[kGlyphRows * kGlyphColumns * 2]) {
    const auto& glyph = kGlyphs[kTitle[k % kTitleLetters].glyph];
    for (int r = 0; r < kGlyphRows; ++r)
        for (int c = 0; c < kGlyphColumns; ++c) {
            // Row by row, two bytes a cell: row 1, column 2 starts at byte 2 * (13 + 2) = 30.
            uint8_t* cell = cells + 2 * (r * kGlyphColumns + c);
            cell[0] = glyph[r][c] == '#' ? kBlock : ' ';
            cell[1] = colour;
        }
}

void show_title_screen() {
    pc::clrscr();
    srand15(unsigned(pc::time_now()));
    pc::Regs r;
    // BIOS video function 3 returns the cursor shape in CX. It must run before the cursor is
    // hidden, or the hidden shape would be the one saved and later restored.
    r.ax = 0x0300;
    r.bx = 0;
    pc::interrupt(0x10, r);
    g_cursor_shape = r.cx;
    r = pc::Regs{};
    r.ax = 0x0100;
    // Bit 5 of CH turns the cursor off.
    r.cx = 0x2000;
    pc::interrupt(0x10, r);

    uint8_t cells[kGlyphRows * kGlyphColumns * 2];
    for (int k = 0; k < kTitleLetters; ++k) {
        // Colour 0 is a placeholder; paint sets the attributes again at each step of the slide.
        title_letter_cells(k, 0, cells);
        // From column 67 a letter ends at 79, inside the 80-column screen. The first letter
        // travels to column 2, while the last already rests at 67 and is drawn once.
        for (int x = 67; x >= title_column(k); --x) {
            // Scales a 15-bit random number to 9..14, the range of the title's own colours: 16384
            // * 6 / 32768 + 9 = 12. At rest the letter takes its fixed colour.
            paint(cells, x == title_column(k) ? kTitle[k].colour : uint8_t(int32_t(rand15()) * 6 / 32768 + 9));
            put_letter(x, cells);
            pc::delay(15);
        }
    }

    uint8_t colours[kTitleLetters];
    for (int k = 0; k < kTitleLetters; ++k) colours[k] = kTitle[k].colour;
    // Tested once per round of six letters, so a key may wait about 480 ms. A key pressed during
    // the slide skips the cycling, leaving the letters in their own colours.
    while (!pc::kbhit()) {
        const uint8_t last = colours[kTitleLetters - 1];
        // Runs downwards so that each colour is copied before it is overwritten: 9 10 11 12 13 14
        // becomes 14 9 10 11 12 13.
        for (int k = kTitleLetters - 1; k > 0; --k) colours[k] = colours[k - 1];
        colours[0] = last;
        for (int k = 0; k < kTitleLetters; ++k) {
            title_letter_cells(k, colours[k], cells);
            put_letter(title_column(k), cells);
            pc::delay(80);
        }
    }
    drop_key();
}

void choose_cube_size() {
    pc::textbackground(pc::BLACK);
    pc::clrscr();
    pc::textcolor(pc::YELLOW);
    pc::gotoxy(10, 10);
    pc::cputs("Выберите размерность грани кубика ( \x1b \x1a )"_cp);
    cube_size = 3;
    size_fix = 0;
    draw_size_options();
    for (;;) {
        // The 0 that leads an arrow key matches nothing below, and the next pass reads its scan
        // code.
        const int c = pc::getch();
        if (c == 0x0D) break;
        int16_t chosen = cube_size;
        if (c == 0x4B) chosen = 3;  // Left, or a typed K
        if (c == 0x4D) chosen = 4;  // Right, or a typed M
        if (chosen != cube_size) {
            cube_size = chosen;
            draw_size_options();
        }
    }
    // Set once the choice is final; it is 1 for the 3 x 3 cube alone.
    size_fix = cube_size == 3 ? 1 : 0;
    pc::textattr(0x07);
    pc::Regs r;
    r.ax = 0x0100;
    r.cx = g_cursor_shape;
    pc::interrupt(0x10, r);
}

void start_graphics() {
    // Registered before initgraph, which can then use the linked-in driver instead of loading one
    // from disk.
    const int registered = pc::registerbgidriver(pc::EGAVGA_driver);
    if (registered < 0) graphics_error(registered);
    int driver = pc::EGA, mode = pc::EGAHI;
    pc::initgraph(&driver, &mode, "");
    // Kept in a variable because graphresult clears the error once it is read.
    const int result = pc::graphresult();
    if (result != pc::grOk) graphics_error(result);
    for (int page = 0; page < 2; ++page) {
        pc::setactivepage(page);
        pc::cleardevice();
    }
}

int run_cube_game() {
    show_title_screen();
    choose_cube_size();
    start_graphics();
    play_game();
    pc::closegraph();
    return 0;
}

}  // namespace cubegame
