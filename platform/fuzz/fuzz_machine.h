// fuzz_machine.h - the software PC as the fuzz targets run it.
//
// A target boots the machine once (LLVMFuzzerInitialize) on a fresh host
// folder as drive C:, with virtual time and a host that never ends the run:
// whenever the program waits for the user it gets the next key of a fixed
// cycle (by default Esc), so every dialog a damaged file opens is answered
// and the reader goes on. Each input is then put into that folder as the
// file the reader opens.
//
// Seeds. Run with DOSPC_FUZZ_SEEDS=folder, a target that makes seeds of its
// own (from the repository's own fixtures: default records, files the
// program writes) writes them there and ends; the build does this after
// every link of such a target.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/clock.h"
#include "platform/host/host.h"
#include "platform/machine.h"

namespace pc::fuzz {

// BIOS words of the keys the answers are made of.
inline constexpr uint16_t kEsc = 0x011B, kEnter = 0x1C0D, kSpace = 0x3920;

// The host of a fuzz run: answers every wait for a key with the next key of
// its cycle (a poll of an empty keyboard gets one after 20 polls), lets
// delays pass at once, shows nothing.
class AnsweringHost : public host::Host {
public:
    explicit AnsweringHost(std::vector<uint16_t> answers) : answers_(std::move(answers)) {}
    void keyboard_idle(bool blocking) override {
        if (!blocking) {
            clock::advance_us(1000);
            if (++polls_ < 20) return;
        }
        polls_ = 0;
        keyboard::push(answers_[next_++ % answers_.size()]);
    }
    void wait(uint64_t) override {}

private:
    std::vector<uint16_t> answers_;
    size_t next_ = 0;
    int polls_ = 0;
};

// The host folder behind C:, made on first use and removed when the process
// ends.
inline const std::string& folder() {
    // Never destroyed: the exit handler that removes the folder needs it.
    static const std::string* f = [] {
        char tmpl[] = "/tmp/dospc_fuzz_XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        if (!made) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder(), ec);
        });
        return new std::string(made);
    }();
    return *f;
}

// Boots the machine on the folder as C:, with the settings given (disk
// images: DOSPC_FDD0=...) and the answering host.
inline void boot(std::initializer_list<uint16_t> answers = {kEsc},
                 const std::map<std::string, std::string>& settings = {}) {
    for (const auto& [name, value] : settings) ::setenv(name.c_str(), value.c_str(), 1);
    boot_for_test(folder());
    host::set_current(std::make_unique<AnsweringHost>(std::vector<uint16_t>(answers)));
}

// The path of a file in the folder of C:.
inline std::string path_of(const std::string& name) { return folder() + "/" + name; }

// Puts bytes into the folder of C: as the file name.
inline void put_file(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream out(path_of(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) std::abort();
}

inline std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The seed folder when the target was asked to write its seeds, else "".
inline std::string seed_folder() {
    const char* dir = std::getenv("DOSPC_FUZZ_SEEDS");
    return dir ? dir : "";
}

inline void write_seed(const std::string& name, const std::string& bytes) {
    std::ofstream out(seed_folder() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) std::abort();
}

// When the target was asked for its seeds: writes them and ends the run.
inline void write_seeds_if_asked(void (*write_seeds)()) {
    if (seed_folder().empty()) return;
    write_seeds();
    std::exit(0);
}

}  // namespace pc::fuzz
