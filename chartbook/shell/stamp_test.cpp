#include "chartbook/shell/stamp.h"

#include <gtest/gtest.h>

#include <ctime>
#include <cstring>
#include <utime.h>
#include <vector>

#include "chartbook/engine/plot_fonts.h"
#include "chartbook/shell/test_support.h"
#include "platform/graphics/graphics.h"
#include "platform/text.h"

namespace chartbook {
namespace {

using namespace pc::literals;

// A page of 640 x 480 in the pixel font, where the letter is 8 x 8: the
// stamp starts at x = 1 with its first baseline at y = 9 and one line
// every 9 pixels.
class Stamp : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(pc::gfx::set_custom_mode(640, 480, 1));
        MaxX = MaxXn = 639;
        MaxY = MaxYn = 479;
        zp = 0;
        zadfont(0);
        kf = 1;
        std::memset(fname, 0, sizeof fname);
        std::memset(fnameavt, 0, sizeof fnameavt);
        std::memset(name, 0, sizeof name);
        pc::setcolor(15);
    }
    static std::vector<int> page() {
        std::vector<int> p;
        for (int yy = 0; yy < 40; ++yy)
            for (int xx = 0; xx < 200; ++xx) p.push_back(int(pc::getpixel(xx, yy)));
        return p;
    }
    static void wipe() { pc::cleardevice(); }
    // What the stamp drew, and then the screen cleared for the expected lines.
    static std::vector<int> stamped(int ogxin = 300, int ogyin = 100) {
        wipe();
        pehidex(ogxin, ogyin, 300);
        std::vector<int> p = page();
        wipe();
        return p;
    }
    // The same lines drawn by hand, left/bottom justified in the pixel font.
    static std::vector<int> lines(std::initializer_list<std::pair<int, const char*>> texts) {
        wipe();
        pc::settextjustify(pc::LEFT_TEXT, pc::BOTTOM_TEXT);
        for (auto [yy, s] : texts) pc::outtextxy(1, yy, s);
        std::vector<int> p = page();
        wipe();
        return p;
    }
    static std::vector<int> nothing() { return lines({}); }

    // Sets the host modification time of a file in the test folder.
    void touch(const char* file, int year, int month, int day, int hour, int min, int sec) {
        put_file(file, "1 1\nX\n1\n");
        std::tm t{};
        t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day;
        t.tm_hour = hour, t.tm_min = min, t.tm_sec = sec, t.tm_isdst = -1;
        const utimbuf times{std::mktime(&t), std::mktime(&t)};
        ASSERT_EQ(::utime((folder_ / file).c_str(), &times), 0);
    }
};

TEST_F(Stamp, FileTimeInTwoSecondStepsAndTwoDigitYears) {
    touch("OLD.DAT", 1992, 6, 15, 10, 15, 37);
    int sec, min, hour, day, month, year;
    ASSERT_TRUE(inffile("OLD.DAT", &sec, &min, &hour, &day, &month, &year));
    EXPECT_EQ(sec, 36);
    EXPECT_EQ(min, 15);
    EXPECT_EQ(hour, 10);
    EXPECT_EQ(day, 15);
    EXPECT_EQ(month, 6);
    EXPECT_EQ(year, 12);
    EXPECT_FALSE(inffile("NONE.DAT", &sec, &min, &hour, &day, &month, &year));

    // kod 3: the first table's date and time, two lines.
    std::snprintf(fname[0], kDocName, "OLD.DAT");
    kod = 3;
    EXPECT_EQ(stamped(), lines({{9, "15.06.92г"_cp}, {18, "10:15:36"}}));
}

TEST_F(Stamp, CurrentDateAndTimeShowTheYearModulo100) {
    kod = 7;  // the machine's clock starts at 2026-12-31 12:00:00
    int sec, min, hour, day, month, year;
    inftime(&sec, &min, &hour, &day, &month, &year);
    EXPECT_EQ(year, 2026 - 1980);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, min, sec);
    EXPECT_EQ(stamped(), lines({{9, "31.12.26г"_cp}, {18, time}}));
}

TEST_F(Stamp, NamesOfTheFrameAndTheUsersOwnText) {
    std::snprintf(fnameavt, kDocName, "PAGE.CDR");
    std::snprintf(name[0], kDocName, "mine");
    kod = 2;
    EXPECT_EQ(stamped(), lines({{9, "PAGE.CDR"}}));
    kod = 8;
    EXPECT_EQ(stamped(), lines({{9, "mine"}}));
    kod = 0;
    EXPECT_EQ(stamped(), nothing());
}

TEST_F(Stamp, TableNamesTakeALineEachWhetherTheyFitOrNot) {
    kf = 3;
    std::snprintf(fname[0], kDocName, "A.DAT");
    std::snprintf(fname[1], kDocName, "LONGNAME.DAT");
    std::snprintf(fname[2], kDocName, "C.DAT");
    kod = 1;
    // 60 pixels leave room for five letters, not for twelve.
    EXPECT_EQ(stamped(60), lines({{9, "A.DAT"}, {27, "C.DAT"}}));
}

TEST_F(Stamp, NothingWhereItDoesNotFitOrHasNothingToShow) {
    touch("T.DAT", 2020, 1, 2, 3, 4, 6);
    std::snprintf(fname[0], kDocName, "T.DAT");
    std::snprintf(fname[1], kDocName, "T.DAT");
    std::snprintf(fnameavt, kDocName, "F.CDR");
    // The table of kod 4 or 5 is not loaded; the frame file does not exist.
    for (const int k : {4, 5, 6}) {
        kod = k;
        EXPECT_EQ(stamped(), nothing()) << k;
    }
    // A title starting near the left edge, or a page close to the top.
    for (const int k : {2, 3, 7}) {
        kod = k;
        EXPECT_EQ(stamped(20, 100), nothing()) << k;
        EXPECT_EQ(stamped(300, 10), nothing()) << k;
    }
}

}  // namespace
}  // namespace chartbook
