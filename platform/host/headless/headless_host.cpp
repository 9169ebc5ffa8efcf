// The headless host: key scripts on virtual time, snapshots, console echo.
//
// While the script lasts, a word reaches the program once it has polled an
// empty keyboard for 20 virtual ms since the previous word reached it (at
// once when it blocks on a read), so a program's own type-ahead flushing
// never swallows a scripted key; wait:MS holds the next word until MS virtual
// ms after the previous delivery. Words come whether the program works or
// waits: a script is a person at the keyboard.
//
// Once the script is over, the host tells waiting from working. A blocking
// read ends the run at once. Between two polls of an empty keyboard it looks
// for signs of work (activity.h): while there are none, each poll lets twice
// the virtual time of the one before pass (up to 50 ms, less than a clock
// tick), and once the polls alone have let the idle limit pass the run ends;
// a program that keeps at work runs on until the run limit after the
// script's end.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/activity.h"
#include "platform/bios/bios.h"
#include "platform/bios/mouse.h"
#include "platform/clock.h"
#include "platform/host/headless/key_script.h"
#include "platform/host/host.h"
#include "platform/host/snapshot.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"
#include "platform/text.h"

namespace pc::host {

namespace {
constexpr uint64_t kIdleUs = 20000;       // how long the program must poll an empty keyboard
constexpr uint64_t kPollUs = 1000;        // what one empty poll costs in virtual time
constexpr uint64_t kLongestPollUs = 50000;  // ... at most, after the script, while nothing happens

constexpr uint64_t kDefaultIdleLimitS = 5;
constexpr uint64_t kDefaultRunLimitS = 3600;

// How long a run may go on after its script, in virtual microseconds.
struct Limits {
    uint64_t idle_us = 0;  // of polls with nothing happening between them
    uint64_t run_us = 0;   // in all
};

uint64_t seconds_setting(const char* name, uint64_t default_seconds) {
    const std::string v = setting(name);
    if (v.empty()) return default_seconds * 1000000;
    if (v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
        setting_error(name, v.c_str(), "a whole number of virtual seconds");
    return std::strtoull(v.c_str(), nullptr, 10) * 1000000;
}

Limits limits_setting() {
    return {seconds_setting("DOSPC_IDLE_LIMIT", kDefaultIdleLimitS),
            seconds_setting("DOSPC_RUN_LIMIT", kDefaultRunLimitS)};
}

class HeadlessHost : public Host {
public:
    HeadlessHost(std::string script, std::vector<ScriptWord> words, std::string snapshot, Limits limits)
        : script_(std::move(script)), words_(std::move(words)), snapshot_(std::move(snapshot)), limits_(limits) {}

    void keyboard_idle(bool blocking) override {
        if (held_shift_) {  // the key that came with a shift state has been read
            keyboard::set_shift_flags(uint8_t(keyboard::shift_flags() & ~held_shift_));
            held_shift_ = 0;
        }
        if (ended_) return watch(blocking);
        uint64_t now = clock::now_us();
        if (!idle_) {
            idle_ = true;
            empty_since_ = now;
        }
        if (!blocking) {
            clock::advance_us(kPollUs);
            now = clock::now_us();
        }
        for (;;) {
            // Waits in front of the next word shift its time.
            while (typed_ == text_.size() && next_ < words_.size() && words_[next_].kind == ScriptWord::Kind::wait) {
                pending_wait_us_ += uint64_t(words_[next_].a) * 1000;
                ++next_;
            }
            const uint64_t due = last_delivery_ + pending_wait_us_;
            if (blocking && now < due) {  // a blocked program lets the wait pass at once
                clock::advance_us(due - now);
                now = clock::now_us();
            }
            if (now < due) return;
            if (!blocking && now - empty_since_ < kIdleUs) return;
            if (typed_ == text_.size() && next_ >= words_.size()) {
                ended_ = true;
                ended_at_ = now;
                activity::since_last_look();  // what the program did so far is the start
                if (blocking || limits_.run_us == 0) end_run();
                return;
            }
            pending_wait_us_ = 0;
            last_delivery_ = now;
            if (typed_ == text_.size()) {
                const ScriptWord& w = words_[next_++];
                if (w.kind == ScriptWord::Kind::snap) {
                    take_snapshot(script_.substr(w.at, w.size));
                    continue;  // the screen is unchanged: the next word may follow
                }
                if (w.kind != ScriptWord::Kind::text) return deliver(w);
                text_ = typed_text(script_, w);  // never empty: the parser drops empty texts
                typed_ = 0;
            }
            // A text is typed one character per delivery, like single keys.
            return deliver_key(key_for_char(uint8_t(text_[typed_++])), 0);
        }
    }

    void wait(uint64_t) override {}

    void speaker_changed(bool on, double) override {
        if (on) activity::note();
    }

    void console_output(std::string_view cp866) override {
        // CR LF becomes LF on the host side; a lone CR stays.
        std::string text;
        for (char c : cp866) {
            if (pending_cr_) {
                if (c != '\n') text += '\r';
                pending_cr_ = false;
            }
            if (c == '\r') pending_cr_ = true;
            else text += c;
        }
        std::string utf8 = cp866_to_utf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    }

    void shutdown(int) override {
        if (pending_cr_) std::fputc('\r', stdout);
        pending_cr_ = false;
        std::fflush(stdout);
        if (!snapshot_.empty() && !snapshot::write(snapshot_)) {
            std::fflush(stderr);
            std::_Exit(2);
        }
    }

private:
    // A poll after the script's end.
    void watch(bool blocking) {
        if (blocking) end_run();
        const bool busy = activity::since_last_look();
        if (busy) {
            quiet_us_ = 0;
            poll_us_ = kPollUs;
        } else {
            poll_us_ = std::min(2 * poll_us_, kLongestPollUs);
            quiet_us_ += poll_us_;
        }
        clock::advance_us(poll_us_);
        if ((!busy && quiet_us_ >= limits_.idle_us) || clock::now_us() - ended_at_ >= limits_.run_us) end_run();
    }

    [[noreturn]] void end_run() {
        std::fflush(stdout);
        halt(kExitScriptEnded, "key script ended");
    }

    void deliver_key(uint16_t key, uint8_t shift) {
        mouse::release_seen_clicks();
        if (shift) {
            keyboard::set_shift_flags(uint8_t(keyboard::shift_flags() | shift));
            held_shift_ = shift;
        }
        keyboard::push(key);
        idle_ = false;
    }

    void deliver(const ScriptWord& w) {
        if (w.kind == ScriptWord::Kind::key) return deliver_key(w.key, w.shift);
        mouse::release_seen_clicks();
        switch (w.kind) {
        case ScriptWord::Kind::mouse_move: mouse::move(w.a, w.b); break;
        case ScriptWord::Kind::press: mouse::set_button(w.a, true); break;
        case ScriptWord::Kind::release: mouse::set_button(w.a, false); break;
        case ScriptWord::Kind::click: mouse::click(w.a); break;
        default: break;
        }
        idle_ = false;
    }

    // A relative snap name lands beside the final snapshot (when there is
    // one), so that snapshots stay out of the program's own folder.
    void take_snapshot(std::string_view name) {
        std::filesystem::path path(name);
        if (path.is_relative() && !snapshot_.empty()) path = std::filesystem::path(snapshot_).parent_path() / path;
        if (!snapshot::write(path.string())) halt(2, nullptr);
    }

    std::string script_;
    std::vector<ScriptWord> words_;
    size_t next_ = 0;
    std::string text_;   // the text word being typed (CP866) ...
    size_t typed_ = 0;   // ... and how much of it has been typed
    std::string snapshot_;
    Limits limits_;
    bool idle_ = false;
    uint64_t empty_since_ = 0;
    uint64_t last_delivery_ = 0;
    uint64_t pending_wait_us_ = 0;
    uint8_t held_shift_ = 0;
    bool pending_cr_ = false;
    // After the script's end.
    bool ended_ = false;
    uint64_t ended_at_ = 0;
    uint64_t quiet_us_ = 0;  // virtual time the polls let pass since the last sign of work
    uint64_t poll_us_ = kPollUs;
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

// The host for a script text; `source` names where it came from in messages.
std::unique_ptr<Host> make_host(std::string script, const std::string& source, const std::string& snapshot) {
    std::vector<ScriptWord> words;
    ScriptError error;
    if (!parse_key_script(script, &words, &error)) {
        std::string where = source.empty() ? "key script" : "key script " + source;
        if (error.line == 0) fail(where + ": " + error.reason);
        fail(where + " line " + std::to_string(error.line) + ": " + error.reason + ": " + error.word);
    }
    return std::make_unique<HeadlessHost>(std::move(script), std::move(words), snapshot, limits_setting());
}
}  // namespace

std::unique_ptr<Host> make_headless_host(std::string_view script, const std::string& snapshot_prefix) {
    return make_host(std::string(script), "", snapshot_prefix);
}

std::unique_ptr<Host> make_headless_host() {
    const std::string keys = setting("DOSPC_KEYS");
    std::string text;
    std::string error;
    if (!keys.empty() && !read_key_script(keys, &text, &error)) fail(error);
    const std::string snap = setting("DOSPC_SNAPSHOT");
    if (!snap.empty()) {
        std::string folder = std::filesystem::path(snap).parent_path().string();
        if (folder.empty()) folder = ".";
        if (::access(folder.c_str(), W_OK) != 0)
            fail("cannot write the snapshot " + snap + ": " + folder + ": " + std::strerror(errno));
    }
    return make_host(std::move(text), keys, snap);
}

}  // namespace pc::host
