// A machine with DOS on a fresh temporary host folder as C:, for the DOS
// layer's unit tests. BIOS video and keyboard are small fakes: teletype
// output is collected, keys come from a queue.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cpu.h"
#include "platform/dos/dos.h"
#include "platform/dos/file_system.h"

namespace pc::testing {

class DosTest : public ::testing::Test {
protected:
    std::string dir;
    std::string screen;              // what went through INT 10h AH=0Eh
    std::deque<uint16_t> keys;       // BIOS key words for INT 16h

    void SetUp() override {
        char tmpl[] = "/tmp/dos_test_XXXXXX";
        dir = ::mkdtemp(tmpl);
        pc::reset_cpu();
        pc::reset_dos();
        pc::mount(2, pc::make_host_folder_fs(dir));
        pc::setvect(0x10, [this](pc::Regs& r) {
            if (r.ah() == 0x0E) screen.push_back(char(r.al()));
        });
        pc::setvect(0x16, [this](pc::Regs& r) {
            if (r.ah() == 0x01 || r.ah() == 0x11) {
                r.set_zero(keys.empty());
                if (!keys.empty()) r.ax = keys.front();
            } else if (r.ah() == 0x00 || r.ah() == 0x10) {
                // An empty queue types Enter, so a test never waits.
                r.ax = keys.empty() ? 0x1C0D : keys.front();
                if (!keys.empty()) keys.pop_front();
            }
        });
    }

    void TearDown() override {
        pc::reset_dos();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void type(const std::string& text) {
        for (unsigned char c : text) keys.push_back(uint16_t(c == '\r' ? 0x1C0D : c == '\b' ? 0x0E08 : c));
    }

    std::string host(const std::string& name) const { return dir + "/" + name; }

    void put(const std::string& name, const std::string& content) const {
        std::ofstream(host(name), std::ios::binary) << content;
    }

    std::string get(const std::string& name) const {
        std::ifstream in(host(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(host(name)); }
};

}  // namespace pc::testing
