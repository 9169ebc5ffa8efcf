// main.cpp - cubegame, the 3 x 3 and 4 x 4 cube puzzle.
#include "cubegame/title.h"

int program_main(int, char**) { return cubegame::run_cube_game(); }
