// The texts of the result screen and the log's path.
#include "kavix/result_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kavix/start_up.h"
#include "platform/text.h"

namespace kavix {
namespace {

using namespace pc::literals;

// The patterns carry fixed widths, so the literal blanks in the expected text matter: %8u turns 14
// into six blanks and two digits, and %3u turns 5 into two blanks and one. Patterns are held as
// code page 866 bytes and the result is converted to UTF-8 for the comparison.
TEST(ResultScreen, TimeLinesAreFormattedToTheirColumns) {
    char line[80];
    format_date_time(2024, 3, 5, 14, 5, 30, "Сейчас%8u час.%3u мин.%3u сек.%5u %s%5u года."_cp, line, sizeof line);
    EXPECT_EQ(pc::cp866_to_utf8(line), "Сейчас      14 час.  5 мин. 30 сек.    5 марта 2024 года.");
    format_date_time(2024, 3, 5, 9, 0, 2, "Таблица от%4u час.%3u мин.%3u сек.%5u %s%5u года."_cp, line, sizeof line);
    EXPECT_EQ(pc::cp866_to_utf8(line), "Таблица от   9 час.  0 мин.  2 сек.    5 марта 2024 года.");
}

TEST(ResultScreen, ValueOfEachLine) {
    struct Case {
        int line;
        int16_t count;
        const char* text;
        bool changed;
    } cases[] = {
        {0, -1, "Не проверялся", false}, {1, 0, "Не изменился", false}, {0, 1, "Изменился !", true},
        {1, 2, "Восстановлен !", true},  {2, 0, "Нет", false},         {5, 1, "   1", true},
        {9, 1234, "1234", true},
    };
    for (const Case& c : cases) {
        char text[24];
        // Starts as the opposite of the expected value, so a result_text that forgets to set it
        // fails the test.
        bool changed = !c.changed;
        result_text(c.line, c.count, text, sizeof text, &changed);
        EXPECT_EQ(pc::cp866_to_utf8(text), c.text) << c.line << " " << c.count;
        EXPECT_EQ(changed, c.changed) << c.line << " " << c.count;
    }
}

TEST(ResultScreen, LogPath) {
    // The case with given false takes its directory from this path, so it has to be set before the
    // loop.
    std::snprintf(program_path, sizeof program_path, "%s", "C:\\TOOLS\\KAVIX.EXE");
    struct Case {
        const char* directory;
        bool given;
        const char* path;
    } cases[] = {
        {"H:\\LOGS", true, "H:\\LOGS\\Kavix-A.LOG"},  // the backslash is added
        {"H:\\LOGS\\", true, "H:\\LOGS\\Kavix-A.LOG"},
        {"", true, "Kavix-A.LOG"},                     // the current directory
        {"", false, "C:\\TOOLS\\Kavix-A.LOG"},         // asked on the screen: the program's own
    };
    for (const Case& c : cases) {
        std::snprintf(log_directory, sizeof log_directory, "%s", c.directory);
        char path[80];
        EXPECT_STREQ(make_log_path('A', c.given, path, sizeof path), c.path) << c.directory;
    }
    // A long directory is cut to the buffer, never written past it.
    std::snprintf(log_directory, sizeof log_directory, "%s", std::string(67, 'X').c_str());
    // 67 letters plus the file name cannot fit here, so 39 characters and the NUL are expected.
    char small[40];
    make_log_path('C', true, small, sizeof small);
    EXPECT_EQ(std::strlen(small), sizeof small - 1);
    // log_directory is shared by the whole program; emptied so that the long name does not reach a
    // later test.
    log_directory[0] = 0;
}

}  // namespace
}  // namespace kavix
