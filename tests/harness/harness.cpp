// The test harness: fork/exec a program binary headless, collect its output.
#include "tests/harness/harness.h"

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/host/snapshot.h"
#include "platform/text.h"

// Turns one Options into one child process and one Result: it fills a fresh folder, builds the
// environment and arguments, forks, and drains both output pipes until they close or time runs
// out. Screens and tones are not part of that; they are parsed from the output folder when a
// Result is asked for them, so the folder has to live as long as the Result does. Files that are
// missing there give empty values, not errors.
extern char** environ;

namespace harness {

namespace fs = std::filesystem;

namespace {
// Shared through Result::keep, so the last copy of a Result removes the folder. The path stays
// empty until mkdtemp has succeeded, so a failed start removes nothing. The error_code overload
// keeps a failed removal from throwing out of the destructor.
struct TempDir {
    fs::path path;
    ~TempDir() {
        if (!path.empty() && !std::getenv("DOSPC_KEEP_TEST_DIRS")) {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    }
};

void write_file(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// Splits a UTF-8 text into code points' byte runs.
std::vector<std::string> utf8_chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: "█" is E2 96 88, and E2 & F0 = E0 makes it 3 bytes.
        // Valid UTF-8 is assumed.
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// Gives false when the file is missing or libpng reports an error. Width and height are set once
// the header has been read, so without a file they stay 0.
bool load_png(const fs::path& path, Snapshot* s) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    // Made before setjmp: an error longjmps back over everything made after it.
    std::vector<uint8_t> row;
    // setjmp gives 0 on the first pass; any libpng error from here on jumps back with a nonzero
    // value and ends in this cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_set_expand(png);  // palette to RGB, packed pixels to bytes
    png_set_strip_alpha(png);
    png_set_strip_16(png);
    // Has to follow the png_set calls: only then do the row size and channel count below describe
    // the converted pixels.
    png_read_update_info(png, info);
    const int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
    const size_t rowbytes = png_get_rowbytes(png, info);
    row.resize(rowbytes);
    s->width = w;
    s->height = h;
    s->rgb.resize(size_t(w) * size_t(h));
    const int channels = int(png_get_channels(png, info));
    for (int y = 0; y < h; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &row[size_t(x) * size_t(channels)];
            // Grey pictures have a single channel here, which is repeated for red, green and blue.
            s->rgb[size_t(y) * size_t(w) + size_t(x)] =
                channels >= 3 ? std::array<uint8_t, 3>{p[0], p[1], p[2]} : std::array<uint8_t, 3>{p[0], p[0], p[0]};
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}
}  // namespace

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    if (in) s << in.rdbuf();
    return s.str();
}

// Picks the smallest squared RGB distance. The strict comparison lets the lower index win a tie.
int colour_index(uint8_t r, uint8_t g, uint8_t b) {
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 16; ++i) {
        const uint8_t* c = pc::snapshot::kTextPalette[i];
        long dr = long(r) - c[0], dg = long(g) - c[1], db = long(b) - c[2];
        long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

// Cells outside the row are dropped, not padded, so the result can be shorter than asked: text(79,
// 1, 5) on an 80-column row gives two characters.
std::string Snapshot::text(int col, int row, int length) const {
    if (row < 1 || row > int(rows.size())) return "";
    std::vector<std::string> chars = utf8_chars(rows[size_t(row - 1)]);
    std::string out;
    for (int i = col - 1; i < col - 1 + length && i < int(chars.size()); ++i)
        if (i >= 0) out += chars[size_t(i)];
    return out;
}

// Outside the screen the answer is 0, which a real cell can hold too.
uint8_t Snapshot::attr(int col, int row) const {
    if (row < 1 || row > int(attrs.size()) || col < 1 || col > int(attrs[size_t(row - 1)].size())) return 0;
    return attrs[size_t(row - 1)][size_t(col - 1)];
}

std::array<uint8_t, 3> Snapshot::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
    return rgb[size_t(y) * size_t(width) + size_t(x)];
}

int Snapshot::colour(int x, int y) const {
    auto p = pixel(x, y);
    return colour_index(p[0], p[1], p[2]);
}

Snapshot load_snapshot(const fs::path& prefix) {
    Snapshot s;
    fs::path txt = prefix, attr = prefix, png = prefix;
    // += appends to the name itself, where / would start a subfolder: out/final becomes
    // out/final.txt.
    txt += ".txt";
    attr += ".attr";
    png += ".png";
    if (fs::exists(txt) && fs::exists(attr)) {
        s.text_present = true;
        std::istringstream t(read_file(txt));
        for (std::string line; std::getline(t, line);) {
            s.rows.push_back(line);
            s.cells.push_back(pc::utf8_to_cp866(line));
        }
        std::istringstream a(read_file(attr));
        for (std::string line; std::getline(a, line);) {
            std::vector<uint8_t> row;
            // Two hex digits per cell: "1C0C" gives 0x1C and 0x0C.
            for (size_t i = 0; i + 1 < line.size(); i += 2)
                row.push_back(uint8_t(std::strtoul(line.substr(i, 2).c_str(), nullptr, 16)));
            s.attrs.push_back(row);
        }
    }
    // The result is ignored on purpose of the format: a picture that cannot be opened just leaves
    // width and height at 0.
    load_png(png, &s);
    return s;
}

// Reading stops at the first entry that is not three whole numbers; the tones before it are kept.
std::vector<Tone> read_tones(const fs::path& log) {
    std::vector<Tone> tones;
    std::istringstream in(read_file(log));
    Tone t;
    while (in >> t.hz >> t.ms >> t.divisor) tones.push_back(t);
    return tones;
}

// Trouble before the fork is reported in err with exit_code left at -1. A child that cannot enter
// its folder exits with 126, one that cannot be executed with 127.
Result run(const std::string& program, const Options& options) {
    Result result;
    auto temp = std::make_shared<TempDir>();
    std::string templ = (fs::temp_directory_path() / "dospc-XXXXXX").string();
    // mkdtemp replaces the X characters in place, hence the writable string.
    if (!::mkdtemp(templ.data())) {
        result.err = "harness: cannot make a temporary folder";
        return result;
    }
    temp->path = templ;
    result.keep = temp;
    result.dir = temp->path / "c";
    result.out_dir = temp->path / "out";
    fs::create_directories(result.dir);
    fs::create_directories(result.out_dir);
    for (const auto& [name, data] : options.files) write_file(result.dir / name, data);
    // Copies come after the given files, so a copy replaces a file of the same name.
    for (const auto& from : options.copies) fs::copy_file(from, result.dir / from.filename(), fs::copy_options::overwrite_existing);
    write_file(result.out_dir / "keys.txt", options.keys);

    // The environment: ours without any DOSPC_ setting, then the run's own.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        size_t eq = kv.find('=');
        if (eq == std::string::npos || kv.rfind("DOSPC_", 0) == 0) continue;
        env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    env["DOSPC_HOST"] = "headless";
    env["DOSPC_KEYS"] = (result.out_dir / "keys.txt").string();
    env["DOSPC_TONES"] = (result.out_dir / "tones.txt").string();
    if (options.final_snapshot) env["DOSPC_SNAPSHOT"] = (result.out_dir / "final").string();
    // Applied last, so a test can override the harness's own settings or, with an empty value,
    // remove them.
    for (const auto& [k, v] : options.env) {
        if (v.empty()) env.erase(k);
        else env[k] = v;
    }
    std::vector<std::string> env_strings;
    for (const auto& [k, v] : env) env_strings.push_back(k + "=" + v);
    std::vector<char*> envp;
    // Pointers are taken only after the vector is complete, since its growth would move the
    // strings. The same goes for argv below.
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> arg_strings{program};
    for (const auto& a : options.args) arg_strings.push_back(a);
    std::vector<char*> argv;
    for (auto& s : arg_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    int out_pipe[2], err_pipe[2];
    if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) {
        result.err = "harness: cannot make pipes";
        return result;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out_pipe[1], 1);
        ::dup2(err_pipe[1], 2);
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
        ::close(out_pipe[1]);
        ::close(err_pipe[1]);
        // With /dev/null as standard input the program reads end of file and cannot wait on the
        // terminal.
        int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) ::dup2(devnull, 0);
        // The folder changes before execve, so a relative program path would be looked up from the
        // "c" folder.
        if (::chdir(result.dir.c_str()) != 0) ::_exit(126);
        ::execve(program.c_str(), argv.data(), envp.data());
        std::fprintf(stderr, "harness: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    // The deadline is fixed once, so steady output does not extend a run. The parent's write ends
    // are closed by now; otherwise the reads below would never see end of file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_fds = 2;
    while (open_fds > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            result.timed_out = true;
            break;
        }
        // Both pipes are watched together, because a child blocked on one full pipe would never
        // finish the other.
        if (::poll(fds, 2, int(left.count())) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up can arrive with data still in the pipe, so the pipe is read until read
            // gives 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe can go on alone.
                fds[i].fd = -1;
                --open_fds;
            } else {
                (i == 0 ? result.out : result.err).append(buf, size_t(n));
            }
        }
    }
    for (auto& p : fds)
        if (p.fd >= 0) ::close(p.fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Overrides the status, as the child may have exited by itself just before the kill.
    if (result.timed_out) result.exit_code = -1;
    return result;
}

}  // namespace harness
