// main.cpp - vrk, the text screen designer: replays the key scripts named on
// the command line as a paced demonstration.
#include "vrk/designer.h"

int program_main(int argc, char** argv) { return vrk::designer_main(argc, argv); }
