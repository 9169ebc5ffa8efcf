#include "chartbook/shell/series_forms.h"

#include <gtest/gtest.h>

#include "chartbook/shell/test_support.h"

namespace chartbook {
namespace {

using namespace testing;

class SeriesFiles : public DocScreenTest {
protected:
    void SetUp() override {
        DocScreenTest::SetUp();
        zreg = 6;
        ee = 0;
        kpak = kser = 0;
        std::memset(fpak, 0, kDocName);
        std::memset(fpakser, 0, kDocName);
        std::memset(fnamepak, 0, sizeof fnamepak);
        std::memset(fnameser, 0, sizeof fnameser);
    }
    static void members(std::initializer_list<const char*> names) {
        int n = 0;
        for (const char* s : names) set_text(fnamepak[n++], kDocName, s);
        kpak = n;
    }
};

TEST_F(SeriesFiles, ReadThroughTheDialogWithNamesUpperCased) {
    put_file("S.SRS", "2\r\na.cdr\r\nSecond.Cdr\r\n");
    type("s");
    keys({kKeyEnter});
    htpakf();
    EXPECT_STREQ(fpak, "S.SRS");
    ASSERT_EQ(kpak, 2);
    EXPECT_STREQ(fnamepak[0], "A.CDR");
    EXPECT_STREQ(fnamepak[1], "SECOND.CDR");

    put_file("F.FLM", "1\nS.SRS\n");  // bare line ends are read too
    type("f");
    keys({kKeyEnter});
    htpakser();
    EXPECT_STREQ(fpakser, "F.FLM");
    ASSERT_EQ(kser, 1);
    EXPECT_STREQ(fnameser[0], "S.SRS");
}

TEST_F(SeriesFiles, ReplayReadsTheFilmsSeriesWithoutADialog) {
    put_file("PART2.SRS", "1\nz.cdr\n");
    set_text(fnameser[1], kDocName, "PART2.SRS");
    set_text(fpak, kDocName, "OTHER.SRS");
    zreg = 4;
    ee = 1;
    htpakf();
    EXPECT_EQ(kpak, 1);
    EXPECT_STREQ(fnamepak[0], "Z.CDR");
    EXPECT_STREQ(fpak, "OTHER.SRS");  // the series name of the dialog modes stays
}

TEST_F(SeriesFiles, DamagedListsAreRefusedAndAnEmptyOneIsRead) {
    members({"KEEP.CDR"});
    for (const char* body : {"31\n", "-1\n", "3\nA.CDR\nB.CDR\n", "x\n", "1\nTHIRTEENCHARS\n", ""}) {
        put_file("BAD.SRS", body);
        type("bad");
        keys({kKeyEnter});
        const uint64_t ms = ms_during(htpakf);
        EXPECT_GE(ms, 2000u) << body;  // the message stands for two seconds
        EXPECT_STREQ(fpak, "") << body;
        EXPECT_EQ(kpak, 1) << body;
        EXPECT_STREQ(fnamepak[0], "KEEP.CDR") << body;
    }
    put_file("EMPTY.SRS", "0\n");
    type("empty");
    keys({kKeyEnter});
    htpakf();
    EXPECT_STREQ(fpak, "EMPTY.SRS");
    EXPECT_EQ(kpak, 0);
}

TEST_F(SeriesFiles, RewriteUnderItsNameWithTheNotice) {
    members({"A.CDR", "B.CDR", "C.CDR"});
    set_text(fpak, kDocName, "S.SRS");
    put_file("S.SRS", "1\nOLD.CDR\n");
    zapser(1);
    EXPECT_EQ(get_file("S.SRS"), crlf("3\nA.CDR\nB.CDR\nC.CDR\n"));
    EXPECT_EQ(text(15, 25, 43), " ИДЕТ ПЕРЕЗАПИСЬ ФАЙЛА СЕРИИ КАДРОВ: S.SRS ");
    EXPECT_EQ(attr(15, 25), 31);
}

TEST_F(SeriesFiles, NewFilmNamedInTheWriteDialog) {
    kser = 2;
    set_text(fnameser[0], kDocName, "P1.SRS");
    set_text(fnameser[1], kDocName, "P2.SRS");
    type("film");
    keys({kKeyEnter, kKeyEnter});  // the corrected name FILM.FLM is confirmed
    zapflm(0);
    EXPECT_STREQ(fpakser, "FILM.FLM");
    EXPECT_EQ(get_file("FILM.FLM"), crlf("2\nP1.SRS\nP2.SRS\n"));
    // Esc writes nothing.
    std::memset(fpakser, 0, kDocName);
    type("other");
    keys({kKeyEsc});
    zapflm(0);
    EXPECT_FALSE(has_file("OTHER.FLM"));
}

TEST_F(SeriesFiles, FormingANewSeriesAsksForItsName) {
    // The lists keep what they held: the three members are complete.
    members({"A.CDR", "B.CDR", "C.CDR"});
    set_text(fpak, kDocName, "PREVIOUS.SRS");
    type("3");
    keys({kKeyEnter, uint16_t(0x3C00)});  // the count, then F2 in the list
    type("new");
    keys({kKeyEnter, kKeyEnter});
    int otv = -1;
    formser(0, &otv);
    EXPECT_EQ(otv, 0);
    EXPECT_STREQ(fpak, "NEW.SRS");  // the field started empty, not with the previous name
    EXPECT_EQ(get_file("NEW.SRS"), crlf("3\nA.CDR\nB.CDR\nC.CDR\n"));
    EXPECT_FALSE(has_file("PREVIOUS.SRS"));
}

TEST_F(SeriesFiles, IncompleteListIsNotWritten) {
    members({"A.CDR"});
    type("2");
    keys({kKeyEnter, uint16_t(0x3C00), kKeyEsc});
    int otv = -1;
    const uint64_t ms = ms_during([&] { formser(0, &otv); });
    EXPECT_GE(ms, 1000u);  // the message stands for a second before the form comes back
    EXPECT_EQ(otv, 1);
    EXPECT_EQ(kpak, 2);
    for (const auto& e : std::filesystem::directory_iterator(folder_)) EXPECT_NE(e.path().extension(), ".SRS");
}

TEST_F(SeriesFiles, EscKeepsTheStoredFileAndTheEditsInMemory) {
    put_file("S.SRS", "1\nA.CDR\n");
    type("s");
    keys({kKeyEnter});
    type("5");
    keys({kKeyEnter, kKeyEsc});
    int otv = -1;
    formser(1, &otv);
    EXPECT_EQ(otv, 1);
    EXPECT_EQ(kpak, 5);
    EXPECT_EQ(get_file("S.SRS"), "1\nA.CDR\n");
    // The count typed as 45 is held at 30.
    type("s");
    keys({kKeyEnter});
    type("45");
    keys({kKeyEnter, kKeyEsc});
    formser(1, &otv);
    EXPECT_EQ(kpak, 30);
    EXPECT_EQ(text(33, 22, 3), " 30");
}

TEST_F(SeriesFiles, AbandonedReadDialogAbandonsTheForm) {
    keys({kKeyEsc});
    int otv = -1;
    formflm(1, &otv);
    EXPECT_EQ(otv, 1);
}

}  // namespace
}  // namespace chartbook
