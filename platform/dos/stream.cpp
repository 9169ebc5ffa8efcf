// C streams over DOS handles: pc::fopen and the console streams.
//
// A stream is a glibc FILE* made with fopencookie whose reads and writes go
// through the run-time handle calls (and so through INT 21h). Text mode
// writes CR LF for '\n'; on reading it drops a CR before LF and ends at
// Ctrl-Z; a file with bare LF line ends reads the same. Binary mode passes
// bytes through. Append mode writes at the end of the file every time.
#include <stdio_ext.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <map>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

namespace pc {

namespace {

struct Cookie {
    int handle = -1;
    bool text = true;
    bool append = false;
    bool ctrl_z = false;          // text: Ctrl-Z seen, the stream is at its end
    std::vector<char> raw;        // text: bytes read from the file, not yet given out
    size_t raw_pos = 0;
    FILE* fp = nullptr;
    bool registered = false;
};

// Open streams, for flush_all. Never destroyed: streams are flushed at exit
// after the program's static objects are gone.
std::map<FILE*, Cookie*>& streams() {
    static std::map<FILE*, Cookie*>* s = new std::map<FILE*, Cookie*>;
    return *s;
}

size_t raw_left(const Cookie* c) { return c->raw.size() - c->raw_pos; }

// Refills the raw buffer; returns false at the end of the file or on error
// (*error set).
bool refill(Cookie* c, bool* error) {
    c->raw.resize(4096);
    c->raw_pos = 0;
    int got = _read(c->handle, c->raw.data(), unsigned(c->raw.size()));
    if (got < 0) {
        *error = true;
        got = 0;
    }
    c->raw.resize(size_t(got));
    return got > 0;
}

ssize_t text_read(Cookie* c, char* out, size_t size) {
    size_t o = 0;
    bool error = false;
    while (o < size && !c->ctrl_z) {
        if (raw_left(c) == 0) {
            if (o > 0 || !refill(c, &error)) break;
        }
        char ch = c->raw[c->raw_pos++];
        if (ch == 0x1A) {
            c->ctrl_z = true;
            break;
        }
        if (ch == '\r') {
            if (raw_left(c) == 0 && !refill(c, &error)) {
                out[o++] = '\r';
                break;
            }
            if (c->raw[c->raw_pos] == '\n') {
                ++c->raw_pos;
                ch = '\n';
            }
        }
        out[o++] = ch;
    }
    if (o == 0 && error) return -1;
    return ssize_t(o);
}

ssize_t cookie_read(void* cookie, char* buf, size_t size) {
    auto* c = static_cast<Cookie*>(cookie);
    if (c->text) return text_read(c, buf, size);
    int got = _read(c->handle, buf, unsigned(std::min<size_t>(size, 0xFFFF)));
    return got < 0 ? -1 : got;
}

// Writes raw bytes; returns the count written, -1 when none could be.
ssize_t raw_write(Cookie* c, const char* p, size_t n) {
    if (raw_left(c)) {
        // Reading ran ahead of the stream: put the file back where the
        // stream stands before writing.
        lseek(c->handle, -long(raw_left(c)), SEEK_CUR);
        c->raw.clear();
        c->raw_pos = 0;
    }
    if (c->append) lseek(c->handle, 0, SEEK_END);
    // A DOS write moves at most FFFFh bytes; the stream layer takes a short
    // count for a failure, so write on until all is out or the disk stops.
    size_t done = 0;
    while (done < n) {
        int put = _write(c->handle, p + done, unsigned(std::min<size_t>(n - done, 0xFFFF)));
        if (put <= 0) break;
        done += size_t(put);
    }
    if (done == 0) {
        errno = ENOSPC;
        return -1;
    }
    return ssize_t(done);
}

// Translates and writes one part of a text write that fits the buffer; the
// count of input bytes that went out whole, or -1 when none did. *complete
// tells whether the part went out as a whole.
ssize_t text_write_part(Cookie* c, const char* buf, size_t size, bool* complete) {
    char out[8192];
    size_t in = 0, o = 0;
    std::vector<size_t> ends;  // output length after each input byte
    ends.reserve(std::min<size_t>(size, sizeof out / 2));
    while (in < size && o + 2 <= sizeof out) {
        if (buf[in] == '\n') out[o++] = '\r';
        out[o++] = buf[in++];
        ends.push_back(o);
    }
    ssize_t put = raw_write(c, out, o);
    *complete = put == ssize_t(o);
    if (put < 0) return -1;
    if (*complete) return ssize_t(in);
    size_t whole = 0;
    while (whole < ends.size() && ends[whole] <= size_t(put)) ++whole;
    if (whole < ends.size() && size_t(put) > (whole ? ends[whole - 1] : 0)) {
        // Half of a CR LF went out: the LF follows on its own.
        char lf = '\n';
        if (raw_write(c, &lf, 1) == 1) ++whole;
    }
    return whole ? ssize_t(whole) : -1;
}

ssize_t cookie_write(void* cookie, const char* buf, size_t size) {
    auto* c = static_cast<Cookie*>(cookie);
    if (size == 0) return 0;
    if (!c->text) return raw_write(c, buf, size);
    // The stream layer drops whatever a write leaves over, so a text write
    // goes on, a buffer of translated bytes at a time, until everything is
    // out or the disk stops taking it.
    size_t done = 0;
    while (done < size) {
        bool complete = false;
        ssize_t put = text_write_part(c, buf + done, size - done, &complete);
        if (put < 0) break;
        done += size_t(put);
        if (!complete) break;
    }
    if (done == 0) {
        errno = ENOSPC;
        return -1;
    }
    return ssize_t(done);
}

int cookie_seek(void* cookie, off64_t* pos, int whence) {
    auto* c = static_cast<Cookie*>(cookie);
    off64_t offset = *pos;
    if (whence == SEEK_CUR) offset -= off64_t(raw_left(c));
    c->raw.clear();
    c->raw_pos = 0;
    c->ctrl_z = false;
    if (offset < LONG_MIN || offset > LONG_MAX) {
        errno = EINVAL;
        return -1;
    }
    long at = lseek(c->handle, long(offset), whence);
    if (at < 0) return -1;
    *pos = at;
    return 0;
}

int cookie_close(void* cookie) {
    auto* c = static_cast<Cookie*>(cookie);
    if (c->registered) streams().erase(c->fp);
    int result = _close(c->handle);
    delete c;
    return result < 0 ? -1 : 0;
}

Cookie* g_console_cookies[3] = {};

FILE* make_stream(int handle, bool text, bool append, const char* glibc_mode, bool registered,
                  Cookie** made = nullptr) {
    auto* c = new Cookie;
    c->handle = handle;
    c->text = text;
    c->append = append;
    c->registered = registered;
    cookie_io_functions_t io{cookie_read, cookie_write, cookie_seek, cookie_close};
    FILE* fp = fopencookie(c, glibc_mode, io);
    if (!fp) {
        delete c;
        return nullptr;
    }
    c->fp = fp;
    if (registered) streams()[fp] = c;
    if (made) *made = c;
    return fp;
}

// The console streams: made once, unbuffered, never closed.
FILE* console_stream(int handle, const char* mode) {
    FILE* fp = make_stream(handle, true, false, mode, false, &g_console_cookies[handle]);
    if (fp) setvbuf(fp, nullptr, _IONBF, 0);
    return fp;
}

}  // namespace

FILE* fopen(const char* dosname, const char* mode) {
    if (!dosname || !mode || !std::strchr("rwa", mode[0])) {
        errno = EINVAL;
        return nullptr;
    }
    bool plus = std::strchr(mode + 1, '+') != nullptr;
    bool binary = std::strchr(mode + 1, 'b') != nullptr;
    int handle = -1;
    const char* glibc_mode = "r";
    switch (mode[0]) {
    case 'r':
        handle = _open(dosname, plus ? DOS_RDWR : DOS_RDONLY);
        glibc_mode = plus ? "r+" : "r";
        break;
    case 'w':
        handle = _creat(dosname, 0);
        glibc_mode = plus ? "w+" : "w";
        break;
    case 'a':
        handle = _open(dosname, plus ? DOS_RDWR : DOS_WRONLY);
        if (handle < 0 && doserrno() == doserr::kFileNotFound) handle = _creat(dosname, 0);
        glibc_mode = plus ? "r+" : "w";
        break;
    }
    if (handle < 0) return nullptr;
    FILE* fp = make_stream(handle, !binary, mode[0] == 'a', glibc_mode, true);
    if (!fp) _close(handle);
    return fp;
}

FILE* replace_fopen(const char* target, const char* mode) {
    if (!target || !mode || mode[0] != 'w') {
        errno = EINVAL;
        return nullptr;
    }
    const int handle = replace_creat(target, 0);
    if (handle < 0) return nullptr;
    const bool plus = std::strchr(mode + 1, '+') != nullptr;
    const bool binary = std::strchr(mode + 1, 'b') != nullptr;
    FILE* fp = make_stream(handle, !binary, false, plus ? "w+" : "w", true);
    if (!fp) replace_discard(handle);
    return fp;
}

FILE* dos_stdin() {
    static FILE* fp = console_stream(0, "r");
    return fp;
}

FILE* dos_stdout() {
    static FILE* fp = console_stream(1, "w");
    return fp;
}

FILE* dos_stderr() {
    static FILE* fp = console_stream(2, "w");
    return fp;
}

int printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = std::vfprintf(dos_stdout(), fmt, ap);
    va_end(ap);
    return n;
}

int puts(const char* s) {
    FILE* out = dos_stdout();
    if (std::fputs(s, out) == EOF || std::fputc('\n', out) == EOF) return EOF;
    return 1;
}

int putchar(int c) { return std::fputc(c, dos_stdout()); }

namespace dos {

void flush_streams() {
    std::vector<FILE*> open;
    for (auto& [fp, c] : streams()) open.push_back(fp);
    for (FILE* fp : open) std::fflush(fp);
}

void reset_console_streams() {
    // Streams left open by the run before lose their handles (closed by the
    // new boot), so what they still hold can never land in a file that
    // reuses the handle number.
    for (auto& [fp, c] : streams()) {
        c->handle = -1;
        c->registered = false;
    }
    streams().clear();
    __fpurge(dos_stdin());
    for (Cookie* c : g_console_cookies)
        if (c) {
            c->raw.clear();
            c->raw_pos = 0;
            c->ctrl_z = false;
        }
}

}  // namespace dos

}  // namespace pc
