// chart_cycle.h - the chart cycle and the end of the program.
//
// show_charts draws the records 1..n in turn, from n back to 1, until the
// user presses Esc on a chart or a record fails its checks. Its result is 0
// for Esc, otherwise the record's error code + 10 x the record's number;
// finish_charts closes graphics and reports such a record in text mode.
#pragma once
#include <string>

namespace zep {

int show_charts(int n);
// The line that reports a result of show_charts other than 0 ("" for 0).
std::string end_report_line(int result);
void finish_charts(int result);
// Fills the built-in charts, cycles through them and ends: exit code 0.
int run_chart_program();

}  // namespace zep
