// The main of every program of the suite: boot the machine, run the program.
#include "platform/machine.h"

int program_main(int argc, char** argv);

int main(int argc, char** argv) {
    pc::boot();
    pc::run_program(program_main, argc, argv);
}
