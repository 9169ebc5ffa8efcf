// kavix: the disk integrity checker.
#include "kavix/start_up.h"

int program_main(int argc, char** argv) { return kavix::checker_main(argc, argv); }
