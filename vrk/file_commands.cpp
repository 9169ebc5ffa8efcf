// file_commands.cpp - the commands that read and write files: load and save
// the window file (F4, F5) and write the picture program (Alt-P).
#include <cstdio>
#include <vector>

#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/dos/dos.h"
#include "platform/text.h"
#include "vrk/designer.h"
#include "vrk/key_source.h"
#include "vrk/program_writer.h"
#include "vrk/resources.h"
#include "vrk/window_file.h"

namespace vrk {

using namespace pc::literals;

namespace {

constexpr uint8_t kValueAttr = 0x70;   // black on white
constexpr uint8_t kNameAttr = 0x0F;    // white on black
constexpr uint8_t kErrorAttr = 0x4E;   // yellow on red
constexpr int kNameX = 43, kNameY = 15;
constexpr int kMessageY = 12;
constexpr int kErrorMs = 1000;
// The largest window file: 255 x 255 cells.
constexpr size_t kMaxWindowFileBytes = 2 + 2 * 255 * 255;

void put_number(int x, int y, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d", value);
    put_text_at(x, y, text, kValueAttr);
}

// The working window's corners after "X1 =", "Y1 =", "X2 =", "Y2 =" of row 13,
// where the save panel and the program dialog both have them.
void put_window_coords(const WindowRect& r) {
    put_number(29, 13, r.x1);
    put_number(38, 13, r.y1);
    put_number(47, 13, r.x2);
    put_number(56, 13, r.y2);
}

// A rectangle of the screen kept while a panel or dialog covers it.
struct CoveredRect {
    int x1, y1, x2, y2;
    std::vector<uint8_t> cells;
    CoveredRect(int ax1, int ay1, int ax2, int ay2)
        : x1(ax1), y1(ay1), x2(ax2), y2(ay2), cells(size_t(rect_bytes(ax1, ay1, ax2, ay2))) {
        save_screen_rect(x1, y1, x2, y2, cells.data());
    }
    void restore() const { restore_screen_rect(x1, y1, x2, y2, cells.data()); }
};

CoveredRect cover_panel() {
    return CoveredRect(vrks::kPanelLeft, vrks::kPanelTop, vrks::kPanelLeft + vrks::kLoadPanel.width - 1,
                       vrks::kPanelTop + vrks::kLoadPanel.height - 1);
}

void show_panel_message(std::string_view text) {
    const int x = vrks::kPanelLeft + (vrks::kLoadPanel.width - int(text.size())) / 2;
    put_text_at(x, kMessageY, text, kErrorAttr);
    pc::clock::wait_ms(kErrorMs);
}

bool read_window_file(std::vector<uint8_t>& data) {
    FILE* f = pc::fopen(kWindowFileName, "rb");
    if (!f) return false;
    data.resize(kMaxWindowFileBytes);
    data.resize(std::fread(data.data(), 1, data.size(), f));
    std::fclose(f);
    return data.size() >= 2;
}

bool write_window_file(const WindowRect& r) {
    FILE* f = pc::replace_fopen(kWindowFileName, "wb");
    if (!f) return false;
    const std::vector<uint8_t> bytes = window_file_bytes(r);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

}  // namespace

void load_window_command() {
    const WindowRect r = get_window_coords();
    const int x = r.x1 + pc::wherex() - 1, y = r.y1 + pc::wherey() - 1;
    CoveredRect covered = cover_panel();
    show_panel(vrks::kLoadPanel);
    put_number(49, 13, x);
    put_number(57, 13, y);
    put_text_at(kNameX, kNameY, "Window1      ", kNameAttr);
    demo_pause(2);
    std::vector<uint8_t> data;
    const bool loaded = read_window_file(data);
    if (!loaded) show_panel_message(" Нет файла ! "_cp);
    covered.restore();
    if (!loaded) return;
    begin_picture_change();
    place_window_file(data.data(), data.size(), x, y);
    end_picture_change();
}

void save_window_command() {
    const WindowRect r = get_window_coords();
    begin_picture_change();  // the file gets the picture, not the bar
    CoveredRect covered = cover_panel();
    show_panel(vrks::kSavePanel);
    put_window_coords(r);
    put_text_at(kNameX, kNameY, "Window1      ", kNameAttr);
    demo_pause(2);
    covered.restore();
    if (!write_window_file(r)) {
        covered = cover_panel();
        show_panel(vrks::kSavePanel);
        show_panel_message("О ш и б к а !"_cp);
        covered.restore();
    }
    end_picture_change();
}

void generate_program_command() {
    const WindowRect r = get_window_coords();
    {
        CoveredRect covered(21, 8, 60, 16);
        draw_generate_dialog(21, 8, 60, 16);
        put_window_coords(r);
        put_text_at(kNameX, kNameY, "Table1", kNameAttr);
        demo_pause(2);
        covered.restore();
    }
    begin_picture_change();  // the scan must see only the picture
    bool ok = false;
    if (FILE* out = pc::replace_fopen("Table1.pas", "wt")) {
        ok = write_picture_program(out);
        if (std::fclose(out) != 0) ok = false;
    }
    end_picture_change();
    if (!ok) show_message_box(40, 12, "  О ш и б к а !  "_cp, 4, 14);
}

}  // namespace vrk
