/*
 * Exits with what run_lzpack returns for two arguments.
 */
#include "lzpack/lzpack.h"

int main(int argc, char** argv) {
  // argc also counts the program name.
  if (argc != 3) return 0;
  return lzpack::run_lzpack(argv[1], argv[2]);
}
