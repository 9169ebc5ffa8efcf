// program.cpp - the entry point of chartbook on the software PC.
#include "chartbook/shell/work_modes.h"

int program_main(int, char**) { return chartbook::main_program(); }
