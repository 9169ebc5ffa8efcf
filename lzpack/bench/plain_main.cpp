// lzpack with the plain window scan in place of the index: the same program,
// the same output, for comparing speeds.
#include "lzpack/lzpack.h"
#include "lzpack/plain_scan.h"

int main(int argc, char** argv) {
  if (argc != 3) return 0;
  return lzpack::run_lzpack(argv[1], argv[2], &lzpack::plain_search);
}
