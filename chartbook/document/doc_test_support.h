// doc_test_support.h - a booted machine for the unit tests of chartbook: a
// fresh C: folder with files put into it and read back, bodies on scratch
// streams, and a fresh document model.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "chartbook/document/model.h"
#include "platform/clock.h"
#include "platform/machine.h"

namespace chartbook::testing {

// A machine booted on a fresh folder of its own as drive C:.
class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("cbshell_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        pc::boot_for_test(folder_.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void put_file(const std::string& name, const std::string& contents) {
        std::ofstream(folder_ / name, std::ios::binary) << contents;
    }
    std::string get_file(const std::string& name) {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool has_file(const std::string& name) { return std::filesystem::exists(folder_ / name); }

    std::filesystem::path folder_;
};

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using Stream = std::unique_ptr<FILE, FileCloser>;

// A scratch stream holding bytes, positioned at the start.
inline Stream stream_of(const std::string& bytes) {
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return Stream(f);
}

// What a body writer puts on a stream.
template <class Writer>
std::string written_by(Writer writer) {
    Stream s(std::tmpfile());
    writer(s.get());
    std::string out;
    std::rewind(s.get());
    for (int c; (c = std::fgetc(s.get())) != EOF;) out += char(c);
    return out;
}

// LF line ends to the CR LF that DOS text mode writes.
inline std::string crlf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

inline void set_text(char* dst, size_t size, const char* text) { std::snprintf(dst, size, "%s", text); }

// A frame of one table that carries its scheme, task and captions: the
// defaults on a 640 x 480 screen with four captions.
inline constexpr const char* kInlineFrame =
    "1 1\n"
    "T1.DAT\n"
    "1\n1\n0 0 1 1\n"
    "1 0 0 0 2 0\n1 0 1 0 50 50\n0 4 0 1 1 0\n0 15 15 15 0 0\n2 0 96 2 4 0\n"
    "Sales\nline1\n\n\nyaxis\nxaxis\n"
    "0\n";

// The model of that page.
inline void inline_page() {
    obkomf = 1;
    kf = 1;
    set_text(fname[0], kDocName, "T1.DAT");
    nfa[0][0] = 0, nparx[0][0] = 0, npary[0][0] = 1, tipz[0][0] = 1;
    set_text(ptekst, kCaption, "Sales");
    set_text(oxtekst, kCaption, "line1");
    set_text(oytekst, kCaption, "yaxis");
    set_text(oxtekstx, kCaption, "xaxis");
    vraz = 0;
}

// Tests of the documents start from the program's defaults on a 640 x 480
// screen, with no names set and the dialogs' modes off.
class DocTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        MaxX = MaxXn = 639;
        MaxY = MaxYn = 479;
        zreg = 0;
        avtr = 0;
        oot = oot1 = oot2 = oot3 = 0;
        otmf = 0;
        kf = 1;
        obkomf = 0;
        vraz = 0;
        for (char* n : {fnameavt, fnamesh, fnamezad, fnamepodr}) std::memset(n, 0, kDocName);
        std::memset(fname, 0, sizeof fname);
        // Tables of full width: a scheme may name any column.
        for (int& cols : NC) cols = kCols;
        nz();
    }
    // Milliseconds of machine time that pass while f runs (a message that
    // stands for two seconds shows here).
    template <class F>
    static uint64_t ms_during(F f) {
        const uint64_t start = pc::clock::now_ms();
        f();
        return pc::clock::now_ms() - start;
    }
};

}  // namespace chartbook::testing
