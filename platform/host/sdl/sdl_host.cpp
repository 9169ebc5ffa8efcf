// The window host: the software PC in an SDL window, on real time.
//
// Everything happens on the program's own thread, when the program waits
// (an empty keyboard, a delay) or tells that the screen changed: the host
// takes the window's events, feeds keys, mouse and shift state to the
// machine, and shows a frame at most about 60 times a second (at once after
// a mode set or a page flip). The only other thread is SDL's audio callback,
// which reads nothing but the square wave's own state.
#include <errno.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/bios_internal.h"
#include "platform/bios/mouse.h"
#include "platform/clock.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/host/host.h"
#include "platform/host/sdl/sdl_input.h"
#include "platform/host/sdl/sdl_screen.h"
#include "platform/host/sdl/sdl_sound.h"
#include "platform/host/snapshot.h"
#include "platform/memory.h"

namespace pc::host {

namespace {

constexpr uint64_t kFrameUs = 16667;       // about 60 frames a second
constexpr uint64_t kPumpUs = 1000;         // a polling program looks at the window this often
constexpr int kQuickPolls = 100;           // empty polls within kPumpUs before the host sleeps
constexpr size_t kTypeAhead = 16;          // keys the host holds for the program
constexpr int kAudioRate = 44100;

bool display_named() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool start_video(std::string* error) {
    // Ctrl-C in the terminal keeps ending the program as it always does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    // Without a display server SDL may still start on the console's own
    // devices; a window needs X11 or Wayland unless the user chose a driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if ((chosen && *chosen) || (driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0)))
        return true;
    *error = std::string("no display server (SDL started the ") + (driver ? driver : "?") + " video driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

void sleep_us(uint64_t us) {
    timespec ts{time_t(us / 1000000), long(us % 1000000) * 1000};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// Standard error goes to /dev/null while this lives.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// What makes a frame worth showing at once.
struct ModeKey {
    bool graphics = false;
    int width = 0, height = 0, page = 0;
    uint8_t bios_mode = 0, text_page = 0;
    bool operator==(const ModeKey&) const = default;
};

ModeKey current_mode() {
    ModeKey m;
    m.graphics = gfx::active();
    m.width = m.graphics ? gfx::width() : video::columns();
    m.height = m.graphics ? gfx::height() : video::rows();
    m.page = m.graphics ? gfx::visual_page() : 0;
    m.bios_mode = peekb(bda::kSeg, bda::kVideoMode);
    m.text_page = peekb(bda::kSeg, bda::kActivePage);
    return m;
}

class SdlHost : public Host {
public:
    ~SdlHost() override { close(); }

    bool open(std::string* error) {
        if (!start_video(error)) return false;
        video_started_ = true;
        const snapshot::Picture p = snapshot::render();
        sdl::display_size(p.width, p.height, gfx::active(), &display_w_, &display_h_);
        const int k = scale_for(display_w_, display_h_);
        window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   k * display_w_, k * display_h_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return fail(error);
        asked_w_ = k * display_w_;
        asked_h_ = k * display_h_;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return fail(error);
        SDL_StartTextInput();
        open_audio();
        last_mode_ = current_mode();
        draw(true);
        return true;
    }

    void keyboard_idle(bool blocking) override {
        if (inside_) {
            // A program's exit handler that waits for a key after the window
            // was closed: there is no one to press it.
            if (blocking && ending_) pc::exit(0);
            return;
        }
        Inside in(this);
        const uint64_t now = clock::now_us();
        if (!blocking && now - last_pump_ < kPumpUs) {
            // A program that does nothing but poll gives the machine's
            // core a rest now and then.
            if (++quick_polls_ > kQuickPolls) {
                quick_polls_ = 0;
                sleep_us(kPumpUs);
            }
            return;
        }
        quick_polls_ = 0;
        program_looked();
        take_events();
        refresh();
        if (!blocking || !keyboard::empty()) return;
        // Nothing to read: sleep until an event, the next blink of the
        // cursor, or a quarter of a second.
        uint64_t sleep = 250000;
        if (!gfx::active()) {
            const uint64_t t = clock::now_us();
            sleep = (t / sdl::kCursorHalfUs + 1) * sdl::kCursorHalfUs - t;
        }
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, int(sleep / 1000) + 1)) handle(e);
        take_events();
        refresh();
    }

    void wait(uint64_t us) override {
        if (inside_) {
            sleep_us(us);
            return;
        }
        Inside in(this);
        program_looked();
        const uint64_t end = clock::now_us() + us;
        for (;;) {
            take_events();
            refresh();
            const uint64_t t = clock::now_us();
            if (t >= end) return;
            const uint64_t left = end - t;
            if (left < 2000) {
                sleep_us(left);
                continue;
            }
            SDL_Event e;
            const uint64_t nap = left - 1000 < kFrameUs ? left - 1000 : kFrameUs;
            if (SDL_WaitEventTimeout(&e, int(nap / 1000))) handle(e);
        }
    }

    void screen_changed() override {
        if (inside_) return;
        Inside in(this);
        // Output goes on while the program works: keep the window alive, but
        // end the program only where it waits.
        if (clock::now_us() - last_pump_ >= kPumpUs) {
            program_looked();
            pump();
        }
        refresh();
    }

    void speaker_changed(bool on, double hz) override {
        if (!audio_) return;
        const uint64_t now = clock::now_us();
        SDL_LockAudioDevice(audio_);
        if (on) {
            wave_.start(hz);
            tone_start_us_ = now;
        } else {
            wave_.stop(now - tone_start_us_);
        }
        SDL_UnlockAudioDevice(audio_);
    }

    void shutdown(int) override { close(); }

private:
    struct Inside {
        explicit Inside(SdlHost* h) : host(h) { host->inside_ = true; }
        ~Inside() { host->inside_ = false; }
        SdlHost* host;
    };

    bool fail(std::string* error) {
        *error = SDL_GetError();
        close();
        return false;
    }

    int scale_for(int w, int h) {
        SDL_Rect usable{0, 0, 0, 0};
        const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
        if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return 1;
        return sdl::whole_scale(usable.w * 9 / 10, usable.h * 9 / 10, w, h);
    }

    void open_audio() {
        // No audio device is no error: the program runs on without sound,
        // and what the sound libraries say about the missing device while
        // SDL looks for one stays off the program's standard error.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        audio_started_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = &SdlHost::audio_callback;
        want.userdata = this;
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (!audio_) return;
        wave_ = sdl::SquareWave(have.freq);
        SDL_PauseAudioDevice(audio_, 0);
    }

    static void audio_callback(void* self, Uint8* stream, int len) {
        static_cast<SdlHost*>(self)->wave_.fill(reinterpret_cast<int16_t*>(stream), len / 2);
    }

    void close() {
        if (audio_) SDL_CloseAudioDevice(audio_);
        audio_ = 0;
        if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_started_ = false;
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video_started_ = false;
    }

    // Events, then keys for the program, then the end if the window was
    // closed (only at the places where the program waits).
    void take_events() {
        pump();
        if (quit_) {
            ending_ = true;
            pc::exit(0);
        }
    }

    // The program has run since the host's last call: a button released
    // before the program could see it held goes up now.
    void program_looked() {
        for (int b = 0; b < 3; ++b)
            if (release_due_ & (1 << b)) mouse::set_button(b, false);
        release_due_ = 0;
        ++call_;
    }

    void pump() {
        last_pump_ = clock::now_us();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (!held_keys_.empty() && keyboard::empty()) {
            keyboard::push(held_keys_.front());
            held_keys_.pop_front();
        }
    }

    void hold_key(uint16_t word) {
        if (held_keys_.size() < kTypeAhead) held_keys_.push_back(word);
    }

    void update_shift(uint16_t mod) { keyboard::set_shift_flags(sdl::shift_flags(mod, keyboard::shift_flags())); }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: window_event(e.window); break;
        case SDL_KEYDOWN: key_down(e.key); break;
        case SDL_KEYUP: update_shift(e.key.keysym.mod); break;
        case SDL_TEXTINPUT: text_input(e.text.text); break;
        case SDL_MOUSEMOTION: mouse_motion(e.motion.xrel, e.motion.yrel); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: mouse_button(e.button); break;
        default: break;
        }
    }

