// The headless host: key scripts on virtual time, snapshots, console echo.
//
// Words reach the program only when it is idle: once it has polled an empty
// keyboard for 20 virtual ms (at once when it blocks on a read), so a
// program's own type-ahead flushing never swallows a scripted key. wait:MS
// holds the next word until MS virtual ms after the previous delivery.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/host/headless/key_script.h"
#include "platform/host/host.h"
#include "platform/machine.h"
#include "platform/machine_internal.h"
#include "platform/mouse.h"
#include "platform/snapshot.h"
#include "platform/text.h"

namespace pc::host {

namespace {
constexpr uint64_t kIdleUs = 20000;  // how long the program must poll an empty keyboard
constexpr uint64_t kPollUs = 1000;   // what one empty poll costs in virtual time

class HeadlessHost : public Host {
public:
    HeadlessHost(std::vector<ScriptWord> words, std::string snapshot)
        : words_(std::move(words)), snapshot_(std::move(snapshot)) {}

    void keyboard_idle(bool blocking) override {
        uint64_t now = clock::now_us();
        if (!idle_) {
            idle_ = true;
            empty_since_ = now;
        }
        if (held_shift_) {  // the key that came with a shift state has been read
            keyboard::set_shift_flags(uint8_t(keyboard::shift_flags() & ~held_shift_));
            held_shift_ = 0;
        }
        if (!blocking) {
            clock::advance_us(kPollUs);
            now = clock::now_us();
        }
        for (;;) {
            // Waits in front of the next word shift its time.
            while (next_ < words_.size() && words_[next_].kind == ScriptWord::Kind::wait) {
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
            if (next_ >= words_.size()) {
                std::fflush(stdout);
                halt(kExitScriptEnded, "key script ended");
            }
            const ScriptWord& w = words_[next_++];
            pending_wait_us_ = 0;
            last_delivery_ = now;
            if (w.kind == ScriptWord::Kind::snap) {
                take_snapshot(w.name);
                continue;  // the screen is unchanged: the next word may follow
            }
            deliver(w);
            idle_ = false;
            return;
        }
    }

    void wait(uint64_t) override {}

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
    void deliver(const ScriptWord& w) {
        switch (w.kind) {
        case ScriptWord::Kind::key:
            if (w.shift) {
                keyboard::set_shift_flags(uint8_t(keyboard::shift_flags() | w.shift));
                held_shift_ = w.shift;
            }
            keyboard::push(w.key);
            break;
        case ScriptWord::Kind::mouse_move: mouse::move(w.a, w.b); break;
        case ScriptWord::Kind::press: mouse::set_button(w.a, true); break;
        case ScriptWord::Kind::release: mouse::set_button(w.a, false); break;
        case ScriptWord::Kind::click: mouse::click(w.a); break;
        default: break;
        }
    }

    // A relative snap name lands beside the final snapshot (when there is
    // one), so that snapshots stay out of the program's own folder.
    void take_snapshot(const std::string& name) {
        std::filesystem::path path(name);
        if (path.is_relative() && !snapshot_.empty()) path = std::filesystem::path(snapshot_).parent_path() / path;
        if (!snapshot::write(path.string())) halt(2, nullptr);
    }

    std::vector<ScriptWord> words_;
    size_t next_ = 0;
    std::string snapshot_;
    bool idle_ = false;
    uint64_t empty_since_ = 0;
    uint64_t last_delivery_ = 0;
    uint64_t pending_wait_us_ = 0;
    uint8_t held_shift_ = 0;
    bool pending_cr_ = false;
};

bool read_whole_file(const std::string& path, std::string* out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}
}  // namespace

std::unique_ptr<Host> make_headless_host(std::string_view script, const std::string& snapshot_prefix) {
    std::vector<ScriptWord> words;
    ScriptError error;
    if (!parse_key_script(script, &words, &error))
        fail("key script line " + std::to_string(error.line) + ": " + error.reason + ": " + error.word);
    return std::make_unique<HeadlessHost>(std::move(words), snapshot_prefix);
}

std::unique_ptr<Host> make_headless_host() {
    std::vector<ScriptWord> words;
    const std::string keys = setting("DOSPC_KEYS");
    if (!keys.empty()) {
        std::string text;
        if (!read_whole_file(keys, &text)) fail("cannot read the key script " + keys + ": " + std::strerror(errno));
        ScriptError error;
        if (!parse_key_script(text, &words, &error))
            fail("key script " + keys + " line " + std::to_string(error.line) + ": " + error.reason + ": " +
                 error.word);
    }
    const std::string snap = setting("DOSPC_SNAPSHOT");
    if (!snap.empty()) {
        std::string folder = std::filesystem::path(snap).parent_path().string();
        if (folder.empty()) folder = ".";
        if (::access(folder.c_str(), W_OK) != 0)
            fail("cannot write the snapshot " + snap + ": " + folder + ": " + std::strerror(errno));
    }
    return std::make_unique<HeadlessHost>(std::move(words), snap);
}

}  // namespace pc::host
