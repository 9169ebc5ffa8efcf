// zep: three business charts (a pie, a line chart and a bar chart) in
// windows of the graphics screen that can be moved, resized and enlarged.
#include "zep/chart_cycle.h"
#include "zep/chart_screen.h"

int program_main(int, char**) {
    zep::init_chart_graphics();
    return zep::run_chart_program();
}
