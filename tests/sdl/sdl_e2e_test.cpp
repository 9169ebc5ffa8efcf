// The window host end to end: sdlprobe runs in a window on a private Xvfb,
// xdotool types and moves the pointer as a user would, and the window must
// show what the headless host's snapshot of the same key script shows (the
// same cells in text mode, the same pixels in graphics modes), scaled by a
// whole factor, with 640 x 350 shown at 4:3.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>

#include "platform/host/snapshot.h"
#include "tests/harness/harness.h"
#include "tests/sdl/x11_session.h"

namespace {

using sdltest::Picture;
using sdltest::X11Session;
using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 1600, kScreenH = 1200;  // a window of twice the picture fits
constexpr int kScale = 2;

// One thing a user does: the key script's words and the same through xdotool.
struct Step {
    std::string script;
    std::vector<std::string> xdotool;
};

// Named keys: script name and X key name.
const std::vector<std::pair<std::string, std::string>> kNamedKeys = {
    {"Enter", "Return"},       {"Enter", "KP_Enter"},        {"Esc", "Escape"},         {"Backspace", "BackSpace"},
    {"Tab", "Tab"},            {"Shift-Tab", "shift+Tab"},   {"Space", "space"},        {"Up", "Up"},
    {"Down", "Down"},          {"Left", "Left"},             {"Right", "Right"},        {"Home", "Home"},
    {"End", "End"},            {"PgUp", "Prior"},            {"PgDn", "Next"},          {"Ins", "Insert"},
    {"Ins", "Insert"},  // twice: the insert state comes back to off
    {"Del", "Delete"},         {"F1", "F1"},                 {"F2", "F2"},              {"F3", "F3"},
    {"F4", "F4"},              {"F5", "F5"},                 {"F6", "F6"},              {"F7", "F7"},
    {"F8", "F8"},              {"F11", "F11"},               {"F12", "F12"},            {"Shift-F3", "shift+F3"},
    {"Ctrl-F4", "ctrl+F4"},    {"Alt-F5", "alt+F5"},         {"Shift-F11", "shift+F11"}, {"Alt-F12", "alt+F12"},
    {"Ctrl-Left", "ctrl+Left"}, {"Ctrl-Right", "ctrl+Right"}, {"Ctrl-Home", "ctrl+Home"}, {"Ctrl-End", "ctrl+End"},
    {"Ctrl-PgUp", "ctrl+Prior"}, {"Ctrl-PgDn", "ctrl+Next"}, {"Alt-X", "alt+x"},        {"Alt-1", "alt+1"},
    {"Ctrl-A", "ctrl+a"},      {"Ctrl-Enter", "ctrl+Return"}, {"Alt-Backspace", "alt+BackSpace"},
    {"Ctrl-Backspace", "ctrl+BackSpace"}, {"Shift-Up", "shift+Up"},
};

std::vector<Step> text_screen_steps() {
    std::vector<Step> steps = {
        {"\"Hi!\"", {"type", "--delay", "40", "Hi!"}},
        {"\"Жук ёж\"", {"type", "--delay", "40", "Жук ёж"}},
        {"\"az09,./;'[]`\\\\-=\"", {"type", "--delay", "40", "az09,./;'[]`\\-="}},
    };
    Step keys{"", {"key", "--delay", "40"}};
    for (const auto& [script, x] : kNamedKeys) {
        keys.script += script + " ";
        keys.xdotool.push_back(x);
    }
    steps.push_back(keys);
    // The pointer: from (320, 100) to (400, 184), a cell of row 24; at twice
    // the size a picture pixel is 2 window pixels and a driver's line 4.
    steps.push_back({"mouse:80,168", {"mousemove_relative", "--", "160", "336"}});
    steps.push_back({"click:left", {"click", "1"}});
    steps.push_back({"click:right", {"click", "3"}});
    return steps;
}

std::string script_of(const std::vector<Step>& steps) {
    std::string s;
    for (const Step& step : steps) s += step.script + "\n";
    return s;
}

bool same(const std::array<uint8_t, 3>& a, const uint8_t b[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Where the picture of display size (w, h) sits in the window at kScale.
void origin(const Picture& win, int w, int h, int* ox, int* oy) {
    *ox = (win.width - kScale * w) / 2;
    *oy = (win.height - kScale * h) / 2;
}

// What the comparison of a text screen found.
struct TextCompare {
    std::vector<std::string> bad;   // cells that differ for no reason
    bool cursor = false;            // a cursor was drawn
    int cursor_col = 0, cursor_row = 0, cursor_first = 0, cursor_last = 0;
    bool blink_hidden = false;      // blinking cells in their dark phase
};

// Compares the window with the snapshot cell by cell. A cell may differ only
// by the monitor's doings: a blinking cell in its dark phase (all
// background), and one cell with the cursor (whole lines of its foreground).
TextCompare compare_text(const Picture& win, const harness::Snapshot& ref) {
    TextCompare r;
    int ox, oy;
    origin(win, 640, 400, &ox, &oy);
    auto win_px = [&](int x, int y, int dx, int dy) { return win.at(ox + x * kScale + dx, oy + y * kScale + dy); };
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) {
            const uint8_t attr = ref.attrs[size_t(row)][size_t(col)];
            const uint8_t* fg = pc::snapshot::kTextPalette[attr & 15];
            const uint8_t* bg = pc::snapshot::kTextPalette[(attr >> 4) & 7];
            std::vector<int> lines;
            bool all_bg = true;
            std::vector<bool> line_fg(16, true);
            for (int gy = 0; gy < 16; ++gy) {
                bool differs = false;
                for (int gx = 0; gx < 8; ++gx)
                    for (int d = 0; d < kScale * kScale; ++d) {
                        const auto p = win_px(col * 8 + gx, row * 16 + gy, d % kScale, d / kScale);
                        const auto want = ref.pixel(col * 8 + gx, row * 16 + gy);
                        if (p != want) differs = true;
                        if (!same(p, bg)) all_bg = false;
                        if (!same(p, fg)) line_fg[size_t(gy)] = false;
                    }
                if (differs) lines.push_back(gy);
            }
            if (lines.empty()) continue;
            if ((attr & 0x80) && all_bg) {
                r.blink_hidden = true;
                continue;
            }
            bool cursor_like = !r.cursor && lines.back() - lines.front() + 1 == int(lines.size());
            for (int gy : lines) cursor_like = cursor_like && line_fg[size_t(gy)];
            if (cursor_like) {
                r.cursor = true;
                r.cursor_col = col + 1;
                r.cursor_row = row + 1;
                r.cursor_first = lines.front();
                r.cursor_last = lines.back();
                continue;
            }
            r.bad.push_back("(" + std::to_string(col + 1) + "," + std::to_string(row + 1) + ")");
        }
    return r;
}

// Compares a graphics window with the snapshot's pixels shown at display
// size (w, h): every window pixel where the scale is whole, else the middle
// of each picture pixel's span.
int compare_graphics(const Picture& win, const harness::Snapshot& ref, int w, int h) {
    int ox, oy;
    origin(win, w, h, &ox, &oy);
    const int rw = kScale * w, rh = kScale * h;
    int bad = 0;
    if (ref.width == w && ref.height == h) {
        for (int y = 0; y < rh; ++y)
            for (int x = 0; x < rw; ++x)
                if (win.at(ox + x, oy + y) != ref.pixel(x / kScale, y / kScale)) ++bad;
        return bad;
    }
    for (int y = 0; y < ref.height; ++y)
        for (int x = 0; x < ref.width; ++x) {
            const int wx = ox + (2 * x + 1) * rw / (2 * ref.width), wy = oy + (2 * y + 1) * rh / (2 * ref.height);
            if (win.at(wx, wy) != ref.pixel(x, y)) ++bad;
        }
    return bad;
}

// The window host's run of sdlprobe on a private display.
class WindowRun {
public:
    explicit WindowRun(const X11Session& x, const std::map<std::string, std::string>& env = {}) : x_(x) {
        harness::Options o;
        o.env = env;
        o.env["DOSPC_HOST"] = "sdl";
        o.env["DISPLAY"] = x.display_name();
        o.final_snapshot = false;
        o.timeout_seconds = 90;
        thread_ = std::thread([this, o] { result_ = harness::run(SDLPROBE_BIN, o); });
        window_ = x.find_window("sdlprobe", 30);
    }
    ~WindowRun() {
        if (thread_.joinable()) {
            if (window_) x_.request_close(window_);
            thread_.join();
        }
    }
    unsigned long window() const { return window_; }
    // Closes the window as a user would and waits for the program to end.
    const harness::Result& close() {
        x_.request_close(window_);
        thread_.join();
        return result_;
    }
    void act(const std::vector<Step>& steps) const {
        for (const Step& s : steps) ASSERT_TRUE(x_.xdotool(s.xdotool)) << s.script;
    }
    Picture picture() const {
        Picture p;
        x_.capture(window_, &p);
        return p;
    }
    // Waits up to seconds for the window to pass check.
    template <typename Check>
    bool until(int seconds, Check check) const {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        do {
            if (check(picture())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < deadline);
        return false;
    }

private:
    const X11Session& x_;
    std::thread thread_;
    harness::Result result_;
    unsigned long window_ = 0;
};

// Keeps the window's last picture beside the test's output when it fails.
void keep_picture(const Picture& p, const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / (name + ".png");
    if (sdltest::write_png(path, p)) std::fprintf(stderr, "the window's picture: %s\n", path.c_str());
}

#define NEED_X11(x)                                                                                        \
    if (!(x).ok() || sdltest::find_program("xdotool").empty())                                             \
    GTEST_SKIP() << ((x).ok() ? std::string("xdotool is not installed") : (x).error())                     \
                 << ": the window host's end-to-end tests need Xvfb and xdotool (apt-get install xvfb xdotool)"

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(WindowHost, TextScreenKeysAndMouseMatchTheKeyScript) {
    X11Session x(kScreenW, kScreenH);
    NEED_X11(x);
    const std::vector<Step> steps = text_screen_steps();
    harness::Options ref_options;
    ref_options.keys = script_of(steps);
    const harness::Result ref = harness::run(SDLPROBE_BIN, ref_options);
    ASSERT_EQ(ref.exit_code, 97) << ref.err;
    const harness::Snapshot want = ref.snapshot();
    ASSERT_TRUE(want.text_present);
    const std::vector<std::string> want_log = lines_of(ref.file("PROBE.LOG"));
    const int cursor_row = 12 + int(want_log.size()) / 16;  // after the last key of the log

    ASSERT_TRUE(x.add_keys(U"Жукёж"));
    x.xdotool({"mousemove", "0", "0"});  // the pointer enters the window later, with no motion of its own
    WindowRun run(x);
    ASSERT_NE(run.window(), 0ul) << "no window appeared";
    int w = 0, h = 0;
    x.window_size(run.window(), &w, &h);
    EXPECT_EQ(w, kScale * 640);
    EXPECT_EQ(h, kScale * 400);
    const std::string id = std::to_string(run.window());
    ASSERT_TRUE(x.xdotool({"mousemove", "--window", id, "640", "300"}));
    ASSERT_TRUE(x.xdotool({"windowfocus", id}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.act(steps);

    // The same cells; over a few blinks the cursor and the dark phase of the
    // blinking cells both show.
    TextCompare last;
    bool cursor_seen = false, blink_seen = false, matched = false;
    run.until(20, [&](const Picture& p) {
        if (p.width != kScale * 640 || p.height != kScale * 400) return false;
        last = compare_text(p, want);
        if (!last.bad.empty()) return false;
        matched = true;
        if (last.cursor) {
            cursor_seen = true;
            EXPECT_EQ(last.cursor_first, 13);
            EXPECT_EQ(last.cursor_last, 14);
            EXPECT_EQ(last.cursor_row, cursor_row);
        }
        blink_seen = blink_seen || last.blink_hidden;
        if (!(cursor_seen && blink_seen)) return false;
        return true;
    });
    if (!matched || !cursor_seen || !blink_seen) keep_picture(run.picture(), "sdl_text_screen");
    std::string bad;
    for (const auto& c : last.bad) bad += c + " ";
    ASSERT_TRUE(matched) << "cells that differ from the snapshot: " << bad;
    EXPECT_TRUE(cursor_seen) << "the cursor never showed";
    EXPECT_TRUE(blink_seen) << "the blinking cells never went dark";

    // The shift-state byte follows the keys held: left Shift is bit 1, Ctrl bit 2.
    auto flag_shows = [&](int bit, bool set) {
        return [=](const Picture& p) {
            if (p.width != kScale * 640 || p.height != kScale * 400) return false;
            int ox, oy;
            origin(p, 640, 400, &ox, &oy);
            const auto px = p.at(ox + (bit * 8 + 1) * kScale, oy + 1 * kScale + 21 * 16 * kScale);
            return same(px, pc::snapshot::kTextPalette[set ? 4 : 0]);
        };
    };
    ASSERT_TRUE(x.xdotool({"keydown", "shift"}));
    EXPECT_TRUE(run.until(10, flag_shows(1, true))) << "left Shift is not in the shift state";
    ASSERT_TRUE(x.xdotool({"keydown", "ctrl"}));
    EXPECT_TRUE(run.until(10, flag_shows(2, true))) << "Ctrl is not in the shift state";
    ASSERT_TRUE(x.xdotool({"keyup", "ctrl", "shift"}));
    EXPECT_TRUE(run.until(10, flag_shows(1, false))) << "Shift stays in the shift state";

    // A key held down repeats.
    ASSERT_TRUE(x.xdotool({"keydown", "q"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(x.xdotool({"keyup", "q"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // Closing the window ends the program with exit code 0 through its exit
    // handlers: the log it never closed itself is whole.
    const harness::Result& r = run.close();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> log = lines_of(r.file("PROBE.LOG"));
    ASSERT_GE(log.size(), want_log.size() + 4);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + long(want_log.size())), want_log);
    size_t repeats = 0;
    for (size_t i = want_log.size(); i + 1 < log.size(); ++i) repeats += log[i] == "key 1071";
    EXPECT_GE(repeats, 3u) << "a held key did not repeat";
    EXPECT_EQ(log.back(), "end");

    // F1's tone sounded for its time on the real clock, with or without an
    // audio device.
    const std::vector<harness::Tone> tones = r.tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].hz, 440);
    EXPECT_NEAR(double(tones[0].ms), 200.0, 60.0);
}

// A graphics mode in the window against the snapshot after the same keys.
void check_graphics(const std::string& key_name, const std::string& x_key, int display_w, int display_h,
                    const std::string& name) {
    X11Session x(kScreenW, kScreenH);
    NEED_X11(x);
    harness::Options ref_options;
    ref_options.keys = key_name;
    const harness::Result ref = harness::run(SDLPROBE_BIN, ref_options);
    ASSERT_EQ(ref.exit_code, 97) << ref.err;
    const harness::Snapshot want = ref.snapshot();
    ASSERT_GT(want.width, 0);

    WindowRun run(x);
    ASSERT_NE(run.window(), 0ul) << "no window appeared";
    ASSERT_TRUE(x.xdotool({"windowfocus", std::to_string(run.window())}));
    run.act({{key_name, {"key", x_key}}});
    int bad = -1;
    const bool ok = run.until(20, [&](const Picture& p) {
        if (p.width != kScale * display_w || p.height != kScale * display_h) return false;
        bad = compare_graphics(p, want, display_w, display_h);
        return bad == 0;
    });
    if (!ok) keep_picture(run.picture(), name);
    EXPECT_TRUE(ok) << "pixels that differ from the snapshot: " << bad;

    // A larger window keeps the whole scale, centred.
    const std::string id = std::to_string(run.window());
    ASSERT_TRUE(x.xdotool({"windowmove", id, "0", "0"}));
    ASSERT_TRUE(x.xdotool({"windowsize", id, "1500", "1100"}));
    const bool centred = run.until(20, [&](const Picture& p) {
        return p.width == 1500 && p.height == 1100 && compare_graphics(p, want, display_w, display_h) == 0;
    });
    if (!centred) keep_picture(run.picture(), name + "_resized");
    EXPECT_TRUE(centred);
    EXPECT_EQ(run.close().exit_code, 0);
}

TEST(WindowHost, Vga640x480ShowsThePixelsOfTheSnapshot) { check_graphics("F10", "F10", 640, 480, "sdl_vga"); }

TEST(WindowHost, Mode640x350ShowsItsVisualPageAt4To3) { check_graphics("F9", "F9", 640, 480, "sdl_640x350"); }

// The speaker through SDL's audio, recorded by its file driver: a square
// wave of the programmed frequency for as long as the program sounds it.
TEST(WindowHost, SpeakerPlaysASquareWave) {
    X11Session x(kScreenW, kScreenH);
    NEED_X11(x);
    const auto raw = std::filesystem::temp_directory_path() / ("sdl_speaker_" + std::to_string(::getpid()) + ".raw");
    std::filesystem::remove(raw);
    {
        WindowRun run(x, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}});
        ASSERT_NE(run.window(), 0ul) << "no window appeared";
        ASSERT_TRUE(x.xdotool({"windowfocus", std::to_string(run.window())}));
        run.act({{"F1", {"key", "F1"}}});
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        EXPECT_EQ(run.close().exit_code, 0);
    }
    const std::string bytes = harness::read_file(raw);
    std::filesystem::remove(raw);
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    size_t first = s.size(), last = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] != 0) {
            first = std::min(first, i);
            last = i;
        }
    ASSERT_LT(first, last) << "no sound in " << s.size() << " samples";
    int flips = 0;
    for (size_t i = first + 1; i <= last; ++i) {
        ASSERT_TRUE(s[i] == s[first] || s[i] == -s[first]) << "not a square wave at sample " << i;
        flips += s[i] != s[i - 1];
    }
    const double seconds = double(last - first + 1) / 44100.0;
    EXPECT_NEAR(seconds, 0.2, 0.05);
    EXPECT_NEAR(flips / 2.0 / seconds, 440.0, 10.0);
}

// Without a display the window host says how to run without one; left to
// itself the platform runs headless.
TEST(WindowHost, NoDisplay) {
    harness::Options o;
    o.env["DOSPC_HOST"] = "sdl";
    o.env["DISPLAY"] = "";
    o.env["WAYLAND_DISPLAY"] = "";
    harness::Result r = harness::run(SDLPROBE_BIN, o);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("DOSPC_HOST=headless"), std::string::npos) << r.err;

    o.env["DOSPC_HOST"] = "";
    o.env["DISPLAY"] = ":9999";  // named, but no server there
    r = harness::run(SDLPROBE_BIN, o);
    EXPECT_EQ(r.exit_code, 97) << r.err;
    EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
    EXPECT_TRUE(r.snapshot().text_present);
}

}  // namespace
