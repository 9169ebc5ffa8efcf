// A private Xvfb, xdotool, and window pictures through Xlib.
#include "tests/sdl/x11_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace sdltest {

namespace {
// The header holds the connection as void*, so it needs no Xlib include; each Xlib call here gets
// its typed pointer back through this cast.
Display* dpy(void* d) { return static_cast<Display*>(d); }

// A failed request (a window that went away, a part off the screen) fails
// that call only; Xlib's own handler would end the test.
int g_x_errors = 0;
// Xlib ignores the returned value, so the count is the only trace of an error. It is never reset:
// capture() takes it before its request and compares afterwards.
int count_error(Display*, XErrorEvent*) {
    ++g_x_errors;
    return 0;
}

// Runs argv with DISPLAY set; collects standard output; the exit code, or
// -1 when it could not run or was killed after seconds.
int run(const std::vector<std::string>& args, const std::string& display, std::string* out, int seconds = 20) {
    int pipe_fd[2];
    if (::pipe(pipe_fd) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::dup2(pipe_fd[1], 1);
        ::close(pipe_fd[0]);
        ::close(pipe_fd[1]);
        ::setenv("DISPLAY", display.c_str(), 1);
        // execvp wants a null-terminated array of mutable pointers. They point into args, which
        // the child has as its own copy after the fork.
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_fd[1]);
    // The deadline is fixed once and each poll gets only the time left, so a program that keeps
    // printing can't extend its limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pollfd p{pipe_fd[0], POLLIN, 0};
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        // A timeout or an interrupted poll goes back to the top, where the remaining time decides
        // whether to kill the child.
        if (::poll(&p, 1, int(left)) <= 0) continue;
        char buf[1024];
        const ssize_t n = ::read(pipe_fd[0], buf, sizeof buf);
        // Zero means that every write end is closed, normally because the child has ended. This
        // works only because the parent has closed its own copy of the write end.
        if (n <= 0) break;
        if (out) out->append(buf, size_t(n));
    }
    ::close(pipe_fd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A failed exec shows up as 127, the child's own exit code; a child ended by a signal, as
    // after the deadline, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

bool write_png(const std::filesystem::path& path, const Picture& picture) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp returns 0 on the first pass. A libpng error in any later call jumps back here with a
    // nonzero value, so this one branch cleans up for all of them.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(&picture.rgb[size_t(y) * size_t(picture.width)]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can first show in the result of
    // fclose.
    return std::fclose(f) == 0;
}

std::string find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry means the current directory: "/usr/bin::/bin" tries /usr/bin, then
        // ".", then /bin.
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

X11Session::X11Session(int width, int height) {
    const std::string xvfb = find_program("Xvfb");
    if (xvfb.empty()) {
        error_ = "Xvfb is not installed";
        return;
    }
    // Xvfb picks a free display itself and writes its number to the pipe.
    int fd[2];
    if (::pipe(fd) != 0) {
        error_ = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = ::fork();
    if (server_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes with the test
        ::close(fd[0]);
        const std::string out_fd = std::to_string(fd[1]);
        ::freopen("/dev/null", "w", stderr);
        ::execl(xvfb.c_str(), "Xvfb", "-displayfd", out_fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fd[1]);
    std::string number;
    pollfd p{fd[0], POLLIN, 0};
    // Reads up to the newline, waiting at most 20 seconds for each byte. If the fork failed or
    // Xvfb exits early, the pipe reports its end at once and number stays empty.
    while (::poll(&p, 1, 20000) > 0) {
        char c;
        if (::read(fd[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fd[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start";
        return;
    }
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) error_ = "cannot connect to Xvfb on " + name_;
    // The handler applies to the whole process, not just to this connection.
    XSetErrorHandler(count_error);
}

X11Session::~X11Session() {
    // The connection must be closed while the server still runs; Xlib ends the process when it
    // finds its connection broken.
    if (display_) XCloseDisplay(dpy(display_));
    // The test also keeps -1 away from kill, which would signal every process the user may signal.
    // A server that started but could not be connected to is still stopped here.
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        int status;
        ::waitpid(server_, &status, 0);
    }
}

// Walks the keycodes from the highest down and gives each character one key that has no symbol at
// all. False means that the spare keys ran out; the characters placed before that stay in the map.
bool X11Session::add_keys(const std::u32string& chars) {
    Display* d = dpy(display_);
    int lo = 0, hi = 0, per = 0;
    XDisplayKeycodes(d, &lo, &hi);
    KeySym* map = XGetKeyboardMapping(d, KeyCode(lo), hi - lo + 1, &per);
    if (!map) return false;
    size_t next = 0;
    for (int code = hi; code >= lo && next < chars.size(); --code) {
        bool spare = true;
        // The map is a flat table with per symbols for each keycode, starting at lo: with lo 8 and
        // per 7, symbol 1 of keycode 10 is entry 15.
        for (int i = 0; i < per; ++i) spare = spare && map[(code - lo) * per + i] == NoSymbol;
        if (!spare) continue;
        // U+0436 becomes 0x1000436. The same symbol fills the plain and the shifted position, so
        // Shift makes no difference.
        KeySym both[2] = {KeySym(0x1000000 | chars[next]), KeySym(0x1000000 | chars[next])};  // Unicode keysyms
        XChangeKeyboardMapping(d, code, 2, both, 1);
        ++next;
    }
    XFree(map);
    // Waits until the server has handled the changes, so an xdotool started afterwards finds the
    // new map.
    XSync(d, False);
    return next == chars.size();
}

bool X11Session::xdotool(const std::vector<std::string>& args, std::string* out) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv, name_, out) == 0;
}

unsigned long X11Session::find_window(const std::string& name, int seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string out;
        // The anchors demand the whole title, but name is still read as a regular expression. With
        // several matches, one id a line, stoul stops at the first newline and so takes the first.
        if (xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}, &out) && !out.empty())
            return std::stoul(out);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

bool X11Session::window_size(unsigned long window, int* width, int* height) const {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy(display_), window, &a)) return false;
    *width = a.width;
    *height = a.height;
    return true;
}

bool X11Session::capture(unsigned long window, Picture* picture) const {
    int w, h;
    if (!window_size(window, &w, &h)) return false;
    const int errors = g_x_errors;
    XImage* image = XGetImage(dpy(display_), window, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    // Errors arrive asynchronously; the sync brings in any that are pending before the count is
    // compared.
    XSync(dpy(display_), False);
    if (!image || g_x_errors != errors) {
        if (image) XDestroyImage(image);
        return false;
    }
    picture->width = w;
    picture->height = h;
    picture->rgb.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long v = XGetPixel(image, x, y);
            // The shifts assume 8 bits a channel with red on top, as on the 24-bit screen asked
            // for: 0x123456 gives 12, 34 and 56 in hex.
            picture->rgb[size_t(y) * size_t(w) + size_t(x)] = {uint8_t((v & image->red_mask) >> 16),
                                                               uint8_t((v & image->green_mask) >> 8),
                                                               uint8_t(v & image->blue_mask)};
        }
    XDestroyImage(image);
    return true;
}

void X11Session::request_close(unsigned long window) const {
    Display* d = dpy(display_);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    // Format 32 selects the data.l members, which are longs even where a long has 64 bits.
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window.
    XSendEvent(d, window, False, NoEventMask, &e);
    // No reply is awaited, so without the flush the request could stay in Xlib's output buffer.
    XFlush(d);
}

}  // namespace sdltest
