// chartbook end to end: the shows of series and films (work modes 4 and 5)
// with their automatic change, the forming screens of work mode 6, the
// graphic cursor and the printer dumps of the viewer.
//
// The shows run on virtual time: with a pause of one second a frame takes
// 1177 ms from one viewer entry to the next (the pause, the loading signal
// of 175 ms and two polls of 1 ms), and the viewer's entry is the only
// moment the program looks at the keyboard after a page is drawn. A word
// of the key script held by wait:1100 is therefore delivered at the next
// viewer entry, one frame later.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness/harness.h"

namespace {

constexpr const char* kTable = "4 2\r\nX Y\r\n1 1\r\n2 4\r\n3 9\r\n4 16\r\n";

// A frame of the table T.DAT on background colfon: one polyline in
// yellow, grey axes, no title, no stamp.
std::string frame(int colfon, int method = 1) {
    return "1 1\r\nT.DAT\r\n1\r\n1\r\n0 0 1 " + std::to_string(method) +
           "\r\n"
           "0 0 0 0 2 0\r\n0 0 1 0 50 50\r\n0 4 0 1 1 0\r\n" +
           std::to_string(colfon) +
           " 7 14 15 0 0\r\n2 0 96 2 4 0\r\n"
           ".\r\n\r\n\r\n\r\n\r\n\r\n0\r\n";
}

harness::Options base(const std::string& keys) {
    harness::Options o;
    o.keys = keys;
    o.env["DOSPC_MOUSE"] = "none";
    o.files["T.DAT"] = kTable;
    return o;
}

// Two series of two frames each, frames told apart by their backgrounds
// 1, 2, 3 and 4, strung together by the film F.FLM.
harness::Options film(const std::string& keys) {
    harness::Options o = base(keys);
    for (int n = 1; n <= 4; ++n) o.files[std::string(1, char('A' + n - 1)) + ".CDR"] = frame(n);
    o.files["S1.SRS"] = "2\r\nA.CDR\r\nB.CDR\r\n";
    o.files["S2.SRS"] = "2\r\nc.cdr\r\nd.cdr\r\n";  // member names are taken in any case
    o.files["F.FLM"] = "2\r\nS1.SRS\r\nS2.SRS\r\n";
    return o;
}

// The work mode, a pause of one second, the film F, then snapshots at the
// viewer entries of the following frames.
std::string show(int mode, int frames) {
    std::string keys = "Space \"" + std::to_string(mode) + "\" Enter Right Enter \"f\" Enter snap:s1";
    for (int n = 2; n <= frames; ++n) keys += " wait:1100 snap:s" + std::to_string(n);
    return keys;
}

int background(const harness::Snapshot& s) { return s.colour(2, 2); }

size_t loading_signals(const harness::Result& r) { return r.tones().size() / 7; }

TEST(ChartbookShows, FilmShowsEveryFrameOfBothSeriesAndEnds) {
    harness::Result r = harness::run(CHARTBOOK_BIN, film(show(4, 4) + " wait:1100 snap:menu \"8\" Enter"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (int n = 1; n <= 4; ++n) {
        harness::Snapshot s = r.snapshot("s" + std::to_string(n));
        ASSERT_EQ(s.width, 640) << n;
        EXPECT_EQ(background(s), n) << "frame " << n;
    }
    // The film ran out by itself: the work-mode menu is back.
    harness::Snapshot m = r.snapshot("menu");
    ASSERT_TRUE(m.text_present);
    EXPECT_EQ(m.text(24, 9, 30), " Меню режимов работы программы");
    EXPECT_EQ(loading_signals(r), 4u);  // the signal of the automatic change, once a frame
}

TEST(ChartbookShows, KeyStopsTheAutomaticChange) {
    harness::Result r = harness::run(
        CHARTBOOK_BIN, film(show(4, 2) + " Space wait:5000 snap:stopped PgDn snap:next F10 \"8\" Enter"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(background(r.snapshot("s2")), 2);
    // Five seconds later the show still stands on the second frame.
    EXPECT_EQ(background(r.snapshot("stopped")), 2);
    // One frame on by hand, without the signal of the automatic change.
    EXPECT_EQ(background(r.snapshot("next")), 3);
    EXPECT_EQ(loading_signals(r), 2u);
}

TEST(ChartbookShows, RingComesRound) {
    harness::Result r = harness::run(CHARTBOOK_BIN, film(show(5, 6) + " Space F10 \"8\" Enter"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int expected[6] = {1, 2, 3, 4, 1, 2};
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(background(r.snapshot("s" + std::to_string(n))), expected[n - 1]) << n;
}

TEST(ChartbookShows, RingOfEmptySeriesGoesBackToTheMenu) {
    harness::Options o = base("Space \"5\" Enter Right Enter \"f\" Enter snap:menu \"8\" Enter");
    o.files["E1.SRS"] = "0\r\n";
    o.files["E2.SRS"] = "0\r\n";
    o.files["F.FLM"] = "2\r\nE1.SRS\r\nE2.SRS\r\n";
    harness::Result r = harness::run(CHARTBOOK_BIN, o);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.snapshot("menu").text(24, 9, 30), " Меню режимов работы программы");
}

TEST(ChartbookShows, MissingOrDamagedSeriesOfAFilmEndsTheProgram) {
    struct Case { const char* series; const char* shown; };
    const Case cases[] = {
        {"gone.srs", " РАБОТА ПРЕРВАНА ИЗ-ЗА ОТСУТСТВИЯ ФАЙЛА: GONE.SRS "},
        {"bad.srs", " РАБОТА ПРЕРВАНА ИЗ-ЗА ПОВРЕЖДЕНИЯ ФАЙЛА: BAD.SRS "},  // there, but not a series
        {"dirs.srs", " РАБОТА ПРЕРВАНА ИЗ-ЗА ОТСУТСТВИЯ ФАЙЛА: DIRS.SRS "},  // a folder: it cannot be opened
    };
    for (const Case& c : cases) {
        harness::Options o = base("Space \"4\" Enter Enter \"f\" Enter");
        o.files["F.FLM"] = std::string("1\r\n") + c.series + "\r\n";
        o.files["BAD.SRS"] = "31\r\nA.CDR\r\n";
        o.files["DIRS.SRS/A.CDR"] = "";
        harness::Result r = harness::run(CHARTBOOK_BIN, o);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(r.snapshot().text(12, 25, 50), c.shown);
    }
}

const std::filesystem::path kExamples = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "examples";

// A run over the documents bundled in examples/, with the fonts they name.
harness::Options examples(const std::string& keys) {
    harness::Options o;
    o.keys = keys;
    o.env["DOSPC_MOUSE"] = "none";
    for (const auto& e : std::filesystem::directory_iterator(kExamples)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".CDR" || ext == ".SRS" || ext == ".FLM" || ext == ".DAT"))
            o.copies.push_back(e.path());
    }
    for (const char* f : {"trip.chr", "litt.chr", "lcom.chr"})
        o.copies.push_back(std::filesystem::path(DOSPC_FONT_DIR) / f);
    return o;
}

// The documents bundled in examples/ play as the README shows them: the
// film of two series, five frames, in mode 4 with a pause of one second.
TEST(ChartbookShows, BundledFilmPlays) {
    harness::Result r = harness::run(
        CHARTBOOK_BIN, examples("Space \"4\" Enter Right Enter \"demo\" Enter wait:12000 snap:menu \"8\" Enter"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(loading_signals(r), 5u);
    EXPECT_EQ(r.snapshot("menu").text(24, 9, 30), " Меню режимов работы программы");
}

// The README's headless way to see the film: examples/demo.keys pictures the
// five pages one after the other and ends at the work-mode menu's exit.
TEST(ChartbookShows, BundledKeyScriptShowsTheFilmAndExits) {
    harness::Result r = harness::run(CHARTBOOK_BIN, examples(harness::read_file(kExamples / "demo.keys")));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<harness::Snapshot> pages;
    for (int n = 1; n <= 5; ++n) {
        pages.push_back(r.snapshot("demo-" + std::to_string(n)));
        ASSERT_EQ(pages.back().width, 640) << n;  // a page in graphics mode
        EXPECT_FALSE(pages.back().text_present) << n;
    }
    for (int n = 1; n < 5; ++n) EXPECT_NE(pages[size_t(n)].rgb, pages[size_t(n) - 1].rgb) << n;
}

// Work mode 6 forms a series of two frames picked in the directory, then a
// film of that series; work mode 4 shows the film.
TEST(ChartbookForming, SeriesAndFilmFormedThenShown) {
    std::string keys = "Space \"6\" Enter ";
    // A new series: the count 2, then each member picked (A.CDR, then B.CDR).
    keys += "\"1\" Enter \"2\" Enter snap:list Enter Enter Down Enter Right Enter snap:picked F2 ";
    keys += "\"new\" Enter snap:named Enter ";
    // A new film of that one series.
    keys += "\"3\" Enter \"1\" Enter Enter Enter F2 \"show\" Enter Enter ";
    // Back to the work-mode menu and the film in mode 4, frame by frame; its
    // dialog offers the film just written.
    keys += "\"0\" Enter \"4\" Enter Enter Enter snap:f1 PgDn snap:f2 F10 \"8\" Enter";
    harness::Options o = base(keys);
    o.files["A.CDR"] = frame(1);
    o.files["B.CDR"] = frame(2);
    o.files["OTHER.SRS"] = "1\r\nA.CDR\r\n";
    harness::Result r = harness::run(CHARTBOOK_BIN, o);
    ASSERT_EQ(r.exit_code, 0) << r.err;

    harness::Snapshot list = r.snapshot("list");
    EXPECT_EQ(list.text(25, 19, 30), " Формирование серии из кадров ");
    EXPECT_EQ(list.text(3, 22, 26), "КОЛИЧЕСТВО КАДРОВ В СЕРИИ:");
    EXPECT_EQ(list.text(33, 22, 4), "  2 ");
    EXPECT_EQ(list.attr(33, 22), 112);
    EXPECT_EQ(list.text(42, 20, 2), "1 ");
    EXPECT_EQ(list.text(42, 21, 2), "2 ");
    EXPECT_EQ(list.attr(45, 20), 31);  // the cursor on the first member
    harness::Snapshot picked = r.snapshot("picked");
    EXPECT_EQ(picked.text(45, 20, 11), "      A.CDR");
    EXPECT_EQ(picked.text(45, 21, 11), "      B.CDR");
    EXPECT_EQ(picked.attr(45, 21), 31);
    // The new series' name is asked in an empty field and shown corrected.
    harness::Snapshot named = r.snapshot("named");
    EXPECT_EQ(named.text(12, 23, 43), " ВВЕДИТЕ ИМЯ ДЛЯ СОЗДАВАЕМОЙ СЕРИИ КАДРОВ :");
    EXPECT_EQ(named.text(56, 23, 7), "NEW.SRS");

    EXPECT_EQ(r.file("NEW.SRS"), "2\r\nA.CDR\r\nB.CDR\r\n");
    EXPECT_EQ(r.file("SHOW.FLM"), "1\r\nNEW.SRS\r\n");
    EXPECT_EQ(background(r.snapshot("f1")), 1);
    EXPECT_EQ(background(r.snapshot("f2")), 2);
}

TEST(ChartbookForming, CountIsClampedAndAnIncompleteListIsNotWritten) {
    const std::string keys =
        "Space \"6\" Enter \"1\" Enter \"45\" Enter snap:many Left Backspace \"0\" Enter snap:one "
        "F2 snap:again Esc \"0\" Enter \"8\" Enter";
    harness::Result r = harness::run(CHARTBOOK_BIN, base(keys));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.snapshot("many").text(33, 22, 3), " 30");
    EXPECT_EQ(r.snapshot("one").text(33, 22, 3), "  1");
    // The form is drawn again around the count field, and nothing was written.
    harness::Snapshot again = r.snapshot("again");
    EXPECT_EQ(again.text(25, 19, 30), " Формирование серии из кадров ");
    EXPECT_EQ(again.attr(33, 22), 31);
    for (const auto& e : std::filesystem::directory_iterator(r.dir))
        EXPECT_NE(e.path().extension(), ".SRS") << e.path();
}

TEST(ChartbookForming, EditedSeriesIsRewrittenUnderItsName) {
    const std::string keys =
        "Space \"6\" Enter \"2\" Enter \"old\" Enter snap:edit Down Enter Left Enter F10 "
        "\"0\" Enter \"8\" Enter";
    harness::Options o = base(keys);
    o.files["OLD.SRS"] = "2\r\nb.cdr\r\nb.cdr\r\n";
    o.files["A.CDR"] = frame(1);
    o.files["B.CDR"] = frame(2);
    harness::Result r = harness::run(CHARTBOOK_BIN, o);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    harness::Snapshot e = r.snapshot("edit");
    EXPECT_EQ(e.text(3, 20, 4), "ИМЯ:");
    EXPECT_EQ(e.text(8, 20, 7), "OLD.SRS");
    EXPECT_EQ(e.attr(8, 20), 48);
    EXPECT_EQ(e.text(45, 20, 11), "      B.CDR");  // read upper-cased
    // Down leaves the count for the list; the first member becomes A.CDR.
    EXPECT_EQ(r.file("OLD.SRS"), "2\r\nA.CDR\r\nB.CDR\r\n");
}

TEST(ChartbookForming, ListWindowOfSevenMembers) {
    const std::string keys =
        "Space \"6\" Enter snap:menu \"2\" Enter \"seven\" Enter Down End snap:end PgUp snap:pgup Esc \"0\" Enter "
        "\"8\" Enter";
    harness::Options o = base(keys);
    o.files["SEVEN.SRS"] = "7\r\nM1.CDR\r\nM2.CDR\r\nM3.CDR\r\nM4.CDR\r\nM5.CDR\r\nM6.CDR\r\nM7.CDR\r\n";
    harness::Result r = harness::run(CHARTBOOK_BIN, o);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The forming menu of work mode 6.
    harness::Snapshot menu = r.snapshot("menu");
    EXPECT_EQ(menu.text(14, 1, 1), "╔");
    EXPECT_EQ(menu.text(23, 1, 35), " Меню формирования серий и фильмов ");
    EXPECT_EQ(menu.text(16, 2, 50), " 0 - МЕНЮ РЕЖИМОВ РАБОТЫ                          ");
    EXPECT_EQ(menu.attr(16, 2), 63);
    EXPECT_EQ(menu.text(16, 6, 49), " 4 - РЕДАКТИРОВАНИЕ СУЩЕСТВУЮЩЕГО ФИЛЬМА         ");
    EXPECT_EQ(menu.attr(16, 6), 112);
    EXPECT_EQ(menu.text(10, 9, 62), " Выбор: стрелками <↑><↓> или цифрами <0>...<4>; Ввод: <Enter> ");
    // End: members 3 to 7 with the cursor on the last one.
    harness::Snapshot end = r.snapshot("end");
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(end.text(42, 20 + k, 1), std::to_string(3 + k)) << k;
        EXPECT_EQ(end.text(45, 20 + k, 11), "     M" + std::to_string(3 + k) + ".CDR") << k;
        EXPECT_EQ(end.attr(45, 20 + k), k == 4 ? 31 : 112) << k;
    }
    // PgUp: cursor and window five back each, the window held at the first member.
    harness::Snapshot up = r.snapshot("pgup");
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(up.text(42, 20 + k, 1), std::to_string(1 + k)) << k;
        EXPECT_EQ(up.attr(45, 20 + k), k == 1 ? 31 : 112) << k;
    }
    EXPECT_EQ(r.file("SEVEN.SRS").size(), 59u);  // Esc left the file as it was
}

// --- the graphic cursor ---------------------------------------------------------------

struct Point {
    int x = -1, y = -1;
};

// The centre of the white cross (9 + 9 pixels) in a snapshot.
Point cross(const harness::Snapshot& s) {
    for (int y = 4; y + 4 < s.height; ++y)
        for (int x = 4; x + 4 < s.width; ++x) {
            bool all = true;
            for (int k = -4; k <= 4 && all; ++k) all = s.colour(x + k, y) == 15 && s.colour(x, y + k) == 15;
            if (all) return {x, y};
        }
    return {};
}

bool same_picture(const harness::Snapshot& a, const harness::Snapshot& b) {
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// A yellow pixel of the curve within one pixel of p in the page as drawn.
bool on_curve(const harness::Snapshot& page, Point p) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (page.colour(p.x + dx, p.y + dy) == 14) return true;
    return false;
}

harness::Result cursor_run(int method, const std::string& moves) {
    harness::Options o = base("Space \"2\" Enter \"c\" Enter snap:page F3 snap:c0 " + moves +
                              " snap:c1 Enter snap:after F10 \"8\" Enter");
    o.files["C.CDR"] = frame(0, method);
    return harness::run(CHARTBOOK_BIN, o);
}

TEST(ChartbookCursor, CrossFollowsThePolylineAndLeavesThePageAsItWas) {
    harness::Result r = cursor_run(1, "Right");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const harness::Snapshot page = r.snapshot("page");
    const Point p0 = cross(r.snapshot("c0")), p1 = cross(r.snapshot("c1"));
    ASSERT_GE(p0.x, 0);
    ASSERT_GE(p1.x, 0);
    // On the first point, then on the second, each a vertex of the line.
    EXPECT_EQ(page.colour(p0.x, p0.y), 14);
    EXPECT_EQ(page.colour(p1.x, p1.y), 14);
    EXPECT_GT(p1.x, p0.x);
    EXPECT_LT(p1.y, p0.y);
    // The cross's old place is put back when it moves, the page when the cursor ends.
    const harness::Snapshot c1 = r.snapshot("c1");
    for (int k = -4; k <= 4; ++k) EXPECT_EQ(c1.colour(p0.x + k, p0.y), page.colour(p0.x + k, p0.y)) << k;
    EXPECT_TRUE(same_picture(page, r.snapshot("after")));
}

TEST(ChartbookCursor, CrossFollowsTheSplineBetweenPoints) {
    // Five tenths from the first point toward the second.
    harness::Result r = cursor_run(2, "Ctrl-Right Ctrl-Right Ctrl-Right Ctrl-Right Ctrl-Right");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const harness::Snapshot page = r.snapshot("page");
    const Point p0 = cross(r.snapshot("c0")), p1 = cross(r.snapshot("c1"));
    ASSERT_GE(p1.x, 0);
    EXPECT_TRUE(on_curve(page, p1));
    EXPECT_GT(p1.x, p0.x);
    EXPECT_TRUE(same_picture(page, r.snapshot("after")));
}

// --- the printer dumps ----------------------------------------------------------------

struct Dump {
    const char* adapter;
    const char* key;
    size_t bytes;
};

TEST(ChartbookPrinter, DumpsOfTheShownPage) {
    const Dump cases[] = {
        {"vga", "F5", 39782}, {"vga", "F6", 309922}, {"ega", "F5", 29174}, {"ega", "F6", 226722},
    };
    for (const Dump& c : cases) {
        harness::Options o =
            base(std::string("Space \"2\" Enter \"c\" Enter ") + c.key + " wait:5000 F10 \"8\" Enter");
        o.files["C.CDR"] = frame(0);
        o.env["DOSPC_ADAPTER"] = c.adapter;
        o.env["DOSPC_PRINTER"] = "lpt.bin";
            harness::Result r = harness::run(CHARTBOOK_BIN, o);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string out = r.file("lpt.bin");
        EXPECT_EQ(out.size(), c.bytes) << c.adapter << " " << c.key;
        EXPECT_EQ(out.substr(out.size() - 2), "\n\r");
        EXPECT_EQ(loading_signals(r), 2u);  // before and after the dump
    }
}

// A key pressed while printing stops the dump after its band and is not
// acted on by the viewer (Space would end the viewer in work mode 2).
TEST(ChartbookPrinter, KeyStopsTheDump) {
    harness::Options o = base("Space \"2\" Enter \"c\" Enter F5 wait:10 Space wait:5000 snap:still F10 \"8\" Enter");
    o.files["C.CDR"] = frame(0);
    o.env["DOSPC_PRINTER"] = "lpt.bin";
    harness::Result r = harness::run(CHARTBOOK_BIN, o);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const size_t size = r.file("lpt.bin").size();
    EXPECT_LT(size, 39782u);
    EXPECT_EQ(size % 663, 2u);  // whole bands of 663 bytes, then LF CR
    EXPECT_EQ(r.snapshot("still").width, 640);
}

TEST(ChartbookPrinter, PrinterFailingAfterTheFirstByteIsNotReportedAsDone) {
    harness::Options o = base("Space \"2\" Enter \"c\" Enter F5 wait:5000 F10 \"8\" Enter");
    o.files["C.CDR"] = frame(0);
    o.env["DOSPC_PRINTER"] = "lpt.bin";
    o.env["DOSPC_PRINTER_FAIL_AFTER"] = "1";
    harness::Result r = harness::run(CHARTBOOK_BIN, o);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.file("lpt.bin"), " ");
    // One signal before the dump, none after it; the bell of the not-ready box.
    EXPECT_EQ(loading_signals(r), 1u);
    EXPECT_NE(r.out.find('\a'), std::string::npos);
}

}  // namespace
