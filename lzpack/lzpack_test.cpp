// The lzpack program itself: its command line, its files and its exit codes.
#include "lzpack/lzpack.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lzpack/bench/corpus.h"
#include "lzpack/test_support.h"

// POSIX leaves the declaration of environ to the program. run passes it on so that the child gets
// the environment of the test.
extern char** environ;

namespace lzpack {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

class LzpackProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "lzpack_test_XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string, and tmpl holds the real
    // name only afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program in `dir` with the arguments; its screen output goes to a
  // file outside `dir` and is returned in `printed`.
  int run(const std::vector<std::string>& args) {
    std::string log = dir.string() + ".log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions take effect in the child, in the order added, and before the program is loaded:
    // relative arguments resolve in `dir` while the test process stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This has to follow the open of descriptor 1; before it, stderr would be joined to the stdout
    // of the test.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv{const_cast<char*>(LZPACK_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawn(&pid, LZPACK_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    printed = read(log);
    fs::remove(log);
    // Exit codes lie in 0..255, so -1 stands apart: the program did not start or was ended by a
    // signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static Bytes read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
  }
  void write(const std::string& name, const Bytes& data) {
    // The stream is closed on return, so the data is in the file before a following run.
    std::ofstream f(dir / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting lets the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
  Bytes printed;
  // Takes three blocks: 17664 + 17664 + 4672 bytes.
  const Bytes input = bench::text(40000, 3);
  const Bytes old = test::bytes_of("old contents, longer than a packed empty file");
};

TEST_F(LzpackProgram, CompressesSilently) {
  write("in.txt", input);
  // A literal costs 9 bits, so the new stream stays near 45000 bytes at worst and leftovers of the
  // old file would show.
  write("out.lz", Bytes(100000, 'x'));   // an existing output is truncated
  EXPECT_EQ(run({"in.txt", "out.lz"}), 0);
  EXPECT_EQ(read(dir / "out.lz"), test::compress_bytes(input));
  EXPECT_EQ(read(dir / "in.txt"), input);
  EXPECT_TRUE(printed.empty());
}

TEST_F(LzpackProgram, WrongArgumentCountsDoNothing) {
  write("in.txt", input);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"in.txt"}, {"in.txt", "out.lz", "more"}}) {
    SCOPED_TRACE(args.size());
    EXPECT_EQ(run(args), 0);
    EXPECT_EQ(files(), std::vector<std::string>{"in.txt"});
    EXPECT_TRUE(printed.empty());
  }
}

TEST_F(LzpackProgram, FilesThatCannotBeOpenedEndWithZeroAndTouchNothing) {
  write("in.txt", input);
  write("out.lz", old);
  // A missing input: the output is not even opened.
  EXPECT_EQ(run({"missing.txt", "out.lz"}), 0);
  // Exit code 0 also means success, so only the contents show that nothing was written.
  EXPECT_EQ(read(dir / "out.lz"), old);
  EXPECT_TRUE(printed.empty());
  // An output in a folder that does not exist.
  EXPECT_EQ(run({"in.txt", "nowhere/out.lz"}), 0);
  EXPECT_EQ(files(), (std::vector<std::string>{"in.txt", "out.lz"}));
  EXPECT_TRUE(printed.empty());
}

TEST_F(LzpackProgram, OutputThatIsTheInputIsRefused) {
  write("in.txt", input);
  // A hard link has another name but the same device and inode numbers, which are what open_output
  // compares.
  fs::create_hard_link(dir / "in.txt", dir / "link.txt");
  // Needed only so that the path "sub/../in.txt" resolves.
  fs::create_directory(dir / "sub");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"in.txt", "in.txt"}, {"in.txt", "sub/../in.txt"},
        {"in.txt", "link.txt"}, {"link.txt", (dir / "in.txt").string()}}) {
    SCOPED_TRACE(args[1]);
    EXPECT_EQ(run(args), 0);
    EXPECT_EQ(read(dir / "in.txt"), input);
    EXPECT_TRUE(printed.empty());
  }
}

TEST_F(LzpackProgram, ShortWritesAndReadErrorsEndWith255) {
  // "A" packs into 6 bytes, which stdio holds back: compress_file returns 6 and only fclose
  // reports the failure.
  write("small.txt", test::bytes_of("A"));   // fits the buffer: fails at the close
  write("in.txt", input);                   // fails while writing
  fs::create_directory(dir / "folder");     // opens, but cannot be read
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"small.txt", "/dev/full"}, {"in.txt", "/dev/full"}, {"folder", "out.lz"}}) {
    SCOPED_TRACE(args[0]);
    EXPECT_EQ(run(args), 255);
    EXPECT_TRUE(printed.empty());
  }
}

}  // namespace
}  // namespace lzpack
