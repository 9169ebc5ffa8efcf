/*
 * Feeds scripted keys to the menus, reads characters and attributes back from the text screen, and
 * checks the weekday copy directly in its buffer.
 */
#include "chartbook/shell/work_modes.h"

#include "chartbook/shell/test_support.h"

namespace chartbook {
namespace {

using namespace testing;
using MenuTest = ShellTest;

TEST_F(MenuTest, ParameterChoiceMenu) {
    otv5 = 0;
    // The selection starts at 0, so two steps down and Enter give 2.
    keys({kKeyDown, kKeyDown, kKeyEnter});
    menvp();
    EXPECT_EQ(otv5, 2);
    // Esc gives 0, and the menu's rows are cleared when it ends.
    keys({kKeyEsc});
    menvp();
    EXPECT_EQ(otv5, 0);
    EXPECT_EQ(text(9, 16, 63), std::string(63, ' '));
}

TEST_F(MenuTest, ViewingKeysBox) {
    menkl();
    // 218 and 217 are the upper left and lower right corners of a single-line frame.
    EXPECT_EQ(ch(3, 5), 218);
    EXPECT_EQ(ch(76, 20), 217);
    EXPECT_EQ(attr(3, 5), 4);
    EXPECT_EQ(text(18, 5, 44), " Клавиши, используемые при просмотре кадров ");
    EXPECT_EQ(text(5, 6, 55), "<Любая клавиша> - ОСТАНОВИТЬ АВТОМАТИЧЕСКУЮ СМЕНУ КАДРА");
    EXPECT_EQ(text(5, 13, 20), "     <↑>,<↓>   - СМЕ");
    EXPECT_EQ(text(5, 14, 20), "     <←>,<→>   - ПЕР");
    EXPECT_EQ(text(5, 15, 24), "     <Ctrl←>,<Ctrl→> - П");
    EXPECT_EQ(text(5, 19, 70), "<F10> или <M> - ПЕРЕЙТИ В МЕНЮ РЕЖИМОВ РАБОТЫ; <Q> - ЭКСТРЕННЫЙ ВЫХОД ");  // padded to 70
    EXPECT_EQ(attr(74, 19), 4);
}

TEST_F(MenuTest, WeekdayNames) {
    // Eight characters and the closing zero fill the nine bytes fdenned expects.
    char day[9] = "unchangd";
    fdenned(7, day);
    EXPECT_STREQ(day, "unchangd");
    fdenned(0, day);
    EXPECT_EQ(pc::cp866_to_utf8(day), "Воскрес.");
    fdenned(3, day);
    EXPECT_EQ(pc::cp866_to_utf8(day), "Среда   ");
}

}  // namespace
}  // namespace chartbook
