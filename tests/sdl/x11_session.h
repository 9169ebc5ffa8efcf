// x11_session.h - a private X server for the window host's tests: Xvfb on a
// display of its own, xdotool for keys and the pointer as a user gives them,
// and window pictures and a close request through Xlib.
#pragma once
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sdltest {

// A window's picture, RGB.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::array<uint8_t, 3>> rgb;
    std::array<uint8_t, 3> at(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

bool write_png(const std::filesystem::path& path, const Picture& picture);

// Where a program is found on PATH ("" when it is not).
std::string find_program(const std::string& name);

class X11Session {
public:
    // Starts Xvfb with one screen of width x height; ok() tells whether it runs.
    X11Session(int width, int height);
    ~X11Session();
    bool ok() const { return display_ != nullptr; }
    const std::string& display_name() const { return name_; }
    const std::string& error() const { return error_; }

    // Puts these characters on spare keys of the keyboard map, so that
    // xdotool types them without changing the map under a running client
    // (a client that reads the key before the change reaches it gets none).
    bool add_keys(const std::u32string& chars);
    // Runs xdotool with these arguments on this display; true on exit code 0.
    bool xdotool(const std::vector<std::string>& args, std::string* out = nullptr) const;
    // The first window whose name is name, waiting up to seconds; 0 if none.
    unsigned long find_window(const std::string& name, int seconds) const;
    bool window_size(unsigned long window, int* width, int* height) const;
    bool capture(unsigned long window, Picture* picture) const;
    // Asks the window to close, as a window manager's close button does.
    void request_close(unsigned long window) const;

private:
    pid_t server_ = -1;
    void* display_ = nullptr;  // Display*
    std::string name_, error_;
};

}  // namespace sdltest
