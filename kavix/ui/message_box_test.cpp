// Tests of the alarm box placement, the progress window and the message line.
#include "kavix/ui/message_box.h"

#include <string>

#include "kavix/ui/kit_test_support.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace kavix::test {
namespace {

using namespace pc::literals;

class Messages : public KitTest {
protected:
    void TearDown() override {
        close_progress();
        close_window(0, &logo_window);
        KitTest::TearDown();
    }
};

TEST_F(Messages, PercentBarNeverEmptyAndAlwaysInRange) {
    struct Case {
        uint32_t done, total;
        int blocks;
        const char* percent;
    };
    const Case cases[] = {
        {0, 0, 39, "100%"}, {0, 100, 1, "0%"}, {50, 100, 20, "50%"}, {100, 100, 39, "100%"},
        {3000000000u, 4000000000u, 30, "75%"},  // byte counts past 42 million do not overflow
    };
    for (const Case& c : cases) {
        show_operation_title("Чтение"_cp);
        show_percent(c.done, c.total);
        // Window at row 17, column 26: the bar is centred on row 20, the figure on row 21.
        const std::string bar = text(20, 29, 39);
        EXPECT_EQ(bar, std::string(size_t(c.blocks), '\xDB') + std::string(size_t(39 - c.blocks), '\xB1'))
            << c.done << "/" << c.total;
        const std::string figure = c.percent;
        EXPECT_EQ(text(21, 27 + int(43 - figure.size()) / 2, int(figure.size())), figure);
    }
    EXPECT_EQ(attr(18, 27 + (43 - 6) / 2), 0x1E);  // the title line
}

TEST_F(Messages, ProgressWindowOpensBelowTheLogo) {
    logo_window = make_window(3, 7, 18, 65);
    ASSERT_EQ(open_window(&logo_window), 0);
    show_operation_title("x");
    EXPECT_EQ(window_at_level(1), &logo_window);
    EXPECT_EQ(window_at_level(2), &progress_window);
    show_directory_count("Каталогов:"_cp, 17);
    EXPECT_EQ(line_text(progress_window.store, 3), std::string(20, ' ') + "17");
    close_progress();
    close_window(0, &logo_window);

    show_operation_title("y");  // without the logo: on top
    EXPECT_EQ(top_window, &progress_window);
}

TEST_F(Messages, AlarmBoxPlacementAndEscDuringTheSiren) {
    mode_flags = 0x4400;  // sound on: the siren would take a second
    static const char* const three[] = {"a", "b", "c"};
    key(kBiosEsc);    // cuts the siren short
    key(kBiosEnter);  // closes the box
    const uint64_t t0 = pc::clock::now_us();
    EXPECT_EQ(message_box(three, 3, nullptr, 0, 40), 1);
    EXPECT_LT(pc::clock::now_us() - t0, 200000u);
    EXPECT_EQ(alarm_box.left, 19);
    EXPECT_EQ(alarm_box.top, 7);

    key(kBiosEsc);
    key(kBiosEsc);
    report_no_memory();
    EXPECT_EQ(alarm_box.left, 22);
    EXPECT_EQ(alarm_box.top, 8);
    EXPECT_EQ(open_window_count, 0);
}

TEST_F(Messages, MessageLineClearsItsFieldAndIgnoresRepeats) {
    ASSERT_EQ(save_dos_screen(), 0);
    fill_cells(24, 0, 'x', 80, 0x07);
    put_text_line(24, 0, nullptr, std::string(80, 'x').c_str(), &main_window_store);
    show_message("Выбор дисков"_cp, nullptr);
    EXPECT_EQ(text(24, 14, 1), "x");
    EXPECT_EQ(text(24, 15, 13), " Выбор дисков"_cp);
    EXPECT_EQ(text(24, 28, 27), std::string(27, ' '));  // nothing of the DOS screen stays
    EXPECT_EQ(text(24, 55, 1), "x");
    EXPECT_EQ(attr(24, 16), 0x30);
    const ColourPair red = {{0xB4, 0x8F}};
    show_message("Конец"_cp, &red);
    EXPECT_EQ(text(24, 16, 6), "Конец "_cp);
    EXPECT_EQ(attr(24, 16), 0xB4);
    // The same text in the same colours again changes nothing.
    fill_cells(24, 16, '?', 1, 0x07);
    show_message("Конец"_cp, &red);
    EXPECT_EQ(text(24, 16, 1), "?");
}

}  // namespace
}  // namespace kavix::test
