#include "chartbook/shell/coef_report.h"

#include <cstring>

#include "chartbook/shell/test_support.h"
#include "platform/text.h"

namespace chartbook {
namespace {

using namespace testing;
using namespace pc::literals;

class CoefReportTest : public DocScreenTest {
protected:
    void SetUp() override {
        DocScreenTest::SetUp();
        std::strcpy(fnameavt, "PAGE.CDR");
        std::strcpy(fname[0], "T.DAT");
        std::strcpy(str[0][0], "X");
        std::strcpy(str[0][1], "Y");
        std::memcpy(saved_xo_, xo, sizeof xo);
        std::memcpy(saved_yo_, yo, sizeof yo);
        for (int f = 0; f < kFrames; ++f)
            for (int d = 0; d < kDeps; ++d) xo[f][d] = str[0][0], yo[f][d] = str[0][1];
        for (int n = 0; n < kCoefs; ++n) kpol[0][0][n] = float(n) + 0.5f;
    }
    void TearDown() override {
        std::memcpy(xo, saved_xo_, sizeof xo);  // the names point back where the model keeps them
        std::memcpy(yo, saved_yo_, sizeof yo);
        DocScreenTest::TearDown();
    }
    const char* saved_xo_[kFrames][kCols];
    const char* saved_yo_[kFrames][kCols];
    static std::string report() { return pc::cp866_to_utf8(written_by(fpehkpolf)); }
    // What drawing the scheme hp, hz, tipz leaves for the report: its frames,
    // their dependencies and the degree of every fit.
    static void draw_scheme() {
        kp = hp;
        for (int f = 0; f < kFrames; ++f) {
            kg[f] = hz[f] - 1;
            for (int d = 0; d < kDeps; ++d) kpoldeg[f][d] = tipz[f][d] >= 3 && tipz[f][d] <= 8 ? tipz[f][d] : 0;
        }
    }
    // A page of one frame with one cubic, drawn.
    static void one_cubic_drawn() {
        hp = 1;
        hz[0] = 1;
        tipz[0][0] = 3;
        draw_scheme();
    }
};

constexpr const char* kHeading = "                 КОЭФФИЦИЕНТЫ ПОЛИНОМОВ АППРОКСИМАЦИИ\n\nИмя кадра: PAGE.CDR\n";

TEST_F(CoefReportTest, Layouts) {
    struct Case { int hp, hz0, tipz0, tipz1; const char* body; };
    const Case cases[] = {
        // a degree 3 polynomial and a polyline: only the polynomial, one line of k[0]..k[3]
        {1, 2, 3, 1,
         "\nРамка: 1\nЗависимость: 1  Файл данных: T.DAT\nX-X  Y-Y  Степ. полинома = 3\n"
         " k[0]=0.5 k[1]=1.5 k[2]=2.5 k[3]=3.5\n"},
        // degree 8: k[0]..k[4] on one line, k[5]..k[8] on the next
        {1, 1, 8, 1,
         "\nРамка: 1\nЗависимость: 1  Файл данных: T.DAT\nX-X  Y-Y  Степ. полинома = 8\n"
         " k[0]=0.5 k[1]=1.5 k[2]=2.5 k[3]=3.5 k[4]=4.5\n k[5]=5.5 k[6]=6.5 k[7]=7.5 k[8]=8.5\n"},
        // degree 4: one line of five
        {1, 1, 4, 1,
         "\nРамка: 1\nЗависимость: 1  Файл данных: T.DAT\nX-X  Y-Y  Степ. полинома = 4\n"
         " k[0]=0.5 k[1]=1.5 k[2]=2.5 k[3]=3.5 k[4]=4.5\n"},
        // frames without polynomials show only their frame lines
        {2, 1, 9, 0, "\nРамка: 1\n\nРамка: 2\n"},
    };
    for (const Case& c : cases) {
        hp = c.hp;
        hz[0] = c.hz0;
        hz[1] = 1;
        tipz[0][0] = c.tipz0;
        tipz[0][1] = c.tipz1;
        tipz[1][0] = 2;
        draw_scheme();
        EXPECT_EQ(report(), std::string(kHeading) + c.body) << c.tipz0;
    }
}

TEST_F(CoefReportTest, ReportsTheLastDrawnPageNotTheSchemeChangedSince) {
    one_cubic_drawn();
    // A second frame and a method of degree 5 chosen, not drawn yet.
    hp = 2;
    hz[1] = 1;
    tipz[0][0] = 5;
    tipz[1][0] = 4;
    EXPECT_EQ(report(), std::string(kHeading) +
                            "\nРамка: 1\nЗависимость: 1  Файл данных: T.DAT\nX-X  Y-Y  Степ. полинома = 3\n"
                            " k[0]=0.5 k[1]=1.5 k[2]=2.5 k[3]=3.5\n");
    // The task reset clears the fits with the coefficients: nothing to report.
    nz();
    EXPECT_EQ(report(), std::string(kHeading) + "\nРамка: 1\n");
}

TEST_F(CoefReportTest, EscInTheNameDialogWritesNothing) {
    otpol = 1;
    keys({kKeyEsc});
    pehkpolf();
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(CoefReportTest, PrinterNotReadyPrintsNothing) {
    otpol = 2;
    EXPECT_FALSE(printer_ready());  // no printer on the test machine
    EXPECT_GE(ms_during([] { pehkpolf(); }), 1000u);  // the message stands for a second
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
    EXPECT_EQ(text(28, 24, 24), std::string(24, ' '));  // and is gone
}

TEST_F(CoefReportTest, FileGetsTheReportInDosText) {
    one_cubic_drawn();
    otpol = 1;
    type("coefs");
    keys({kKeyEnter, kKeyEnter});
    pehkpolf();
    EXPECT_EQ(pc::cp866_to_utf8(get_file("COEFS.CFP")), crlf(report()));
}

}  // namespace
}  // namespace chartbook
