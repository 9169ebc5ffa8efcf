#include "chartbook/shell/task_dialogs.h"

#include <gtest/gtest.h>

#include "chartbook/document/task_files.h"
#include "chartbook/shell/test_support.h"

namespace chartbook {
namespace {

using namespace testing;
using namespace pc::literals;

// Scheme of two frames: one dependency, then three.
constexpr const char* kTwoFrames = "2\n1\n0 0 1 1\n3\n0 0 1 1\n0 0 2 3\n1 0 1 9\n";

using TaskFiles = DocScreenTest;

// Every kind goes through its file writer and reader (DOS text mode) and
// comes out the same bytes when written again.
TEST_F(TaskFiles, EveryKindRoundTripsThroughItsFile) {
    kf = 2;
    oot = oot1 = oot2 = 1;  // update the named file at once
    avtr = 1;               // read the named file without a dialog
    set_text(fnamezad, kDocName, "T.ASG");
    set_text(fnamesh, kDocName, "S.SHM");
    set_text(fnamepodr, kDocName, "P.CMT");

    mark = 0, zom = 1, ros = 2, mp = 1, form = 10, prn = 1, kod = 8, vp = -3, set = 3, upr = 7;
    rx = 20, ry = 30, plot = 9, braz = 5, style = 3, tol = 3, bukw = 3, rsml = 1, colfon = 1, colram = 2;
    collin = 3, colnad = 4, avcol = 2, zp = 3, stzap = 11, avst = 3, bst = 10, robz = 0, zp1 = 8, zp2 = 5;
    zdx = 400, zdy = 300;
    hp = 2, hz[0] = 1, hz[1] = 3;
    const int deps[4][4] = {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 2, 3}, {1, 0, 1, 9}};
    for (int n = 0; n < 4; ++n) {
        const int f = n == 0 ? 0 : 1, d = n == 0 ? 0 : n - 1;
        nfa[f][d] = deps[n][0], nparx[f][d] = deps[n][1], npary[f][d] = deps[n][2], tipz[f][d] = deps[n][3];
    }
    set_text(ptekst, kCaption, "  Sales 2026");
    set_text(oxtekst, kCaption, "line1");
    set_text(oytekst, kCaption, "Продажи, руб."_cp);
    set_text(oxtekstx, kCaption, std::string(68, 'x').c_str());

    ASSERT_TRUE(zapzad() && zapvp() && zappod());
    const std::string task = get_file("T.ASG"), scheme = get_file("S.SHM"), captions = get_file("P.CMT");
    EXPECT_EQ(task, crlf("0 1 2 1 10 1\n8 -3 3 7 20 30\n9 5 3 3 3 1\n1 2 3 4 2 3\n11 3 10 0 8 5\n400 300\n"));
    EXPECT_EQ(scheme, crlf(kTwoFrames));
    EXPECT_EQ(captions, crlf("  Sales 2026\nline1\n\n\n" + std::string("Продажи, руб."_cp) + "\n" +
                             std::string(68, 'x') + "\n"));

    nz();
    hp = 1;
    ASSERT_TRUE(htzad() && htvp() && htpod());
    EXPECT_EQ(ry, 30);
    EXPECT_EQ(std::string(ptekst), "  Sales 2026");
    EXPECT_EQ(hz[1], 3);
    EXPECT_EQ(tipz[1][2], 9);
    ASSERT_TRUE(zapzad() && zapvp() && zappod());
    EXPECT_EQ(get_file("T.ASG"), task);
    EXPECT_EQ(get_file("S.SHM"), scheme);
    EXPECT_EQ(get_file("P.CMT"), captions);
}

TEST_F(TaskFiles, ReplayWithAMissingOrDamagedFileKeepsTheDefaults) {
    avtr = 1;
    set_text(fnamezad, kDocName, "NONE.ASG");
    set_text(fnamesh, kDocName, "BAD.SHM");
    set_text(fnamepodr, kDocName, "..\\P.CMT");  // not a plain document name: refused
    put_file("BAD.SHM", "3\n");
    hp = 1;
    const std::string task = written_by(fzapzad);
    // Each shows the two-second replay notice, and nothing changes.
    EXPECT_GE(ms_during([] { EXPECT_FALSE(htzad()); }), 2000u);
    EXPECT_GE(ms_during([] { EXPECT_FALSE(htvp()); }), 2000u);
    EXPECT_GE(ms_during([] { EXPECT_FALSE(htpod()); }), 2000u);
    EXPECT_EQ(written_by(fzapzad), task);
    EXPECT_EQ(hp, 1);
    EXPECT_STREQ(fnamesh, "BAD.SHM");
    EXPECT_EQ(text(10, 25, 60), std::string(60, ' '));  // the notice is gone again
}

TEST_F(TaskFiles, DialogReadsTheTypedNameAndRefusesADamagedFile) {
    put_file("GOOD.CMT", "Title\na\nb\nc\nd\ne\n");
    put_file("BAD.CMT", std::string(80, 'z') + "\n");
    type("good");
    keys({kKeyEnter});
    EXPECT_TRUE(htpod());
    EXPECT_STREQ(fnamepodr, "GOOD.CMT");
    EXPECT_STREQ(ptekst, "Title");
    // A damaged file is reported for two seconds and reads as nothing, as Esc would.
    keys({kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace, kKeyBackspace,
          kKeyBackspace});
    type("bad");
    keys({kKeyEnter});
    EXPECT_GE(ms_during([] { EXPECT_FALSE(htpod()); }), 2000u);
    EXPECT_EQ(fnamepodr[0], 0);
    EXPECT_STREQ(ptekst, "Title");
}

TEST_F(TaskFiles, WritersAskForANameWhenTheDocumentHasNone) {
    oot2 = 1;  // update mode, but there is no current file
    type("caps");
    keys({kKeyEnter, kKeyEnter});  // the corrected name CAPS.CMT is confirmed with a second Enter
    EXPECT_TRUE(zappod());
    EXPECT_STREQ(fnamepodr, "CAPS.CMT");
    EXPECT_TRUE(has_file("CAPS.CMT"));
    keys({kKeyEsc});
    oot2 = 0;
    EXPECT_FALSE(zappod());  // Esc: nothing written, the name stays
    EXPECT_STREQ(fnamepodr, "CAPS.CMT");
}

}  // namespace
}  // namespace chartbook
