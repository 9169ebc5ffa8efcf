/*
 * Writes and reads frame files through scratch streams against the global model. The fixture
 * resets the model before each test, and the text fzapavtr writes serves as a picture of the
 * model, so a changed field can be found without comparing the globals one by one.
 */
#include "chartbook/document/frame_file.h"

#include <gtest/gtest.h>

#include "chartbook/document/doc_test_support.h"

namespace chartbook {
namespace {

using namespace testing;
using FrameFile = DocTest;

TEST_F(FrameFile, NamesThreeSeparateFiles) {
    obkomf = 0;
    kf = 2;
    set_text(fname[0], kDocName, "T1.DAT");
    set_text(fname[1], kDocName, "T2.DAT");
    set_text(fnamesh, kDocName, "S1.SHM");
    set_text(fnamezad, kDocName, "Z1.ASG");
    set_text(fnamepodr, kDocName, "P1.CMT");
    vraz = 3;
    const std::string seven_lines = "0 2\nT1.DAT\nT2.DAT\nS1.SHM\nZ1.ASG\nP1.CMT\n3\n";
    EXPECT_EQ(written_by(fzapavtr), seven_lines);
    // Read back over other names; the scheme, task and captions are left alone.
    set_text(fnamezad, kDocName, "OTHER.ASG");
    set_text(ptekst, kCaption, "kept");
    // Moves the model away from the file's values, so the checks below can pass only if the read
    // really set them.
    kf = 1, vraz = 0;
    auto s = stream_of(seven_lines);
    ASSERT_TRUE(fhtavtr(s.get()));
    EXPECT_EQ(kf, 2);
    EXPECT_STREQ(fname[1], "T2.DAT");
    EXPECT_STREQ(fnamezad, "Z1.ASG");
    EXPECT_EQ(vraz, 3);
    EXPECT_STREQ(ptekst, "kept");
}

TEST_F(FrameFile, DamagedFramesLeaveTheModelAlone) {
    const std::string inline_frame = kInlineFrame;
    // Cuts off the count line and the table name, leaving the inline scheme, task, captions and
    // arrangement for the damaged variants to alter.
    const std::string body = inline_frame.substr(inline_frame.find("1\n1\n0 0 1 1"));
    struct Case { std::string file; const char* why; };
    // The cuts depend on the layout of kInlineFrame. The scheme takes the first 12 characters of
    // body, so substr(12) starts at the task and 30 characters end inside its second line.
    // Dropping the last two removes the arrangement "0" and its line end. In the row with "1 0 1
    // 1" the dependency names table index 1 while only one table is in use.
    const Case cases[] = {
        {"", "empty"},
        {"0 0\nS.SHM\nZ.ASG\nP.CMT\n1\n", "no tables"},
        {"0 4\nA.DAT\nB.DAT\nC.DAT\nD.DAT\nS.SHM\nZ.ASG\nP.CMT\n1\n", "four tables"},
        {"2 1\nT1.DAT\nS.SHM\nZ.ASG\nP.CMT\n1\n", "obkomf 2"},
        {"0 1\nTABLENAME1.DAT\nS.SHM\nZ.ASG\nP.CMT\n1\n", "a name too long for 8.3"},
        {"0 1\nT1.DAT\nS.SHM\nZ.ASG\nP.CMT\n", "no arrangement"},
        {"0 1\nT1.DAT\nS.SHM\nZ.ASG\nP.CMT\n13\n", "arrangement 13"},
        {"0 1\nT1.DAT\nS.SHM\nZ.ASG\nP.CMT\n-1\n", "arrangement -1"},
        {"0 1\nT1.DAT\nS.SHM\nZ.ASG\n", "cut in the names"},
        {"1 1\nT1.DAT\n" + body.substr(0, 30), "cut in the task"},
        {"1 1\nT1.DAT\n" + body.substr(0, body.size() - 2), "cut after the captions"},
        {"1 1\nT1.DAT\n1\n1\n1 0 1 1\n" + body.substr(12), "a table the frame does not load"},
        {"1 1\nT1.DAT\n" + body.substr(0, body.find("Sales")) + std::string(70, 'S') + body.substr(body.find("\nline1")),
         "title of 70 characters"},
        {"x 1\nT1.DAT\nS.SHM\nZ.ASG\nP.CMT\n1\n", "not a number"},
    };
    // The page must be an inline one: with obkomf 1 the written text covers scheme, task and
    // captions, so a partly applied body would show in it.
    inline_page();
    const std::string before = written_by(fzapavtr);
    for (const Case& c : cases) {
        auto s = stream_of(c.file);
        EXPECT_FALSE(fhtavtr(s.get())) << c.why;
        EXPECT_EQ(written_by(fzapavtr), before) << c.why;
    }
    // Without this, a writer that produced nothing would make the comparisons above hold
    // trivially.
    EXPECT_FALSE(before.empty());
}

// Arrangement 12 is read as it stands: the page layout draws it as
// variant 3 (and keeps 3 in the model).
TEST_F(FrameFile, ArrangementTwelveIsRead) {
    // Starts from another arrangement, so the 12 below must come from the file.
    vraz = 0;
    auto s = stream_of("0 1\nT1.DAT\nS.SHM\nZ.ASG\nP.CMT\n12\n");
    ASSERT_TRUE(fhtavtr(s.get()));
    EXPECT_EQ(vraz, 12);
}

}  // namespace
}  // namespace chartbook
