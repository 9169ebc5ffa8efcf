// Benchmark of lzpack against gzip -6 over the generated corpus.
//
//   lzpack_bench LZPACK [RUNS] [--no-check]
//
// Each corpus file is written to a temporary folder; lzpack and gzip -6 then
// compress it RUNS times each (default 5), taking turns so that both meet the
// same machine load, and the best wall time of each counts. Unless told not
// to, it also checks that lzpack wrote the same stream as the plain window scan
// (which is slow on the small alphabets). Prints one line per file with both
// times and their ratio; exits with 1 when a stream differs or a run fails.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lzpack/bench/corpus.h"
#include "lzpack/plain_scan.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Runs a program (searched on PATH) with its standard output sent to
// `output_file` when given; returns the wall time in seconds, or -1 when it
// could not be run or did not end with exit code 0.
double timed_run(const std::vector<std::string>& args, const std::string& output_file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output_file.empty())
    posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(end - start).count();
}

Bytes read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

void write_file(const fs::path& p, const Bytes& data) {
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

// The stream of the plain window scan for the file.
Bytes plain_stream(const fs::path& input, const fs::path& output) {
  FILE* in = std::fopen(input.c_str(), "rb");
  FILE* out = std::fopen(output.c_str(), "wb");
  if (in == nullptr || out == nullptr) std::exit(1);
  lzpack::compress_file(in, out, lzpack::plain_search);
  std::fclose(in);
  std::fclose(out);
  return read_file(output);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lzpack_bench LZPACK [RUNS] [--no-check]\n");
    return 2;
  }
  std::string lzpack = fs::absolute(argv[1]).string();
  int runs = 5;
  bool check = true;
  for (int k = 2; k < argc; ++k) {
    if (std::strcmp(argv[k], "--no-check") == 0)
      check = false;
    else
      runs = std::max(1, std::atoi(argv[k]));
  }
  std::string tmpl = (fs::temp_directory_path() / "lzpack_bench_XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  fs::path dir = tmpl;

  std::printf("best of %d runs each; ratio = lzpack time / gzip -6 time\n\n", runs);
  std::printf("%-10s %-32s %10s %11s %6s %10s %10s  %s\n", "file", "contents", "lzpack ms", "gzip -6 ms",
              "ratio", "lzpack %", "gzip %", check ? "stream" : "");
  bool ok = true;
  double worst = 0;
  for (const lzpack::bench::CorpusFile& f : lzpack::bench::corpus()) {
    fs::path input = dir / f.name, packed = dir / (f.name + ".lz"), gzipped = dir / (f.name + ".gz");
    write_file(input, f.bytes);
    double best_lzpack = 1e9, best_gzip = 1e9;
    for (int r = 0; r < runs; ++r) {
      double t = timed_run({lzpack, input.string(), packed.string()}, "");
      double g = timed_run({"gzip", "-6", "-c", input.string()}, gzipped.string());
      if (t < 0 || g < 0) {
        std::fprintf(stderr, "%s: %s did not run\n", f.name.c_str(), t < 0 ? "lzpack" : "gzip");
        return 1;
      }
      best_lzpack = std::min(best_lzpack, t);
      best_gzip = std::min(best_gzip, g);
    }
    const char* verdict = "";
    if (check) {
      bool same = read_file(packed) == plain_stream(input, dir / (f.name + ".plain"));
      verdict = same ? "same as plain scan" : "DIFFERS from plain scan";
      ok = ok && same;
    }
    double size = double(f.bytes.size());
    double ratio = best_lzpack / best_gzip;
    worst = std::max(worst, ratio);
    std::printf("%-10s %-32s %10.2f %11.2f %6.2f %9.1f%% %9.1f%%  %s\n", f.name.c_str(), f.what.c_str(),
                best_lzpack * 1e3, best_gzip * 1e3, ratio, 100 * double(fs::file_size(packed)) / size,
                100 * double(fs::file_size(gzipped)) / size, verdict);
    std::fflush(stdout);
    for (const fs::path& p : {input, packed, gzipped, dir / (f.name + ".plain")}) fs::remove(p);
  }
  fs::remove_all(dir);
  std::printf("\nhighest ratio %.2f\n", worst);
  return ok ? 0 : 1;
}
