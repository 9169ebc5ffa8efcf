// chart_cycle.cpp - the chart cycle, its result and the end report.
#include "zep/chart_cycle.h"


#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"
#include "zep/chart_drawing.h"
#include "zep/chart_record.h"
#include "zep/chart_screen.h"

namespace zep {

using namespace pc::literals;

int show_charts(int n) {
    if (n > kChartCount) n = kChartCount;
    // Also keeps i % n below from dividing by zero.
    if (n < 1) return 0;
    int passed_over = 0;  // records in a row that could not be drawn
    // With n = 3 the number runs 1, 2, 3, 1, because records count from 1.
    for (int i = 1;; i = i % n + 1) {
        chart_record& r = charts[i];
        int code;
        switch (r.kind) {
        case kind_bars:
        case kind_bars_3d: code = draw_bar_chart(r); break;
        case kind_pie: code = draw_pie_chart(r); break;
        case kind_lines: code = draw_line_chart(r); break;
        default:
            // A whole round without a chart to draw ends the cycle.
            if (++passed_over >= n) return 0;
            continue;
        }
        // Only an unbroken run of undrawable records may end the cycle, so a drawn chart restarts
        // the count.
        passed_over = 0;
        if (code == 5) return 0;
        // Error codes stay below 10, so one number carries both parts: code 4 in record 3 gives
        // 34, which end_report_line splits with / 10 and % 10.
        if (code != 0) return code + 10 * i;
    }
}

std::string end_report_line(int result) {
    const std::string number = std::to_string(result / 10);
    switch (result % 10) {
    case 1: return "Ошибка заполнения структуры изображения "_cp + number;
    case 2: return "Некорректно задана координата окна изображения "_cp + number;
    case 3: return "Площади секторов изображения "_cp + number + " заданы некорректно"_cp;
    case 4: return "кол-во элементов изображения  "_cp + number + "превышает допустимое"_cp;
    default: return "";
    }
}

void finish_charts(int result) {
    exit_handler_current = false;
    pc::closegraph();
    // Built for 0 too, where it is empty and nothing is printed. Printing waits until closegraph
    // has brought text mode back.
    const std::string line = end_report_line(result);
    if (!line.empty()) pc::printf("%s\n", line.c_str());
}

int run_chart_program() {
    // The records must be filled before the cycle reads them.
    fill_built_in_charts();
    finish_charts(show_charts(kChartCount));
    return 0;
}

}  // namespace zep
