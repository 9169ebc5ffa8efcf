#include "zep/chart_cycle.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory.h"
#include "platform/text.h"
#include "zep/test_support.h"

namespace zep {
namespace {

using namespace pc::literals;
using test::ChartScreen;
using test::kEsc;
using test::kF10;
using test::push_keys;

TEST(EndReport, LinePerErrorCode) {
    struct Case {
        int result;
        const char* line;
    };
    const Case cases[] = {
        {0, ""},
        {21, "Ошибка заполнения структуры изображения 2"_cp},
        {12, "Некорректно задана координата окна изображения 1"_cp},
        {13, "Площади секторов изображения 1 заданы некорректно"_cp},
        {34, "кол-во элементов изображения  3превышает допустимое"_cp},
    };
    for (const Case& c : cases) EXPECT_EQ(end_report_line(c.result), c.line) << c.result;
}

TEST_F(ChartScreen, CycleResults) {
    // A pie adding up to 99 stops the cycle at once.
    charts[1].sectors[0].value = 9;
    EXPECT_EQ(show_charts(3), 3 + 10 * 1);

    // F10 goes on to the next chart; the bar chart with 19 bars stops it.
    fill_built_in_charts();
    charts[3].item_count = 19;
    push_keys({kF10, kF10});
    EXPECT_EQ(show_charts(3), 4 + 10 * 3);

    // A record of another kind is passed over.
    fill_built_in_charts();
    charts[1].kind = 7;
    charts[3].x_step = 0;
    push_keys({kF10});
    EXPECT_EQ(show_charts(3), 1 + 10 * 3);

    // Esc ends the cycle with 0; the line chart keeps the colours it chose.
    fill_built_in_charts();
    push_keys({kF10, kEsc});
    EXPECT_EQ(show_charts(3), 0);
    const chart_record& lines = charts[2];
    EXPECT_EQ(lines.colours_given, 1);
    for (int i = 0; i < lines.item_count; ++i) {
        EXPECT_GE(lines.series[i].colour, 1);
        EXPECT_LE(lines.series[i].colour, 15);
        EXPECT_EQ(lines.series[i].style, i);
    }

    // No record to draw: the cycle ends instead of spinning.
    for (int i = 1; i <= kChartCount; ++i) charts[i].kind = 0;
    EXPECT_EQ(show_charts(3), 0);
}

TEST_F(ChartScreen, FinishReportsInTextMode) {
    finish_charts(13);
    EXPECT_FALSE(pc::gfx::active());
    const std::string expected = "Площади секторов изображения 1 заданы некорректно"_cp;
    std::string row;
    for (size_t i = 0; i < expected.size(); ++i) row += char(pc::peekb(pc::kColourTextSeg, uint16_t(2 * i)));
    EXPECT_EQ(row, expected);
    EXPECT_FALSE(exit_handler_current);
}

}  // namespace
}  // namespace zep