    void window_event(const SDL_WindowEvent& w) {
        switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_RESIZED:
            if (w.data1 != asked_w_ || w.data2 != asked_h_) user_sized_ = true;
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: redraw_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: update_shift(uint16_t(SDL_GetModState())); break;
        default: break;
        }
    }

    void key_down(const SDL_KeyboardEvent& k) {
        update_shift(k.keysym.mod);
        const sdl::KeyPress press = sdl::translate_key(k.keysym.scancode, k.keysym.mod);
        switch (press.kind) {
        case sdl::KeyPress::Kind::word:
            // Ins (alone or with Shift) turns the insert state over, as the BIOS does.
            if (press.word == 0x5200 && !k.repeat)
                keyboard::set_shift_flags(uint8_t(keyboard::shift_flags() ^ 0x80));
            hold_key(press.word);
            eat_text_ = true;
            typing_scan_ = 0;
            break;
        case sdl::KeyPress::Kind::silent:
            eat_text_ = true;
            typing_scan_ = 0;
            break;
        case sdl::KeyPress::Kind::typing:
            eat_text_ = false;
            typing_scan_ = press.scan;
            break;
        case sdl::KeyPress::Kind::ignored:
            eat_text_ = false;
            typing_scan_ = 0;
            break;
        }
    }

    void text_input(const char* utf8) {
        if (eat_text_) {  // the text of a key that already gave its word
            eat_text_ = false;
            return;
        }
        for (uint16_t w : sdl::text_words(utf8, typing_scan_)) hold_key(w);
        typing_scan_ = 0;
    }

    // Window points -> output pixels (they differ on high-density screens).
    void to_output(int* dx, int* dy) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ww <= 0 || wh <= 0) return;
        *dx = int(int64_t(*dx) * ow / ww);
        *dy = int(int64_t(*dy) * oh / wh);
    }

    void mouse_motion(int dx, int dy) {
        if (!mouse::present() || (dx == 0 && dy == 0)) return;
        to_output(&dx, &dy);
        int mx = 0, my = 0;
        motion_.add(dx, dy, picture_w_, picture_h_, shown_.w, shown_.h, !gfx::active(), &mx, &my);
        if (mx || my) mouse::move(mx, my);
    }

    void mouse_button(const SDL_MouseButtonEvent& b) {
        const int button = b.button == SDL_BUTTON_LEFT ? 0 : b.button == SDL_BUTTON_RIGHT ? 1
                         : b.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (button < 0) return;
        const uint8_t bit = uint8_t(1 << button);
        if (b.state == SDL_PRESSED) {
            release_due_ &= uint8_t(~bit);
            pressed_in_call_[button] = call_;
            mouse::set_button(button, true);
        } else if (pressed_in_call_[button] == call_) {
            release_due_ |= bit;
        } else {
            mouse::set_button(button, false);
        }
    }

    // Shows a frame when the mode or page changed, or when one is due and
    // differs from what the window shows.
    void refresh() {
        const ModeKey mode = current_mode();
        const uint64_t now = clock::now_us();
        if (!(mode == last_mode_)) {
            last_mode_ = mode;
            draw(true);
        } else if (now - last_frame_ >= kFrameUs) {
            draw(redraw_);
        } else {
            return;
        }
        last_frame_ = now;
    }

    void draw(bool force) {
        if (!renderer_) return;
        snapshot::Picture p = snapshot::render();
        const bool graphics = gfx::active();
        const uint64_t t = clock::now_us();
        if (!graphics) sdl::add_text_effects(p, (t / sdl::kBlinkHalfUs) % 2 == 0, (t / sdl::kCursorHalfUs) % 2 == 0);
        sdl::to_argb(p, &frame_);
        if (graphics && mouse::pointer_visible()) {
            int x, y;
            mouse::position(&x, &y);
            sdl::draw_pointer(&frame_, p.width, p.height, x, y);
        }
        if (p.width != picture_w_ || p.height != picture_h_) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, p.width,
                                         p.height);
            picture_w_ = p.width;
            picture_h_ = p.height;
            force = true;
        }
        int dw, dh;
        sdl::display_size(p.width, p.height, graphics, &dw, &dh);
        if (dw != display_w_ || dh != display_h_) {
            display_w_ = dw;
            display_h_ = dh;
            if (!user_sized_ && !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))) {
                const int k = scale_for(dw, dh);
                asked_w_ = k * dw;
                asked_h_ = k * dh;
                SDL_SetWindowSize(window_, asked_w_, asked_h_);
            }
            force = true;
        }
        if (!texture_ || (!force && frame_ == last_frame_pixels_)) return;
        SDL_UpdateTexture(texture_, nullptr, frame_.data(), p.width * 4);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        shown_ = sdl::fit(ow, oh, dw, dh);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect dst{shown_.x, shown_.y, shown_.w, shown_.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        last_frame_pixels_.swap(frame_);
        redraw_ = false;
        // Where the program shows the driver's pointer, the host's own is hidden.
        SDL_ShowCursor(mouse::pointer_visible() ? SDL_DISABLE : SDL_ENABLE);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool video_started_ = false, audio_started_ = false;
    SDL_AudioDeviceID audio_ = 0;
    sdl::SquareWave wave_{kAudioRate};
    uint64_t tone_start_us_ = 0;

    bool inside_ = false;   // a host call is running (the platform may call back)
    bool quit_ = false;     // the window was closed
    bool ending_ = false;   // and the program is being ended
    uint64_t last_pump_ = 0;
    int quick_polls_ = 0;

    std::deque<uint16_t> held_keys_;
    bool eat_text_ = false;
    uint8_t typing_scan_ = 0;

    sdl::MouseMotion motion_;
    uint64_t call_ = 0;  // host calls with the program running between them
    uint64_t pressed_in_call_[3] = {~0ull, ~0ull, ~0ull};
    uint8_t release_due_ = 0;

    ModeKey last_mode_;
    uint64_t last_frame_ = 0;
    bool redraw_ = false;
    bool user_sized_ = false;
    int asked_w_ = 0, asked_h_ = 0;
    int picture_w_ = 0, picture_h_ = 0;
    int display_w_ = 0, display_h_ = 0;
    sdl::Rect shown_;
    std::vector<uint32_t> frame_, last_frame_pixels_;
};

constexpr const char* kHeadlessHint =
    "Run the program without a window: DOSPC_HOST=headless (with DOSPC_KEYS=keys.txt for a key script\n"
    "and DOSPC_SNAPSHOT=screen for the final screen).\n";

}  // namespace

bool sdl_display_available() {
    if (!display_named()) return false;
    std::string error;
    if (start_video(&error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return true;
    }
    std::fprintf(stderr, "cannot open a window (%s): running without one\n", error.c_str());
    return false;
}

std::unique_ptr<Host> make_sdl_host() {
    std::string error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    if (display_named()) {
        auto host = std::make_unique<SdlHost>();
        if (host->open(&error)) return host;
    }
    std::fprintf(stderr, "cannot open a window: %s\n%s", error.c_str(), kHeadlessHint);
    return nullptr;
}

}  // namespace pc::host
