// chartbook end to end: stored frames drawn and shown by the single-frame
// views (work modes 1 and 2) at 640 x 480 and 640 x 350, and the keys of
// the viewer: next, previous, menu, edit, save, help, emergency exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/harness/harness.h"

namespace {

// A frame with its scheme, task and captions inline: one dependency of
// table 0, X column 0, Y column 1, drawn by `method`; no markers, names,
// legend or stamp, axes with ticks, format 2; task line 5 as given.
std::string frame(const char* table, int method, const char* line5 = "1 0 96 0 4 0") {
    return std::string("1 1\r\n") + table + "\r\n1\r\n1\r\n0 0 1 " + std::to_string(method) +
           "\r\n0 0 0 0 2 0\r\n0 0 0 0 50 50\r\n0 4 0 1 1 0\r\n0 15 15 15 0 0\r\n" + line5 +
           "\r\n.\r\n\r\n\r\n\r\n\r\n\r\n0\r\n";
}

std::string cubic_table() {  // y = 1 + 2x + 3x^2 + 4x^3 for x = 0..9
    std::string t = "10 2\r\nX Y\r\n";
    for (int i = 0; i < 10; ++i)
        t += std::to_string(i) + " " + std::to_string(1 + 2 * i + 3 * i * i + 4 * i * i * i) + "\r\n";
    return t;
}

const std::map<std::string, std::string> kFixtures = {
    {"TAB.DAT", "4 2\r\nX Y\r\n1 2\r\n2 4\r\n3 6\r\n4 8\r\n"},
    {"BAR.DAT", "3 2\r\nX Y\r\n1 2\r\n2 4\r\n3 3\r\n"},
    {"SQ.DAT", "3 2\r\nX Y\r\n0 0\r\n1 1\r\n2 4\r\n"},
    {"CUB.DAT", cubic_table()},
    {"T1.CDR", frame("TAB.DAT", 1)},
    {"B1.CDR", frame("BAR.DAT", 9, "1 0 50 0 4 0")},
    {"S1.CDR", frame("SQ.DAT", 2)},
    {"P3.CDR", frame("CUB.DAT", 3)},
};

// Work mode `mode`, the frame `name` typed into its dialog, then `keys`.
harness::Result view(int mode, const std::string& name, const std::string& keys, bool ega = false,
                     const std::map<std::string, std::string>& changed = {}) {
    harness::Options o;
    o.keys = "Space \"" + std::to_string(mode) + "\" Enter \"" + name + "\" Enter " + keys;
    o.files = kFixtures;
    for (const auto& [file, text] : changed) o.files[file] = text;
    o.env["DOSPC_MOUSE"] = "none";
    if (ega) o.env["DOSPC_ADAPTER"] = "ega";
    for (const char* f : {"trip.chr", "litt.chr", "lcom.chr"})
        o.copies.push_back(std::filesystem::path(DOSPC_FONT_DIR) / f);
    return harness::run(CHARTBOOK_BIN, o);
}

using Pixels = std::vector<std::pair<int, int>>;

void expect_colour(const harness::Snapshot& s, const Pixels& pixels, int colour) {
    for (auto [x, y] : pixels) EXPECT_EQ(s.colour(x, y), colour) << x << "," << y;
}

int lit(const harness::Snapshot& s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += s.colour(x, y) != 0;
    return n;
}

struct PageCase {
    const char* frame;
    bool ega;
    Pixels white, black;
};

// The pixels of the four drawing methods. At 640 x 480 the zone is 500 x
// 240 at (69, 360); at 640 x 350 it is 500 x 175 at (69, 262).
TEST(ChartbookPage, DrawingMethodsAtBothScreenSizes) {
    const PageCase cases[] = {
        // Polyline: axes 0..4 step 0.5 (62 pixels) and 0..8 step 1 (30 or 21).
        {"T1", false,
         {{348, 225}, {193, 300}, {565, 120}, {300, 360}, {69, 200}, {131, 364}, {131, 355}, {64, 330}, {73, 330}},
         {{348, 230}, {570, 360}, {69, 119}, {131, 365}, {63, 330}, {600, 50}}},
        {"T1", true,
         {{193, 220}, {255, 199}, {565, 94}, {300, 262}, {69, 150}, {131, 265}, {131, 259}, {64, 241}, {73, 241}},
         {{255, 204}, {570, 262}, {69, 93}, {131, 266}, {63, 241}}},
        // Bars of half the distance: 0..3.5 step 0.5 (71), 1..4 step 0.5 (40 or 29).
        {"B1", false,
         {{210, 330}, {350, 200}, {500, 250}, {179, 300}, {242, 300}, {200, 280}},
         {{178, 300}, {243, 300}, {260, 330}, {420, 330}, {500, 195}, {200, 279}}},
        {"B1", true,
         {{210, 230}, {200, 204}, {350, 100}, {500, 150}, {242, 230}},
         {{210, 203}, {178, 230}, {243, 230}, {500, 145}, {420, 230}}},
        // Spline through (0,0), (1,1), (2,4): 0..2 step 0.25 (62), 0..4 step 0.5 (30 or 21).
        {"S1", false, {{193, 345}, {317, 300}, {69, 360}}, {{193, 340}}},
        {"S1", true, {{193, 251}, {317, 220}, {69, 262}}, {{193, 246}}},
        // The cubic's curve meets the points: 0..10 step 2 (100), 0..3500 step 500 (34 or 25).
        {"P3", false, {{219, 350}, {369, 293}, {519, 143}}, {{219, 345}, {369, 288}}},
        {"P3", true, {{219, 254}, {369, 212}, {519, 103}}, {{219, 249}, {369, 207}}},
    };
    for (const PageCase& c : cases) {
        harness::Result r = view(2, c.frame, "snap:page Esc \"8\" Enter", c.ega);
        SCOPED_TRACE(std::string(c.frame) + (c.ega ? " at 640 x 350" : " at 640 x 480"));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        harness::Snapshot s = r.snapshot("page");
        ASSERT_EQ(s.height, c.ega ? 350 : 480);
        expect_colour(s, c.white, 15);
        expect_colour(s, c.black, 0);
    }
}

TEST(ChartbookPage, TickLabels) {
    harness::Result r = view(2, "T1", "snap:page Esc \"8\" Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    harness::Snapshot s = r.snapshot("page");
    // "0.5" centred under its tick on the base line 375; "1" under x 193.
    EXPECT_GT(lit(s, 119, 368, 142, 375), 0);
    EXPECT_EQ(lit(s, 119, 377, 142, 385), 0);
    EXPECT_GT(lit(s, 189, 368, 196, 375), 0);
    // The Y labels start at x 49: "8" beside the top tick.
    EXPECT_GT(lit(s, 49, 117, 56, 124), 0);
    EXPECT_EQ(lit(s, 40, 100, 48, 380), 0);
}

TEST(ChartbookViewer, SingleFramesOneAfterTheOther) {
    // PgDn asks for the next frame's name; Space leaves the viewer the same
    // way in this mode; the menu key ends the show.
    const std::string clear = "Backspace Backspace Backspace Backspace Backspace Backspace ";
    harness::Result r = view(2, "T1", "PgDn snap:ask " + clear + "\"B1\" Enter snap:bars Space " + clear +
                                          "\"S1\" Enter F10 \"8\" Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    harness::Snapshot ask = r.snapshot("ask");
    ASSERT_TRUE(ask.text_present);
    EXPECT_EQ(ask.text(4, 23, 20), " НАЗОВИТЕ ИМЯ КАДРА ");
    EXPECT_EQ(r.snapshot("bars").colour(350, 200), 15);
}

TEST(ChartbookViewer, ViewAndChangeOpensThePlottingMenu) {
    harness::Result r = view(1, "T1", "Enter snap:plotting \"9\" Enter snap:menu \"8\" Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.snapshot("plotting").text(23, 1, 34), " Главное меню построения графиков ");
    EXPECT_EQ(r.snapshot("menu").text(24, 9, 32), " Меню режимов работы программы  ");

    // The menu key goes straight back to the work modes; the edit key to
    // the plotting menu.
    harness::Result m = view(1, "T1", "Esc snap:menu \"8\" Enter");
    ASSERT_EQ(m.exit_code, 0) << m.err;
    EXPECT_EQ(m.snapshot("menu").text(24, 9, 32), " Меню режимов работы программы  ");
    harness::Result e = view(2, "T1", "F4 snap:plotting \"9\" Enter \"8\" Enter");
    ASSERT_EQ(e.exit_code, 0) << e.err;
    EXPECT_EQ(e.snapshot("plotting").text(23, 1, 34), " Главное меню построения графиков ");
}

TEST(ChartbookViewer, HelpBarIsDrawnOverThePageAndTakenAway) {
    harness::Result r = view(2, "T1", "snap:page F1 snap:help \"x\" snap:after Esc \"8\" Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    harness::Snapshot help = r.snapshot("help"), after = r.snapshot("after"), page = r.snapshot("page");
    EXPECT_EQ(help.colour(5, 468), 2);
    EXPECT_EQ(help.colour(300, 479), 2);
    EXPECT_EQ(help.colour(5, 466), 0);
    EXPECT_GT(lit(help, 0, 470, 639, 477) - lit(help, 0, 478, 639, 479), 0);  // the white text
    for (int y = 460; y < 480; ++y)
        for (int x = 0; x < 640; x += 3) ASSERT_EQ(after.colour(x, y), page.colour(x, y)) << x << "," << y;
}

TEST(ChartbookViewer, SaveRewritesTheFrameWithItsBodiesInline) {
    // A frame file written by hand comes back in the program's own form.
    std::string spaced = frame("TAB.DAT", 1);
    spaced.replace(0, 3, "1  1");
    harness::Result r = view(2, "T1", "F2 Esc \"8\" Enter", false, {{"T1.CDR", spaced}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.file("T1.CDR"), frame("TAB.DAT", 1));

    // The frame's values are written back as drawn: the margin widened for
    // the Y labels, a font size out of range as 4.
    std::string f = frame("TAB.DAT", 1, "1 0 96 0 0 0");
    f.replace(f.find("0 0 0 0 50 50"), 13, "0 0 0 0 20 50");
    harness::Result w = view(2, "T1", "\"s\" Esc \"8\" Enter", false, {{"T1.CDR", f}});
    ASSERT_EQ(w.exit_code, 0) << w.err;
    const std::string saved = w.file("T1.CDR");
    EXPECT_NE(saved.find("\r\n0 0 0 0 28 50\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\n1 0 96 0 4 0\r\n"), std::string::npos) << saved;
}

TEST(ChartbookViewer, ArrangementTwelveIsDrawnAsThree) {
    std::string f = frame("TAB.DAT", 1);
    f.replace(f.size() - 3, 3, "12\r\n");
    harness::Result r = view(2, "T1", "\"s\" Esc \"8\" Enter", false, {{"T1.CDR", f}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The page was drawn and saved with the variant it was drawn in.
    const std::string saved = r.file("T1.CDR");
    EXPECT_EQ(saved.substr(saved.size() - 5), "\r\n3\r\n") << saved;
}

// A page made in work mode 0 has no frame name yet: F2 asks for one.
harness::Result draw_in_mode0(const std::string& viewer_keys,
                              const std::map<std::string, std::string>& more = {}) {
    harness::Options o;
    // Table TAB.DAT read without showing it, one frame with one polyline
    // (X column 1, Y column 2), the plotting menu's item 0 draws.
    o.keys = "Space \"0\" Enter Enter \"2\" Enter \"tab\" Enter "
             "\"1\" Enter Enter Enter Enter Enter \"1\" Enter \"3\" Enter \"0\" Enter " + viewer_keys;
    o.files = kFixtures;
    for (const auto& [file, text] : more) o.files[file] = text;
    o.env["DOSPC_MOUSE"] = "none";
    for (const char* f : {"trip.chr", "litt.chr", "lcom.chr"})
        o.copies.push_back(std::filesystem::path(DOSPC_FONT_DIR) / f);
    return harness::run(CHARTBOOK_BIN, o);
}

TEST(ChartbookViewer, SaveAsksForANameOnANewPage) {
    harness::Result r = draw_in_mode0(
        "snap:page F2 snap:dialog \"abc\" Enter snap:shown Enter snap:saved F10 \"8\" Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    harness::Snapshot dialog = r.snapshot("dialog"), saved = r.snapshot("saved"), page = r.snapshot("page");
    // The box of 131 x 29 pixels at (253, 224): blue inside a white outline.
    EXPECT_EQ(dialog.colour(256, 250), 1);
    EXPECT_EQ(dialog.colour(254, 230), 15);
    EXPECT_EQ(dialog.colour(383, 240), 15);
    EXPECT_EQ(dialog.colour(385, 240), page.colour(385, 240));
    EXPECT_EQ(r.snapshot("shown").colour(256, 250), 1);  // ABC.CDR shown for a second Enter
    EXPECT_TRUE(r.has_file("ABC.CDR"));
    EXPECT_EQ(r.file("ABC.CDR").substr(0, 14), "1 1\r\nTAB.DAT\r\n");
    for (int y = 220; y < 280; y += 2)
        for (int x = 250; x < 390; x += 3) ASSERT_EQ(saved.colour(x, y), page.colour(x, y)) << x << "," << y;

    // Esc gives up: nothing written, the page back as it was.
    harness::Result e = draw_in_mode0("snap:page F2 \"abc\" Esc snap:after F10 \"8\" Enter");
    ASSERT_EQ(e.exit_code, 0) << e.err;
    EXPECT_FALSE(e.has_file("ABC.CDR"));
    EXPECT_EQ(e.snapshot("after").colour(256, 250), e.snapshot("page").colour(256, 250));
}

TEST(ChartbookViewer, SaveUnderAnExistingNameAsksBeforeReplacingIt) {
    const std::map<std::string, std::string> old = {{"ABC.CDR", "another frame\r\n"}};
    harness::Result r =
        draw_in_mode0("F2 \"abc\" Enter Enter snap:question Right Enter Esc F10 \"8\" Enter", old);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.file("ABC.CDR"), "another frame\r\n");
    EXPECT_EQ(r.snapshot("question").colour(300, 256), 1);  // the question's box under the name box
    harness::Result y = draw_in_mode0("F2 \"abc\" Enter Enter Enter F10 \"8\" Enter", old);
    ASSERT_EQ(y.exit_code, 0) << y.err;
    EXPECT_EQ(y.file("ABC.CDR").substr(0, 5), "1 1\r\n");
}

TEST(ChartbookViewer, EmergencyExitSavesNothing) {
    harness::Result r = view(2, "T1", "\"q\"");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.file("T1.CDR"), frame("TAB.DAT", 1));
    EXPECT_FALSE(r.has_file("TAB.CDR"));
}

TEST(ChartbookPage, StrokedFontPage) {
    // Font 1 ("litt.chr") at size 4: the page is drawn, its texts narrowed
    // to their room, and the frame is still where the pixel font puts it.
    std::string f = frame("TAB.DAT", 1);
    f.replace(f.find("0 15 15 15 0 0"), 14, "0 15 15 15 0 1");
    harness::Result r = view(2, "T1", "snap:page Esc \"8\" Enter", false, {{"T1.CDR", f}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    harness::Snapshot s = r.snapshot("page");
    EXPECT_EQ(s.colour(193, 300), 15);
    EXPECT_EQ(s.colour(300, 360), 15);
    EXPECT_GT(lit(s, 110, 362, 150, 400), 0);  // the "0.5" label
}

}  // namespace
