// doc_test_support.h - helpers for the tests of the document files: bodies
// on scratch streams, and a fresh model.
#pragma once
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "chartbook/document/model.h"
#include "chartbook/shell/test_support.h"
#include "platform/clock.h"

namespace chartbook::testing {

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

// Tests of the documents start from the program's defaults on a 640 x 480
// screen, with no names set and the dialogs' modes off.
class DocTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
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
