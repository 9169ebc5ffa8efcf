#include "chartbook/shell/frame_dialogs.h"

#include <gtest/gtest.h>

#include "chartbook/document/frame_file.h"
#include "chartbook/shell/test_support.h"

namespace chartbook {
namespace {

using namespace testing;

class FrameFile : public DocScreenTest {
protected:
    // Reads a frame in the dialog modes: the name typed, then Enter.
    bool read_typed(const char* typed) {
        std::memset(fnameavt, 0, kDocName);
        type(typed);
        keys({kKeyEnter});
        return htavtr();
    }
};

TEST_F(FrameFile, InlineFrameRoundTripsByteForByte) {
    inline_page();
    oot3 = 1;
    set_text(fnameavt, kDocName, "F1.CDR");
    ASSERT_TRUE(zapavtr());
    const std::string file = get_file("F1.CDR");
    EXPECT_EQ(file, crlf(kInlineFrame));

    // Everything the frame carries comes back from it.
    nz();
    obkomf = 0, kf = 3, vraz = 7, hp = 4, npary[0][0] = 5;
    set_text(fname[0], kDocName, "OLD.DAT");
    ASSERT_TRUE(read_typed("f1"));
    EXPECT_STREQ(fnameavt, "F1.CDR");
    EXPECT_EQ(obkomf, 1);
    EXPECT_EQ(kf, 1);
    EXPECT_STREQ(fname[0], "T1.DAT");
    EXPECT_EQ(hp, 1);
    EXPECT_EQ(npary[0][0], 1);
    EXPECT_EQ(vraz, 0);
    EXPECT_STREQ(oytekst, "yaxis");
    EXPECT_EQ(oxtekst1[0], 0);
    ASSERT_TRUE(zapavtr());
    EXPECT_EQ(get_file("F1.CDR"), file);
}

// Frames written by hand, with any white space between the numbers, LF or
// CR LF line ends and a title with leading blanks after blank lines.
TEST_F(FrameFile, HandWrittenFramesRead) {
    const std::string irregular =
        "1   1\n\nt1.dat\n1 1\n  0 0 1 1\n"
        "1 0 0 0 2 0 1 0 1 0 50 50\n\n0 4 0 1 1 0\n0 15 15 15 0 0\n2 0 96 2 4 0\n\n\n"
        "   Sales\nline1\n\n\nyaxis\nxaxis\n  4\n";
    for (const std::string& contents : {irregular, crlf(irregular)}) {
        put_file("HAND.CDR", contents);
        vraz = 0;
        ASSERT_TRUE(read_typed("hand"));
        EXPECT_STREQ(fname[0], "t1.dat");  // table names keep their case
        EXPECT_STREQ(ptekst, "   Sales");
        EXPECT_STREQ(oxtekstx, "xaxis");
        EXPECT_EQ(vraz, 4);
    }
    // A blank title is stored as "." so that the captions cannot move up.
    inline_page();
    set_text(ptekst, kCaption, "");
    const std::string blank = written_by(fzapavtr);
    EXPECT_NE(blank.find("2 0 96 2 4 0\n.\nline1\n"), std::string::npos);
    set_text(oxtekstx, kCaption, "changed");
    auto s = stream_of(blank);
    ASSERT_TRUE(fhtavtr(s.get()));
    EXPECT_EQ(ptekst[0], 0);
    EXPECT_STREQ(oxtekstx, "xaxis");
}

// Every dependency must name columns its table has, once the frame's tables
// are loaded; a frame that names others cannot be used.
TEST_F(FrameFile, DependencyBeyondItsTableRefusesTheFrame) {
    put_file("T1.DAT", "2 2\nX Y\n1 10\n2 20\n");
    put_file("T3.DAT", "2 3\nX Y Z\n1 10 100\n2 20 200\n");
    put_file("WIDE.SHM", "1\n1\n0 0 2 1\n");
    put_file("Z.ASG", "1 0 0 0 2 0\n1 0 1 0 50 50\n0 4 0 1 1 0\n0 15 15 15 0 0\n2 0 96 2 4 0\n");
    put_file("P.CMT", ".\n\n\n\n\n\n");
    put_file("F.CDR", "x");
    set_text(fnameavt, kDocName, "F.CDR");
    const std::string inline_frame = kInlineFrame;
    const std::string rest = inline_frame.substr(inline_frame.find("1 0 0 0 2 0"));
    struct Case { std::string frame; bool fits; const char* why; };
    const Case cases[] = {
        {"1 1\nT1.DAT\n1\n1\n0 0 1 1\n" + rest, true, "columns 1 and 2"},
        {"1 1\nT1.DAT\n1\n1\n0 0 5 1\n" + rest, false, "Y column 6"},
        {"1 1\nT1.DAT\n1\n2\n0 0 1 1\n0 2 1 1\n" + rest, false, "X column 3 of a second dependency"},
        {"1 1\nT3.DAT\n1\n1\n0 0 2 1\n" + rest, true, "column 3 of three"},
        {"0 1\nT3.DAT\nWIDE.SHM\nZ.ASG\nP.CMT\n0\n", true, "a scheme file on three columns"},
    };
    for (const Case& c : cases) {
        auto s = stream_of(c.frame);
        ASSERT_TRUE(fhtavtr(s.get())) << c.why;
        bool fits = !c.fits;
        const uint64_t ms = ms_during([&] { fits = load_frame_files(false); });
        EXPECT_EQ(fits, c.fits) << c.why;
        EXPECT_EQ(ms >= 2000u, !c.fits) << c.why;  // a frame that cannot be used is reported for two seconds
    }
    // In replay it ends the program.
    auto s = stream_of(cases[1].frame);
    ASSERT_TRUE(fhtavtr(s.get()));
    EXPECT_EXIT(load_frame_files(true), ::testing::ExitedWithCode(1), "");
}

TEST_F(FrameFile, DialogRefusesADamagedFrame) {
    put_file("BAD.CDR", "0 9\n");
    inline_page();
    EXPECT_GE(ms_during([this] { EXPECT_FALSE(read_typed("bad")); }), 2000u);
    EXPECT_EQ(fnameavt[0], 0);  // as after Esc: the mode goes back to its menu
    EXPECT_EQ(kf, 1);
    // Esc reads nothing.
    keys({kKeyEsc});
    EXPECT_FALSE(htavtr());
}

TEST_F(FrameFile, ReplayTakesTheSeriesMemberAndEndsOnAMissingOne) {
    put_file("A.CDR", "0 1\nT1.DAT\nS.SHM\nZ.ASG\nP.CMT\n5\n");
    put_file("BAD.CDR", "0 1\nT1.DAT\n");
    set_text(fnamepak[0], kDocName, "A.CDR");
    set_text(fnamepak[1], kDocName, "GONE.CDR");
    set_text(fnamepak[2], kDocName, "BAD.CDR");
    zreg = 4;
    aa = 0;
    EXPECT_TRUE(htavtr());  // no dialog: no keys are needed
    EXPECT_STREQ(fnameavt, "A.CDR");
    EXPECT_EQ(vraz, 5);
    aa = 1;
    EXPECT_EXIT(htavtr(), ::testing::ExitedWithCode(1), "");
    aa = 2;
    EXPECT_EXIT(htavtr(), ::testing::ExitedWithCode(1), "");
}

TEST_F(FrameFile, WriterRefusesNamesThatWouldNotReadBack) {
    inline_page();
    oot3 = 1;
    set_text(fnameavt, kDocName, "F.CDR");
    fname[0][0] = 0;  // a table that was never saved
    EXPECT_FALSE(zapavtr());
    obkomf = 0;
    set_text(fname[0], kDocName, "T1.DAT");
    set_text(fnamesh, kDocName, "S.SHM");
    set_text(fnamezad, kDocName, "Z.ASG");  // the captions file has no name
    EXPECT_FALSE(zapavtr());
    EXPECT_FALSE(has_file("F.CDR"));
    // With the names set the frame is written, over an existing file at once.
    put_file("F.CDR", "old");
    set_text(fnamepodr, kDocName, "P.CMT");
    EXPECT_TRUE(zapavtr());
    EXPECT_EQ(get_file("F.CDR"), crlf("0 1\nT1.DAT\nS.SHM\nZ.ASG\nP.CMT\n0\n"));
    // A new frame: the name is asked, confirmed once corrected, and an
    // existing file needs the overwrite answer.
    oot3 = 0;
    keys({kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace});
    type("g");
    keys({kKeyEnter, kKeyEnter});
    EXPECT_TRUE(zapavtr());
    EXPECT_STREQ(fnameavt, "G.CDR");
    EXPECT_EQ(get_file("G.CDR"), get_file("F.CDR"));
    vraz = 2;
    keys({kKeyEnter, kKeyEnter});  // keep the name, answer ДА
    EXPECT_TRUE(zapavtr());
    EXPECT_EQ(get_file("G.CDR").substr(get_file("G.CDR").size() - 3), "2\r\n");
    EXPECT_EQ(text(1, 22, 80), std::string(80, ' '));  // the dialog's rows are cleared
}

}  // namespace
}  // namespace chartbook
