#include "chartbook/shell/settings.h"

#include <filesystem>

#include "chartbook/document/settings_file.h"
#include "chartbook/shell/test_support.h"

namespace chartbook {
namespace {

using namespace testing;
using SettingsTest = ShellTest;

TEST_F(SettingsTest, WritesTwoNumbersWithoutALineEnd) {
    Nchx = 100;
    Nchy = 1;
    EXPECT_TRUE(zpset());
    EXPECT_EQ(get_file("QV_SET.QV"), "100 1");
    Nchx = Nchy = 0;
    htset();
    EXPECT_EQ(Nchx, 100);
    EXPECT_EQ(Nchy, 1);
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenIsReported) {
    std::filesystem::create_directory(folder_ / "QV_SET.QV");  // a folder in the way
    EXPECT_FALSE(zpset());
}

TEST_F(SettingsTest, SensitivityEntryClampsItsValues) {
    struct Case { std::initializer_list<uint16_t> keys; int x, y; };
    const Case cases[] = {
        {{'9', '9', '9', '9', kKeyEnter, '0', kKeyEnter}, 100, 1},  // three digits at most
        {{kKeyEsc}, 12, 7},                                         // Esc at once keeps both
        {{'3', kKeyEnter, kKeyUp, kKeyEsc}, 3, 7},                  // back up, then Esc
        {{kKeyBackspace, kKeyEnter, '4', '2', kKeyEnter}, 1, 42},   // an empty field gives 1
    };
    for (const Case& c : cases) {
        Nchx = 12;
        Nchy = 7;
        keys(c.keys);
        sensorm();
        EXPECT_EQ(Nchx, c.x);
        EXPECT_EQ(Nchy, c.y);
        EXPECT_EQ(text(10, 10, 60), std::string(60, ' '));  // the entry is cleared at its end
        pc::keyboard::clear();
    }
}

}  // namespace
}  // namespace chartbook
