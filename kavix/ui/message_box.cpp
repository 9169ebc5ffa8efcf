// The alarm box, the progress window and the message line.
#include "kavix/ui/message_box.h"

#include <cstdio>
#include <cstring>

#include "kavix/ui/keys.h"
#include "kavix/ui/pending.h"
#include "platform/text.h"

namespace kavix {

using namespace pc::literals;

namespace {

const ColourPair kAlarmColour = {{0x4E, 0x07}};
const ColourPair kAlarmButtonColour = {{0x40, 0x07}};
const ColourPair kAlarmChosenColour = {{0x30, 0x70}};
const ColourPair kAlarmUpperColour = {{0xCF, 0x8F}};
const char* const kAlarmButtons[] = {"Нажмите ESC"_cp};

const ColourPair kProgressColour = {{0x1F, 0x70}};
const ColourPair kProgressTitleColour = {{0x1E, 0x70}};
// The inner width is 43 (45 less the frame), so the centred bar leaves two free columns on each
// side.
constexpr int kBarLength = 39;

const ColourPair kMessageColour = {{0x30, 0x07}};
constexpr int kMessageRow = 24;
constexpr int kMessageColumn = 16;
constexpr int kMessageMax = 39;

// Both values remember what is on the bar and figure rows, so show_percent redraws only what
// changed. -1 can never equal a new value and so forces a redraw.
int g_bar_drawn = -1;      // blocks of the last bar drawn, -1 none
int64_t g_percent_drawn = -1;

char g_message[kMessageMax + 1] = {0};
uint8_t g_message_attr = 0;
bool g_message_set = false;

// The open flag alone is not enough: the window must also be the one found at its recorded level.
// The drawing functions check this first and do nothing otherwise.
bool progress_on_stack() {
    return (progress_window.flags & kWinOpen) && window_at_level(progress_window.level) == &progress_window;
}

bool logo_on_stack() {
    return (logo_window.flags & kWinOpen) && window_at_level(logo_window.level) == &logo_window;
}

// Positions are stored as uint8_t, where -1 would turn into 255; a box too wide or too tall starts
// at 0 instead.
int clamp_position(int v) { return v < 0 ? 0 : v; }

// A named function rather than a lambda: clang 14 (the fuzz build's
// compiler) crashes on the code-page literal inside a lambda that
// initialises a global.
DialogSpec make_alarm_box() {
    // Only the parts common to all alarms are set here; message_box fills in the size, position
    // and lines before each use.
    DialogSpec s;
    s.flags = kWinShadow;
    s.buttons = kAlarmButtons;
    s.button_count = 1;
    s.default_button = 1;
    s.colour = &kAlarmColour;
    s.button_colour = &kAlarmButtonColour;
    s.chosen_colour = &kAlarmChosenColour;
    s.upper_colour = &kAlarmUpperColour;
    s.frame = kDoubleFrame;
    s.top_title = Title{" Внимание ! "_cp, nullptr, kAlignCentre};
    s.callback = on_message_box_key;
    return s;
}

}  // namespace

DialogSpec alarm_box = make_alarm_box();

Window progress_window;

// Returning 1 closes the box. With a single button there is nothing to select, so chosen is left
// untouched.
int16_t on_message_box_key(int16_t* chosen, int16_t key, uint8_t first_call) {
    (void)chosen;
    (void)first_call;
    return (key == kKeyEsc || key == kKeyEnter || key == kMouseChosen || key == kMouseRight) ? 1 : 0;
}

// Every alarm reuses the one alarm_box record, which keeps only pointers to the lines, so the
// caller's arrays must live until this returns. An inner width of 40 with three lines gives left
// (80 - 40) / 2 - 1 = 19 and top (25 - 6) / 2 - 2 = 7.
int16_t message_box(const char* const* upper, uint8_t upper_count, const char* const* lower, uint8_t lower_count,
                    uint8_t inner_width) {
    alarm_box.inner_width = inner_width;
    alarm_box.left = uint8_t(clamp_position((80 - inner_width) / 2 - 1));
    alarm_box.top = uint8_t(clamp_position((25 - (upper_count + lower_count + 3)) / 2 - 2));
    alarm_box.upper = upper;
    alarm_box.upper_count = upper_count;
    alarm_box.lower = lower;
    alarm_box.lower_count = lower_count;
    // The siren rises and falls; Esc cuts it short and shows the box at once.
    bool cut = false;
    // The two loops play 12 and 13 tones of 40 ms, about a second in all. The keyboard is read
    // once before each tone, and keys other than Esc are dropped.
    for (int f = 800; f <= 1900 && !cut; f += 100) {
        if (read_key() == kKeyEsc) cut = true;
        else sound_tone(uint16_t(f), 40);
    }
    for (int f = 2000; f >= 800 && !cut; f -= 100) {
        if (read_key() == kKeyEsc) cut = true;
        else sound_tone(uint16_t(f), 40);
    }
    return dialog_box(&alarm_box);
}

void report_no_memory() {
    static const char* const lines[] = {"Мало памяти !"_cp};
    message_box(lines, 1, nullptr, 0, 33);
}

void report_read_error(char disk_letter) {
    char text[40];
    std::snprintf(text, sizeof text, " Ошибка чтения на диске  %c:"_cp, disk_letter);
    const char* const lines[] = {text};
    message_box(lines, 1, nullptr, 0, 30);
}

void show_operation_title(const char* text) {
    if (progress_window.flags & kWinOpen) {
        refresh_list_window(&progress_window);
    } else {
        Window& w = progress_window;
        init_window_record(&w);
        w.top = 17;
        w.left = 26;
        w.height = 6;
        w.width = 45;
        w.flags = kWinShadow;
        w.colour = &kProgressColour;
        w.frame = kDoubleFrame;
        // One level below the logo keeps the logo in front; without a logo, level 1 puts the
        // window on top.
        w.level = logo_on_stack() ? uint8_t(logo_window.level + 1) : 1;
        open_window(&w);
    }
    // Row 2 and row 3 may hold older output, so the next show_percent must draw both afresh.
    g_bar_drawn = -1;
    g_percent_drawn = -1;
    if (!progress_on_stack()) return;  // not shown: the work goes on without it
    print_centered(0, &kProgressTitleColour, text ? text : "", &progress_window);
    flush_screen();
}

void show_percent(uint32_t done, uint32_t total) {
    if (!progress_on_stack()) return;
    // The product is taken in 64 bits because done * 100 passes 32 bits above 42949672. A total of
    // 0 counts as finished, which also avoids dividing by zero.
    const uint64_t p = total == 0 ? 100 : uint64_t(done) * 100 / total;
    // The added block keeps the bar from being empty: 0% gives 1, 50% gives 1950 / 100 + 1 = 20,
    // and 100% gives 40, cut to 39.
    uint64_t n = p * kBarLength / 100 + 1;
    if (n > uint64_t(kBarLength)) n = kBarLength;
    if (int(n) != g_bar_drawn) {
        char bar[kBarLength + 1];
        std::memset(bar, 0xB1, kBarLength);
        std::memset(bar, 0xDB, size_t(n));
        bar[kBarLength] = 0;
        print_centered(2, nullptr, bar, &progress_window);
        g_bar_drawn = int(n);
    }
    if (int64_t(p) != g_percent_drawn) {
        char text[24];
        std::snprintf(text, sizeof text, "%llu%%", static_cast<unsigned long long>(p));
        print_centered(3, nullptr, text, &progress_window);
        g_percent_drawn = int64_t(p);
    }
    flush_screen();
}

void show_directory_count(const char* caption, uint16_t count) {
    if (!progress_on_stack()) return;
    char text[8];
    std::snprintf(text, sizeof text, "%u", unsigned(count));
    print_centered(2, nullptr, caption ? caption : "", &progress_window);
    print_centered(3, nullptr, text, &progress_window);
    // The caption and count have overwritten the rows of the bar and percent figure, so the
    // remembered values no longer match the screen.
    g_bar_drawn = -1;
    g_percent_drawn = -1;
    flush_screen();
}

void close_progress() {
    close_window(0, &progress_window);
    flush_screen();
}

void show_message(const char* text, const ColourPair* colours) {
    const ColourPair* c = colours ? colours : &kMessageColour;
    char t[kMessageMax + 1];
    std::snprintf(t, sizeof t, "%s", text ? text : "");
    const uint8_t a = attr_of(c);
    // The comparison uses the text already cut to 39 characters and the attribute, not the
    // pointers, so a caller may reuse its buffer for a new text.
    if (g_message_set && a == g_message_attr && std::strcmp(t, g_message) == 0) return;
    std::memcpy(g_message, t, sizeof t);
    g_message_attr = a;
    g_message_set = true;
    if (!(main_window.flags & kWinOpen) || !main_window.store) return;
    // The whole field is cleared each time, so nothing of an older text (or
    // of the DOS screen under the first one) stays beside the new one.
    char blanks[kMessageMax + 2];
    std::memset(blanks, ' ', sizeof blanks - 1);
    blanks[sizeof blanks - 1] = 0;
    // The 40 blanks start one column before the text and cover columns 15 to 54, the whole field.
    put_text_line(kMessageRow, kMessageColumn - 1, c, blanks, main_window.store);
    put_text_line(kMessageRow, kMessageColumn, c, t, main_window.store);
    redraw_windows(open_window_count);
    flush_screen();
}

}  // namespace kavix
