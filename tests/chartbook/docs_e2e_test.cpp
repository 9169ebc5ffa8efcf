// chartbook end to end: the documents a stored frame names, read by the
// single-frame view (work mode 2, a replay mode that asks for the frame's
// name): missing and damaged tables, and a frame whose columns its table
// does not have, end the program with their messages; a damaged frame is
// refused and the work goes on, a missing task only costs its two-second
// notice.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/harness/harness.h"

namespace {

constexpr const char* kTable = "3 2\r\nX Y\r\n1 10\r\n2 20\r\n3 30\r\n";

// Work mode 2, the frame F typed into its dialog; Esc at the next dialog
// (or F10 in the viewer) leads back to the menu, whose item 8 ends the run.
harness::Result view_frame(std::map<std::string, std::string> files) {
    harness::Options o;
    o.keys = "Space \"2\" Enter \"f\" Enter F10 Esc \"8\" Enter";
    o.files = std::move(files);
    o.env["DOSPC_MOUSE"] = "none";
    for (const char* f : {"trip.chr", "litt.chr", "lcom.chr"})
        o.copies.push_back(std::filesystem::path(DOSPC_FONT_DIR) / f);
    return harness::run(CHARTBOOK_BIN, o);
}

// A table that cannot be opened is missing: no file of that name, or a
// folder named like one.
TEST(ChartbookDocs, MissingTableEndsTheReplay) {
    for (const bool folder : {false, true}) {
        std::map<std::string, std::string> files = {
            {"F.CDR", "0 2\r\nT1.DAT\r\nnope.dat\r\nS.SHM\r\nZ.ASG\r\nP.CMT\r\n0\r\n"}, {"T1.DAT", kTable}};
        if (folder) files["NOPE.DAT/X"] = "";
        harness::Result r = view_frame(files);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        harness::Snapshot s = r.snapshot();
        ASSERT_TRUE(s.text_present);
        // The frame's own spelling of the name is shown.
        EXPECT_EQ(s.text(12, 25, 50), " РАБОТА ПРЕРВАНА ИЗ-ЗА ОТСУТСТВИЯ ФАЙЛА: nope.dat ") << folder;
        EXPECT_EQ(s.attr(12, 25), 79);
    }
}

TEST(ChartbookDocs, DamagedTableEndsTheReplay) {
    harness::Result r = view_frame({{"F.CDR", "0 1\r\nT1.DAT\r\nS.SHM\r\nZ.ASG\r\nP.CMT\r\n0\r\n"},
                                    {"T1.DAT", "200 2\r\nX Y\r\n1 10\r\n"}});
    EXPECT_EQ(r.exit_code, 1) << r.err;
    // The file is there: it is named as damaged, not as missing.
    EXPECT_EQ(r.snapshot().text(12, 25, 49), " РАБОТА ПРЕРВАНА ИЗ-ЗА ПОВРЕЖДЕНИЯ ФАЙЛА: T1.DAT ");
    EXPECT_EQ(r.snapshot().attr(12, 25), 79);
}

TEST(ChartbookDocs, ColumnTheTableDoesNotHaveEndsTheReplay) {
    // Y column 6 of a table of two columns.
    harness::Result r = view_frame(
        {{"F.CDR", "1 1\r\nT1.DAT\r\n1\r\n1\r\n0 0 5 1\r\n1 0 0 0 2 0\r\n1 0 1 0 50 50\r\n0 4 0 1 1 0\r\n"
                   "0 15 15 15 0 0\r\n2 0 96 2 4 0\r\n.\r\n\r\n\r\n\r\n\r\n\r\n0\r\n"},
         {"T1.DAT", kTable}});
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.snapshot().text(12, 25, 48), " РАБОТА ПРЕРВАНА ИЗ-ЗА ПОВРЕЖДЕНИЯ ФАЙЛА: F.CDR ");
}

TEST(ChartbookDocs, DamagedFrameIsRefusedAndTheWorkGoesOn) {
    harness::Result r = view_frame({{"F.CDR", "1 7\r\nT1.DAT\r\n"}, {"T1.DAT", kTable}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST(ChartbookDocs, MissingTaskOnlyCostsItsNotice) {
    harness::Result r = view_frame({{"F.CDR", "0 1\r\nT1.DAT\r\nS.SHM\r\nZ.ASG\r\nP.CMT\r\n0\r\n"},
                                    {"T1.DAT", kTable},
                                    {"S.SHM", "1\r\n1\r\n0 0 1 1\r\n"},
                                    {"P.CMT", "Sales\r\n\r\n\r\n\r\n\r\n\r\n"}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Nothing the run read was written back.
    EXPECT_FALSE(r.has_file("Z.ASG"));
    EXPECT_EQ(r.file("S.SHM"), "1\r\n1\r\n0 0 1 1\r\n");
}

}  // namespace
