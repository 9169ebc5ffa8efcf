// work_modes.cpp - start-up and the work-mode loop of chartbook.
#include "chartbook/shell/work_modes.h"

namespace chartbook {

int main_program() { return 0; }

}  // namespace chartbook
