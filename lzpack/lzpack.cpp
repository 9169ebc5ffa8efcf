#include "lzpack/lzpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace lzpack {

namespace {

// Opens the output for reading and writing like mode "wb+", but truncates it
// only after checking that it is not the input: the same file under another
// name or a link would otherwise be emptied before it is read.
FILE* open_output(const char* name, const struct stat& input) {
  int fd = ::open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  bool usable = ::fstat(fd, &st) == 0 && !(st.st_dev == input.st_dev && st.st_ino == input.st_ino);
  if (usable && S_ISREG(st.st_mode)) usable = ::ftruncate(fd, 0) == 0;
  FILE* f = usable ? ::fdopen(fd, "wb+") : nullptr;
  if (f == nullptr) ::close(fd);
  return f;
}

}  // namespace

int run_lzpack(const char* input_name, const char* output_name, const MatchSearch* search) {
  FILE* input = std::fopen(input_name, "rb");
  if (input == nullptr) return 0;
  struct stat input_stat;
  FILE* output = ::fstat(::fileno(input), &input_stat) == 0 ? open_output(output_name, input_stat)
                                                            : nullptr;
  if (output == nullptr) {
    std::fclose(input);
    return 0;
  }
  int64_t written = search != nullptr ? compress_file(input, output, *search)
                                      : compress_file(input, output);
  std::fclose(input);
  // Buffered bytes reach the file only at the close; a failure there is a
  // short write like any other.
  bool closed = std::fclose(output) == 0;
  return written < 0 || !closed ? 255 : 0;
}

}  // namespace lzpack
