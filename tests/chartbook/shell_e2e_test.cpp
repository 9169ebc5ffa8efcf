// chartbook end to end: start-up, the work-mode menu, its clock and exit
// question, the pause menu, the set-up menu with its settings file, and the
// title picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/harness/harness.h"

namespace {

harness::Options with_fonts(const std::string& keys) {
    harness::Options o;
    o.keys = keys;
    for (const char* f : {"trip.chr", "litt.chr", "lcom.chr"})
        o.copies.push_back(std::filesystem::path(DOSPC_FONT_DIR) / f);
    return o;
}

harness::Result run(harness::Options o) { return harness::run(CHARTBOOK_BIN, o); }

harness::Options no_mouse(const std::string& keys) {
    harness::Options o = with_fonts(keys);
    o.env["DOSPC_MOUSE"] = "none";
    return o;
}

// "Space" ends the title picture at once; every script starts with it.
TEST(ChartbookStart, StartUpBoxAndWorkModeMenu) {
    harness::Result r = run(no_mouse("Space snap:menu \"8\" Enter"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    harness::Snapshot s = r.snapshot("menu");
    ASSERT_TRUE(s.text_present);
    // The start-up box stays under the menu.
    EXPECT_EQ(s.text(2, 1, 1), "┌");
    EXPECT_EQ(s.text(78, 1, 1), "┐");
    EXPECT_EQ(s.text(2, 8, 1), "└");
    EXPECT_EQ(s.attr(78, 8), 4);
    EXPECT_EQ(s.text(5, 2, 72), "Графическая система \"ЛУМИНАРС\" версия 3.05 имеет следующие ограничения: ");
    EXPECT_EQ(s.text(5, 6, 72), "- предельное число рамок на экране - 9 и зависимостей в одной рамке - 4.");
    EXPECT_EQ(s.text(5, 5, 10), "- размеры ");
    EXPECT_EQ(s.attr(5, 2), 4);
    // The menu box, its shadows and its items.
    EXPECT_EQ(s.text(11, 9, 1), "╔");
    EXPECT_EQ(s.text(67, 19, 1), "╝");
    EXPECT_EQ(s.attr(11, 9), 112);
    EXPECT_EQ(s.text(24, 9, 32), " Меню режимов работы программы  ");
    struct Corner { int col, row, attr; };
    for (const Corner c : {Corner{72, 24, 1}, Corner{71, 13, 2}, Corner{70, 12, 3}, Corner{69, 11, 4},
                           Corner{68, 10, 5}}) {
        EXPECT_EQ(s.attr(c.col, c.row), c.attr);
    }
    EXPECT_EQ(s.text(72, 24, 1), "╝");
    EXPECT_EQ(s.text(12, 10, 55), " 0 - ПЕРВОНАЧАЛЬНОЕ СОЗДАНИЕ И РЕДАКТИРОВАНИЕ ГРАФИКОВ ");
    EXPECT_EQ(s.attr(12, 10), 31);
    EXPECT_EQ(s.attr(66, 10), 31);
    EXPECT_EQ(s.text(12, 18, 25), " 8 - ВЫХОД ИЗ ПРОГРАММЫ  ");
    for (int row = 11; row <= 18; ++row) EXPECT_EQ(s.attr(12, row), 112) << row;
    EXPECT_EQ(s.text(6, 25, 68), " Выбор:<↑><↓> или цифр.<0>...<8>;Ввод:<Enter>;<T>-Вкл/Откл инд.врем.");
    EXPECT_EQ(s.attr(6, 25), 112);
    EXPECT_EQ(s.attr(5, 25), 0);  // the start-up screen is cleared in attribute 0
    // Item 8 ends at once: a blank screen in attribute 7.
    harness::Snapshot f = r.snapshot();
    EXPECT_EQ(f.text(1, 10, 80), std::string(80, ' '));
    EXPECT_EQ(f.attr(40, 12), 7);
}

TEST(ChartbookStart, MenuCursorFollowsKeysDigitsAndCapitals) {
    harness::Result r = run(no_mouse("Space Up snap:up \"5\" snap:five \"9\" \"H\" snap:h Esc Esc"));
    EXPECT_EQ(r.exit_code, 97);
    EXPECT_EQ(r.snapshot("up").attr(12, 18), 31);
    EXPECT_EQ(r.snapshot("up").attr(12, 10), 112);
    EXPECT_EQ(r.snapshot("five").attr(12, 15), 31);
    harness::Snapshot h = r.snapshot("h");  // "9" changed nothing, "H" acts as Up
    EXPECT_EQ(h.attr(12, 14), 31);
    EXPECT_EQ(h.attr(12, 15), 112);
}

TEST(ChartbookStart, MouseWorksTheMenu) {
    // Six polls with downward motion pass the default threshold of 5.
    std::string keys = "Space snap:mouse";
    for (int n = 0; n < 5; ++n) keys += " mouse:0,8";
    keys += " snap:five";
    keys += " mouse:0,8 snap:six";
    keys += " \"8\" click:left";
    harness::Result r = run(with_fonts(keys));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    harness::Snapshot s = r.snapshot("mouse");
    EXPECT_EQ(s.text(1, 25, 80),
              "Выбор:MЫШЬ-<↑><↓>-<0>...<8>;Ввод:ЛЕВкл-Enter;Отказ:ПРАВкл-Esc; <T>-Вкл/Откл часы");
    EXPECT_EQ(s.attr(1, 25), 112);
    EXPECT_EQ(r.snapshot("five").attr(12, 10), 31);
    EXPECT_EQ(r.snapshot("six").attr(12, 11), 31);
    EXPECT_EQ(r.snapshot("six").attr(12, 10), 112);
}

TEST(ChartbookStart, ClockShowsDateWeekdayAndTime) {
    struct Case { const char* clock; const char* date; const char* day; int day_attr; };
    for (const Case c : {Case{"2026-12-27 10:20:30", "27.12.26", "Воскрес.", 79},
                         Case{"2026-12-31 12:00:00", "31.12.26", "Четверг ", 7},
                         Case{"1999-03-01 08:00:00", "01.03.99", "Понедел.", 7}}) {
        harness::Options o = no_mouse("Space \"t\" snap:on \"t\" snap:off Esc Esc");
        o.env["DOSPC_CLOCK"] = c.clock;
        harness::Result r = run(o);
        harness::Snapshot on = r.snapshot("on");
        EXPECT_EQ(on.text(1, 20, 1), "┌") << c.clock;
        EXPECT_EQ(on.attr(1, 20), 3);
        EXPECT_EQ(on.text(10, 24, 1), "┘");
        EXPECT_EQ(on.text(2, 21, 8), c.date);
        EXPECT_EQ(on.attr(2, 21), 112);
        EXPECT_EQ(on.text(2, 22, 8), c.day);
        EXPECT_EQ(on.attr(2, 22), c.day_attr);
        EXPECT_EQ(on.text(2, 23, 3), std::string(c.clock).substr(11, 3));
        EXPECT_EQ(on.attr(2, 23), 112);
        harness::Snapshot off = r.snapshot("off");
        for (int row = 20; row <= 24; ++row) {
            EXPECT_EQ(off.text(1, row, 10), std::string(10, ' '));
            EXPECT_EQ(off.attr(1, row), 0);
        }
    }
}

// Once the key script is over the menu only waits for the user. Without the
// clock nothing changes and the run ends after the idle limit; with it the
// screen changes every second, and the run ends at the run limit, an hour of
// virtual time after the script (a moment of real time), or at the limit set.
TEST(ChartbookStart, WorkModeMenuEndsTheRunAfterTheKeyScript) {
    struct Case { const char* keys; const char* run_limit; const char* clock; };
    for (const Case c : {Case{"Space", "", "        "}, Case{"Space \"t\"", "", "13:00:0"},
                         Case{"Space \"t\"", "90", "12:01:3"}}) {
        harness::Options o = no_mouse(c.keys);
        o.env["DOSPC_RUN_LIMIT"] = c.run_limit;
        o.timeout_seconds = 20;
        harness::Result r = run(o);
        EXPECT_EQ(r.exit_code, 97) << c.keys << r.err;
        const harness::Snapshot s = r.snapshot();
        EXPECT_EQ(s.text(24, 9, 30), " Меню режимов работы программы") << c.keys;
        EXPECT_EQ(s.text(2, 23, int(std::string(c.clock).size())), c.clock) << c.keys;
    }
}

TEST(ChartbookStart, ExitQuestionAndItsAnswers) {
    struct Case { const char* keys; int exit_code; };
    const Case cases[] = {
        {"Space Esc snap:q Enter", 0},                          // ДА
        {"Space Esc Right Enter snap:back \"8\" Enter", 0},      // НЕТ: the menu again
        {"Space Esc Esc snap:back Esc Left Left Enter", 0},      // Esc: the menu again; Left twice is ДА
        {"Space Esc Right Enter snap:back", 97},                 // the script ends in the menu
    };
    for (const Case& c : cases) {
        harness::Result r = run(no_mouse(c.keys));
        EXPECT_EQ(r.exit_code, c.exit_code) << c.keys;
        if (std::string(c.keys).find("snap:back") != std::string::npos) {
            harness::Snapshot b = r.snapshot("back");
            EXPECT_EQ(b.text(12, 10, 5), " 0 - ") << c.keys;
            EXPECT_EQ(b.text(5, 2, 10), "          ");  // the start-up box is gone
        }
    }
    harness::Snapshot q = run(no_mouse("Space Esc snap:q Enter")).snapshot("q");
    EXPECT_EQ(q.text(10, 11, 1), "╔");
    EXPECT_EQ(q.attr(10, 11), 79);
    EXPECT_EQ(q.text(12, 12, 56), "  ВЫ ДЕЙСТВИТЕЛЬНО ХОТИТЕ ПОКИНУТЬ СИСТЕМУ \"ЛУМИНАРС\"?  ");
    EXPECT_EQ(q.attr(12, 12), 79);
    EXPECT_EQ(q.text(34, 13, 4), " ДА ");
    EXPECT_EQ(q.attr(34, 13), 15);
    EXPECT_EQ(q.text(42, 13, 5), " НЕТ ");
    EXPECT_EQ(q.attr(42, 13), 79);
    EXPECT_EQ(q.text(12, 10, 5), "     ");  // the menu was cleared
}

TEST(ChartbookStart, PauseMenuOfTheShows) {
    harness::Result r = run(no_mouse("Space \"3\" Enter snap:pause Right Right Right snap:four Esc snap:back Esc Esc"));
    harness::Snapshot p = r.snapshot("pause");
    EXPECT_EQ(p.text(9, 1, 1), "╔");
    EXPECT_EQ(p.attr(9, 1), 3);
    EXPECT_EQ(p.text(22, 1, 35), "Задание паузы просмотра кадра в сек");
    EXPECT_EQ(p.text(11, 2, 8), " ПАУЗА: ");
    EXPECT_EQ(p.text(21, 2, 10), "ДО НАЖАТИЯ");
    EXPECT_EQ(p.attr(21, 2), 31);
    EXPECT_EQ(p.text(33, 2, 3), "1  ");
    EXPECT_EQ(p.text(43, 2, 3), "4  ");
    EXPECT_EQ(p.text(63, 2, 3), "16 ");
    EXPECT_EQ(p.attr(63, 2), 112);
    EXPECT_EQ(p.text(19, 4, 42), " Выбор: стрелками <←><→> ; Ввод: <Enter>  ");
    harness::Snapshot f = r.snapshot("four");
    EXPECT_EQ(f.attr(43, 2), 31);
    EXPECT_EQ(f.attr(21, 2), 112);
    // Esc leaves the pause menu for the work-mode menu.
    EXPECT_EQ(r.snapshot("back").text(12, 13, 5), " 3 - ");
    EXPECT_EQ(r.snapshot("back").attr(12, 13), 31);
}

// Work mode 0 after its tables: the parameter-choice menu. One table typed
// by hand: the count menu, the method menu, and F10 in the editor.
TEST(ChartbookStart, ParameterChoiceMenu) {
    harness::Result r = run(no_mouse("Space \"0\" Enter Enter Enter F10 snap:choice Down Down snap:two \"4\" Enter snap:back Esc Esc"));
    harness::Snapshot c = r.snapshot("choice");
    EXPECT_EQ(c.text(9, 16, 1), "╔");
    EXPECT_EQ(c.attr(9, 16), 2);
    EXPECT_EQ(c.text(71, 22, 1), "╝");
    EXPECT_EQ(c.text(20, 16, 39), " Меню выбора параметров для построения ");
    EXPECT_EQ(c.text(11, 17, 59), " 0 - ЗАГРУЖЕННЫЕ ТАБЛИЦЫ ДАННЫХ НЕ УСТРАИВАЮТ              ");
    EXPECT_EQ(c.attr(11, 17), 47);
    EXPECT_EQ(c.attr(11, 18), 112);
    EXPECT_EQ(c.text(11, 21, 20), " 4 - ПЕРЕЙТИ В МЕНЮ ");
    // The key line is one character longer than its width: the last blank goes.
    EXPECT_EQ(c.text(9, 25, 62), " Выбор: стрелками <↑><↓> или цифрами <0>...<4>; Ввод: <Enter> ");
    EXPECT_EQ(c.attr(70, 25), 112);
    EXPECT_EQ(c.attr(71, 25), 7);
    harness::Snapshot two = r.snapshot("two");
    EXPECT_EQ(two.attr(11, 19), 47);
    EXPECT_EQ(two.attr(11, 17), 112);
    // Item 4 goes back to the work-mode menu, which keeps mode 0.
    EXPECT_EQ(r.snapshot("back").attr(12, 10), 31);
}

TEST(ChartbookStart, SetUpMenuWritesAndReadsTheSettingsFile) {
    harness::Result r = run(no_mouse(
        "Space \"7\" Enter snap:setup \"1\" Enter \"999\" Enter \"0\" snap:set Enter \"2\" Enter Esc \"8\" Enter"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    harness::Snapshot s = r.snapshot("setup");
    EXPECT_EQ(s.text(1, 1, 1), "╔");
    EXPECT_EQ(s.attr(1, 1), 3);
    EXPECT_EQ(s.text(8, 1, 28), " Меню установки и настройки ");
    EXPECT_EQ(s.text(3, 2, 38), " 0 - МЕНЮ РЕЖИМОВ РАБОТЫ              ");  // cut to 38
    EXPECT_EQ(s.attr(3, 2), 31);
    EXPECT_EQ(s.text(3, 3, 38), " 1 - УСТАНОВ. ЧУВСТВИТЕЛЬНОСТЬ \"МЫШИ\" ");
    EXPECT_EQ(s.attr(3, 3), 112);
    EXPECT_EQ(s.text(1, 7, 42), " Выбор:<↑><↓> или <0>...<2>; Ввод:<Enter> ");
    harness::Snapshot v = r.snapshot("set");
    EXPECT_EQ(v.text(49, 10, 4), " 100");
    EXPECT_EQ(v.attr(49, 10), 112);
    EXPECT_EQ(v.text(50, 11, 3), "0  ");  // the vertical field being typed
    EXPECT_EQ(v.attr(50, 11), 31);
    EXPECT_EQ(r.file("QV_SET.QV"), "100 1");
    // Saving plays the signal once.
    std::vector<long> divisors;
    for (const harness::Tone& t : r.tones()) divisors.push_back(t.divisor);
    EXPECT_EQ(divisors, (std::vector<long>{2544, 2267, 2019, 1906, 1697, 1512, 1348}));

    // The file is read back at the next start and shown in the entry.
    harness::Options o = no_mouse("Space \"7\" Enter \"1\" Enter snap:read Esc \"2\" Enter Esc \"8\" Enter");
    o.files["qv_set.qv"] = "12 7";
    harness::Result again = run(o);
    harness::Snapshot rd = again.snapshot("read");
    EXPECT_EQ(rd.text(49, 10, 4), " 12 ");
    EXPECT_EQ(rd.text(49, 11, 4), " 7  ");
    EXPECT_EQ(rd.text(28, 9, 23), "Чувствительность \"мыши\"");
    EXPECT_EQ(rd.text(27, 10, 23), " ПО ГОРИЗОНТАЛИ 1-100: ");
    EXPECT_EQ(rd.attr(49, 10), 31);  // the field being edited
    EXPECT_EQ(again.file("qv_set.qv"), "12 7");
}

TEST(ChartbookStart, SettingsFileSetsTheMouseThreshold) {
    harness::Options o = with_fonts("Space mouse:0,8 mouse:0,8 snap:moved Esc Esc");
    o.files["qv_set.qv"] = "1 1";
    EXPECT_EQ(run(o).snapshot("moved").attr(12, 11), 31);
    // A damaged file keeps the default of 5: two polls move nothing.
    o.files["qv_set.qv"] = "garbage 0";
    EXPECT_EQ(run(o).snapshot("moved").attr(12, 10), 31);
}

TEST(ChartbookStart, TitlePicture) {
    harness::Options o = no_mouse("wait:8000 snap:title Space wait:1 snap:menu \"8\" Enter");
    harness::Result r = run(o);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    harness::Snapshot t = r.snapshot("title");
    ASSERT_EQ(t.width, 640);
    ASSERT_EQ(t.height, 480);
    EXPECT_EQ(t.colour(200, 460), 14);  // the frame of the bottom box
    EXPECT_EQ(t.colour(440, 460), 14);
    EXPECT_EQ(t.colour(64, 300), 14);   // the frame of the name box
    EXPECT_EQ(t.colour(576, 300), 14);
    EXPECT_EQ(t.colour(84, 120), 7);    // inside the last filled emblem
    EXPECT_EQ(r.tones().size(), 7u);    // the signal before the last emblem
    EXPECT_TRUE(r.snapshot("menu").text_present);

    // On a 640 x 350 screen the boxes move with the cell size.
    o.env["DOSPC_ADAPTER"] = "ega";
    harness::Snapshot e = run(o).snapshot("title");
    ASSERT_EQ(e.height, 350);
    EXPECT_EQ(e.colour(200, 330), 14);
    EXPECT_EQ(e.colour(84, 87), 7);

    // A key during the animation ends it: no signal.
    harness::Result quick = run(no_mouse("Space \"8\" Enter"));
    EXPECT_EQ(quick.exit_code, 0);
    EXPECT_TRUE(quick.tones().empty());
}

TEST(ChartbookStart, GraphicsFailureEndsWithItsMessage) {
    harness::Options o = no_mouse("Space");
    o.env["DOSPC_GRAPHICS_DRIVER"] = "missing";
    harness::Result r = run(o);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find(" Graphics System Error: "), std::string::npos) << r.out;
}

}  // namespace
