// window_kit.h - the text-mode window kit every kavix screen is drawn with.
//
// A virtual screen in memory holds rows x columns cells (character,
// attribute). Windows are caller-owned records kept on a stack (level 1 = top)
// and drawn into the virtual screen with their frame, titles, scroll bars and
// shadow; the text inside comes from the window's line store. Nothing reaches
// video memory except through flush_screen, which copies the whole virtual
// screen at once (cell by cell in retrace gaps on a CGA).
//
// Results are 16-bit codes: 0 done, 1 refused (window not open, level or line
// out of range, bad capacity), -1 out of memory. Every routine leaves the
// stack consistent whatever it returns.
//
// Every colour is a ColourPair: [0] is used on a colour display, [1] on a
// monochrome one (colour_index picks the half).
#pragma once
#include <cstdint>

#include "kavix/ui/colour_pair.h"
#include "kavix/ui/line_store.h"
#include "platform/memory.h"

namespace kavix {

// A title in the top or bottom frame row.
struct Title {
    const char* text = nullptr;          // null = none
    const ColourPair* colour = nullptr;  // null = frame colour, then window colour
    uint8_t align = 0;                   // 1 left, 2 right, anything else centred
};

inline constexpr uint8_t kAlignLeft = 1;
inline constexpr uint8_t kAlignRight = 2;
inline constexpr uint8_t kAlignCentre = 0;

// Window flags.
inline constexpr uint8_t kWinOpen = 0x01;         // on screen (or open off the stack)
inline constexpr uint8_t kWinOwnStore = 0x02;     // the store was allocated by open_window
inline constexpr uint8_t kWinShadow = 0x04;       // shadow in attribute 07h
inline constexpr uint8_t kWinBlockShadow = 0x08;  // shadow of full blocks DBh in attribute 00h
inline constexpr uint8_t kWinSaveArea = 0x10;     // keep the cells under it, put them back at close
inline constexpr uint8_t kWinRecolour = 0x20;     // paint its colour over the cells, keep their characters

struct Window {
    uint8_t top = 0, left = 0;        // screen row and column of the top-left cell
    uint8_t height = 1, width = 0;    // including the frame when there is one
    uint8_t flags = kWinShadow;
    const ColourPair* colour = nullptr;
    LineStore* store = nullptr;
    const char* frame = nullptr;      // 8 characters: TL TR BR BL top bottom left right; null = none
    const ColourPair* frame_colour = nullptr;  // null = window colour
    Title top_title;
    Title bottom_title;
    uint8_t vertical_bar = 0;         // non-zero: vertical scroll bar in the right frame column
    uint8_t horizontal_bar = 0;       // length of the horizontal bar in the bottom frame row, 0 = none
    const ColourPair* bar_colour = nullptr;    // null = frame colour, then window colour
    const ColourPair* thumb_colour = nullptr;  // arrows and thumb; null = bar colour
    uint8_t first_column = 0;         // first visible column of the store
    int16_t first_line = 0;           // first visible line of the store
    uint8_t level = 1;                // position on the stack, 1 = top
    uint8_t* saved = nullptr;         // cells under the window (flag 10h)
    uint8_t reserved = 0;
    Window* next = nullptr;           // next window down the stack
};

// The kit's frames.
extern const char* const kSingleFrame;  // "┌┐┘└──││"
extern const char* const kDoubleFrame;  // "╔╗╝╚══║║"

// --- virtual screen and display ----------------------------------------------

extern uint8_t* virtual_screen;    // rows x columns cells of two bytes
extern uint16_t screen_bytes;
extern uint8_t screen_rows;
extern uint8_t screen_columns;
extern pc::far_ptr video_memory;   // B800h (modes 0-3) or B000h (mode 7) + page offset
extern bool colour_display;
extern bool retrace_wait;
extern bool mouse_present;         // a driver answered the reset
extern bool pointer_is_shown;      // tracked by show_mouse / hide_mouse

// The window stack.
extern uint8_t open_window_count;
extern Window* top_window;

// The main window over the whole screen, opened by save_dos_screen with the
// DOS screen in its store; every screen of the program is a window above it.
extern Window main_window;
extern LineStore main_window_store;

int16_t init_screen(uint8_t rows, uint8_t columns);
int16_t free_screen();
void detect_display(bool force);
void flush_screen();
int16_t save_dos_screen();

// Rows of video memory, clipped to the screen; buffer holds count cells.
void read_video_row(int row, int column, int count, uint8_t* buffer);
void write_video_row(int row, int column, int count, const uint8_t* buffer);

// Runs in the virtual screen, clipped to it. In write_cells a colour byte of 0
// or a missing colour array means the given attribute.
void fill_cells(int row, int column, uint8_t character, int count, uint8_t attribute);
void paint_cells(int row, int column, uint8_t attribute, int count);
void write_cells(int row, int column, uint8_t attribute, int count, const uint8_t* colours, const char* text);
// The cell of the virtual screen (character in the low byte); 0 off the screen.
uint16_t cell_at(int row, int column);

// A rectangle of video memory kept in far memory. The rectangle is clipped to
// the screen and remembered with the cells, so restore puts back exactly what
// was read. save returns 0, 1 when nothing of it is on the screen, -1 out of
// memory; restore frees the buffer and sets it to null.
int16_t save_text_rect(int row, int column, int height, uint8_t** buffer, int width);
int16_t restore_text_rect(uint8_t** buffer);
int16_t save_screen_area(int row, int column, int height, uint8_t** buffer, int width);
int16_t restore_screen_area(uint8_t** buffer);

// --- windows -------------------------------------------------------------------

void init_window_record(Window* window);
int16_t open_window(Window* window);
int16_t close_window(uint8_t mode, Window* window);  // mode 1: do not redraw what was below
void draw_window(Window* window);
void redraw_windows(int level);   // levels level, level-1, ..., 1
void close_all_windows();
Window* window_at_level(int level);
int16_t move_window(int rows, Window* window);
int16_t move_window_by(int times, int rows, Window* window);
int16_t scroll_list(int times, int step, Window* window);
int16_t scroll_list_sideways(int times, int step, Window* window);

// Inner area of a window (inside the frame when it has one).
int inner_top(const Window* window);
int inner_left(const Window* window);
int inner_height(const Window* window);
int inner_width(const Window* window);

// Text in a window: row and column count from the inner top-left corner and
// are shifted by the first visible line and column.
int16_t print_in_window(int row, int column, const ColourPair* colours, const char* text, Window* window);
int16_t print_centered(int row, const ColourPair* colours, const char* text, Window* window);
void draw_window_line(int row, Window* window);
void draw_window_lines(Window* window);
int16_t refresh_list_window(Window* window);

// --- sound and time ------------------------------------------------------------

void sound_tone(uint16_t frequency, uint16_t milliseconds);
void delay_ms(uint32_t milliseconds);
// Loop iterations a millisecond, as the last delay_ms measured on timer 0.
extern uint32_t delay_loops_per_ms;

// --- cursor and mouse ----------------------------------------------------------

// Remembers the cursor position and shape (nested calls each keep their own)
// and hides the cursor; restore_cursor puts back the last one remembered.
void save_cursor();
void restore_cursor();
// Puts back the cursor remembered first and forgets the later ones: the end
// of the program, which may come from inside any screen, leaves the cursor
// as the program found it.
void restore_first_cursor();
// The cursor through INT 10h: position (row, column) and shape.
void set_cursor_position(int row, int column);
void set_cursor_shape(uint16_t shape);
inline constexpr uint16_t kCursorHidden = 0x1900;
inline constexpr uint16_t kCursorUnderline = 0x0708;
inline constexpr uint16_t kCursorBlock = 0x0008;

void show_mouse();
void hide_mouse();
bool pointer_shown();
void set_pointer_shown(bool shown);

// Mouse buttons and the pointer's cell (INT 33h AX=3, pixels / 8). Buttons
// are bit 0 left, bit 1 right; 0 without a driver.
int mouse_buttons(int* row, int* column);
// Buttons down that have not yet been acted on: a press counts once, however
// long the button is held. mouse_consume marks the buttons that the last
// reading found down as acted on until they are released.
int mouse_fresh_buttons(int* row, int* column);
void mouse_consume();
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// Allocation for the kit's own records (through alloc_far). Tests set
// kit_alloc_budget to the number of allocations that may still succeed;
// -1 (the default) is no limit.
void* kit_alloc(uint32_t size);
void* kit_realloc(void* block, uint32_t size);  // nullptr leaves the block as it was
void kit_free(void* block);
extern int32_t kit_alloc_budget;

}  // namespace kavix
