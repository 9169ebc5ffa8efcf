// chart_screen.h - the chart screen: graphics start-up, the title bar and the
// key line, the chart's window, the previous picture, page flipping, and the
// keys that move, resize and enlarge a window or open the legend.
//
// The screen keeps a title bar on its rows 0..7 and a key line on its bottom
// nine rows; charts live in windows between the screen limits. A chart's
// window is the graphics viewport while it is drawn, so nothing of a chart
// reaches outside its window. On two-page screens every new drawing is made
// on the hidden page, which is then shown.
#pragma once
#include <cstdint>
#include <vector>

#include "zep/chart_record.h"

namespace zep {

struct window_rect {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const window_rect&) const = default;
};

// Screen limits of every window: (2, 10)-(maxx - 2, maxy - 10).
extern int16_t screen_xmin, screen_ymin, screen_xmax, screen_ymax;
// Screen class of the graphics mode in use.
extern bool single_page_screen;
extern bool two_colour_screen;
extern bool hercules_screen;
extern int max_colour;  // getmaxcolor at start-up
// The page being drawn on (two-page screens).
extern int page_flag;
// The key being acted on: a character, the scan code of an extended key,
// or key_new when a new key must be read.
extern int pending_key;
// The window of the chart on the screen, and where it was drawn last.
extern window_rect work_window;
extern window_rect drawn_window;
// Resize steps of the chart being shown (bar and line charts).
extern int16_t resize_xstep, resize_ystep;
// Radius of the pie being shown and the largest the keys allow.
extern int16_t pie_radius, pie_max_radius;
// Upper and lower halves of the screen: the current picture and the previous
// picture (the screen as it was before the chart or the legend was drawn).
extern std::vector<uint8_t> current_picture[2];
extern std::vector<uint8_t> previous_picture[2];

// Keys as the key loops see them: an extended key acts by its scan code, so
// the characters with the same codes act as those keys.
enum : int {
    key_f1 = ';',
    key_f2 = '<',
    key_f9 = 'C',
    key_f10 = 'D',
    key_ins = 'R',
    key_up = 'H',
    key_down = 'P',
    key_left = 'K',
    key_right = 'M',
    key_esc = 27,
    key_new = '=',
};

// Starts graphics (asking for another driver path while the driver file is
// missing, ending the program with exit code 1 on any other error), installs
// the exit handler that closes graphics, allocates the picture buffers, seeds
// the random generator and sets the screen limits.
void init_chart_graphics();
// The parts of init_chart_graphics after the graphics mode is on; tests use
// them on modes they set themselves.
void set_screen_class(int driver, int mode);
void set_screen_limits();
void allocate_picture_buffers();
// Whether the exit handler is current; the end of the chart cycle makes the
// previous handler current again before it closes graphics itself.
extern bool exit_handler_current;

// The random generator: 15-bit results, seeded from the clock by randomize.
void randomize();
void seed_random(uint32_t seed);
int random_below(int n);  // 0..n-1 (0 when n <= 0)

void draw_title_bar(const char* title);
// Actions: 0 the starting hints of the kind; 1..8 write or wipe out one
// hint; 10 clear the line; 11 "Help not present. press a key..." centred.
void draw_key_line(uint8_t kind, int action);

// Copies the shown page to the hidden page and makes it the page drawn on;
// show_drawn_page then shows it. flip_page_copy does both.
void copy_to_hidden_page();
void show_drawn_page();
void flip_page_copy();

// Saves the screen as the previous picture, draws the key line and the title
// bar, takes the window from the record (load) or puts the window in use
// into it (store), makes the window the viewport and clears it.
void load_window_rect(chart_record& r);
void store_window_rect(chart_record& r);

void show_previous_picture();                  // F2
void show_legend(const chart_record& r);       // F1, bar and line charts
// Puts back what was under every legend shown since the chart's window was
// loaded: a legend lies outside the chart's window, where nothing else
// clears it, so the chart takes it away when its turn ends.
void take_down_legends();
// Ins: moves the window (or the legend box). When asked for, *under gets
// the image of what the screen has under it at its new place (it stays
// empty when there was nothing to move).
void move_window_frame(window_rect& rect, std::vector<uint8_t>* under = nullptr);
void handle_resize_keys(chart_record& r, int key);
void handle_pie_keys(chart_record& r, int key);

// Reads a key into pending_key: waits when it is key_new, otherwise takes a
// key only when one is waiting (a repeating movement goes on until then).
void next_key();

// The rectangle of the legend box of a record with n entries of the given
// widest name, placed beside the window where the screen has room for it.
struct legend_shape {
    int columns = 0, rows = 0;
};
legend_shape legend_layout(int entries);
window_rect place_legend(const window_rect& window, int width, int height);

}  // namespace zep
