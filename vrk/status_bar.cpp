// status_bar.cpp - the designer's state, the status bar over the picture, its
// status line and the colour bar.
#include <cstdio>
#include <cstring>

#include "platform/bios/console.h"
#include "vrk/designer.h"
#include "vrk/key_source.h"
#include "vrk/resources.h"

namespace vrk {

// The low four bits are the character colour and the high ones the background, so 0x30 is black on
// cyan. draw_status_line shows its sample in this attribute.
uint8_t text_colours = 0x30;
bool insert_mode = false;
bool blink_mode = false;
bool recolour_window_mode = false;
bool recolour_same_mode = false;
bool double_frame = false;

bool status_bar_shown = true;
// Screen row of the bar's first row; the bar covers kStatusBarRows rows from here down.
int status_bar_row = kStatusBarLastRow;
// The picture's own cells beneath the bar, two bytes each. It holds them only if it was filled
// before the bar was drawn.
uint8_t under_status_bar[kScreenCols * kStatusBarRows * 2];

namespace {

// Columns of the bar's second row.
constexpr int kPositionColumn = 34;
constexpr int kSampleColumn = 40;
constexpr int kFlagsColumn = 60;
constexpr uint8_t kPositionAttr = 0x05;  // magenta on black
// The colour bar on the third row: colour k at column 2 + 2k.
constexpr int kColourBarFirst = 2;
constexpr int kColourBarLast = 32;

int status_line_row() { return status_bar_row + 1; }

// The attribute the bar's image gives a cell of its second row.
uint8_t bar_image_attr(int x) {
    // Skips the image's first row, then x - 1 cells because x counts from 1, then the character
    // byte. For x = 60 that is (80 + 59) * 2 + 1 = 279.
    return resource_picture(vrks::kStatusBar)[(kScreenCols + (x - 1)) * 2 + 1];
}

}  // namespace

// Sets variables only: nothing is redrawn and under_status_bar keeps its cells.
void reset_designer_state() {
    text_colours = 0x30;
    insert_mode = blink_mode = recolour_window_mode = recolour_same_mode = false;
    double_frame = false;
    status_bar_shown = true;
    status_bar_row = kStatusBarLastRow;
    demo_step_mode = false;
}

void save_screen_rows(int x1, int y1, int x2, int y2, uint8_t* buffer) {
    save_screen_rect(x1, y1, x2, y2, buffer);
}

void restore_screen_rows(int x1, int y1, int x2, int y2, const uint8_t* buffer) {
    restore_screen_rect(x1, y1, x2, y2, buffer);
}

WindowRect get_window_coords() { return current_window(); }

void save_under_status_bar() {
    save_screen_rows(1, status_bar_row, kScreenCols, status_bar_row + kStatusBarRows - 1, under_status_bar);
}

void restore_under_status_bar() {
    restore_screen_rows(1, status_bar_row, kScreenCols, status_bar_row + kStatusBarRows - 1, under_status_bar);
}

void draw_status_bar() {
    // The resource image has the same layout as a saved screen area, so the restoring routine can
    // paint it.
    restore_screen_rows(1, status_bar_row, kScreenCols, status_bar_row + kStatusBarRows - 1,
                        resource_picture(vrks::kStatusBar));
    draw_status_line();
}

void draw_status_line() {
    if (!status_bar_shown) return;
    const int row = status_line_row();
    char position[16];
    // Two digits, the CP866 vertical bar and two digits fill columns 34..38, so the text ends
    // before the sample at column 40.
    std::snprintf(position, sizeof position, "%2d%c%2d", pc::wherex(), char(179), pc::wherey());
    put_text_at(kPositionColumn, row, position, kPositionAttr);
    put_text_at(kSampleColumn, row, " A ", text_colours);
    struct Flag {
        const char* text;
        bool on;
    };
    const Flag flags[] = {{"F2 ", status_bar_shown}, {"F6 ", recolour_window_mode},
                          {"Alt-F6 ", recolour_same_mode}, {"F10 ", blink_mode}, {"Ins", insert_mode}};
    int x = kFlagsColumn;
    // A flag that is off is written as spaces but still advances x, so the others keep their
    // columns. The texts add up to 20 characters, columns 60..79.
    for (const Flag& flag : flags)
        for (const char* c = flag.text; *c; ++c, ++x) set_cell(x, row, flag.on ? uint8_t(*c) : ' ', bar_image_attr(x));
}

// bar_row counts from 1 within the bar, so 1 is status_bar_row itself.
void show_status_label(int column, int bar_row, std::string_view text, uint8_t attr) {
    if (status_bar_shown) put_text_at(column, status_bar_row + bar_row - 1, text, attr);
}

// Call before changing picture cells and pair with end_picture_change. Without it the closing call
// would save the bar's own cells as if they were the picture.
void begin_picture_change() {
    if (status_bar_shown) restore_under_status_bar();
}

void end_picture_change() {
    if (!status_bar_shown) return;
    // Must come before drawing, while the changed picture is still uncovered.
    save_under_status_bar();
    draw_status_bar();
}

void show_text_color_sample(int colour) {
    const int row = status_line_row();
    for (int x = kSampleColumn; x < kSampleColumn + 3; ++x) {
        uint8_t attr = cell_attr(x, row);
        // Replaces only the character colour: 0x30 with colour 14 becomes 0x3E. text_colours stays
        // as it is.
        attr = uint8_t((attr & 0xF0) | (colour & 0x0F));
        set_cell_attr(x, row, attr);
    }
}

void show_background_sample(int colour) {
    const int row = status_line_row();
    for (int x = kSampleColumn; x < kSampleColumn + 3; ++x) {
        uint8_t attr = cell_attr(x, row);
        set_cell_background(attr, colour);
        set_cell_attr(x, row, attr);
    }
}

// Returns the chosen colour and leaves storing it to the caller. With the bar hidden a digit key
// picks 0..9; with it shown the arrows move over 0..15 and '+' accepts.
int pick_color(bool background) {
    if (!status_bar_shown) {
        for (;;) {
            int key = command_key();
            if (key >= '0' && key <= '9') {
                announce_key(key);
                return key - '0';
            }
        }
    }
    // The window set next changes what gotoxy coordinates mean, so the caller's window state is
    // kept in slot 2 until the choice is made.
    save_window_state(2);
    pc::window(1, status_bar_row, kScreenCols, status_bar_row + kStatusBarRows - 1);
    int column = kColourBarFirst;
    auto show = [&] {
        pc::gotoxy(column, kStatusBarRows);
        // Column 2 gives colour 0 and column 32 gives 15.
        if (background) show_background_sample(column / 2 - 1);
        else show_text_color_sample(column / 2 - 1);
    };
    show();
    for (;;) {
        int key = command_key();
        if (key == extended_key(scan::kRight)) {
            announce_key(key);
            column = column >= kColourBarLast ? kColourBarFirst : column + 2;
        } else if (key == extended_key(scan::kLeft)) {
            announce_key(key);
            column = column <= kColourBarFirst + 1 ? kColourBarLast : column - 2;
        } else if (key == '+') {
            announce_key(key);
            demo_pause(3);
            break;
        } else {
            // Other keys are neither announced nor cause a redraw.
            continue;
        }
        show();
    }
    restore_window_state(2);
    return column / 2 - 1;
}

}  // namespace vrk
