// vrk end to end: key scripts in the program's own byte format, replayed by
// the real binary on the headless host.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/disk/disk_test_fixture.h"
#include "platform/text.h"
#include "tests/harness/harness.h"

namespace {

using namespace pc::literals;
namespace fs = std::filesystem;

// --- key scripts --------------------------------------------------------------

constexpr int ext(int scan) { return 256 + scan; }
constexpr int kAltW = ext(17), kAltR = ext(19), kAltI = ext(23), kAltS = ext(31), kAltD = ext(32), kAltP = ext(25), kAltC = ext(46),
              kAltB = ext(48), kF2 = ext(60), kF3 = ext(61), kF4 = ext(62), kF5 = ext(63), kF6 = ext(64),
              kF7 = ext(65), kF9 = ext(67), kHome = ext(71), kUp = ext(72), kPgUp = ext(73), kLeft = ext(75),
              kRight = ext(77), kEnd = ext(79), kDown = ext(80), kPgDn = ext(81), kIns = ext(82),
              kDel = ext(83), kAltF6 = ext(109), kCtrlRight = ext(116), kCtrlEnd = ext(117);
constexpr int kEnter = 13, kBackspace = 8, kEsc = 27;

// Builds the bytes of a key script: a character, or 0 and the scan code.
struct Script {
    std::string bytes;
    Script& key(int k, int times = 1) {
        for (int i = 0; i < times; ++i) {
            if (k >= 256) {
                bytes += '\0';
                bytes += char(k - 256);
            } else {
                bytes += char(k);
            }
        }
        return *this;
    }
    Script& text(const std::string& s) {
        bytes += s;
        return *this;
    }
    // Cursor of the whole-screen window from (1, 1) to (x, y).
    Script& to(int x, int y) { return key(kHome).key(kPgUp).key(kRight, x - 1).key(kDown, y - 1); }
    // Alt-W with corners (x1, y1) and (x2, y2).
    Script& window(int x1, int y1, int x2, int y2) {
        key(kAltW).to(x1, y1).key('+');
        return key(kRight, x2 - x1).key(kDown, y2 - y1).key('+');
    }
    // Whole 80-byte records, as the program's own scripts are stored.
    std::string records() const {
        std::string r = bytes;
        r.resize((r.size() + 79) / 80 * 80, '\0');
        return r;
    }
};

// The title, speed 1, the start page; then the keys of the run.
const std::string kStart = "Enter \"1\" Enter ";
// Keeps the keyboard quiet while a script is replayed to its end (keys typed
// then would be taken by the replay).
const std::string kQuiet = "wait:3600000 ";
// Waits for the question after a script (keys typed during the replay would
// be taken by it), takes a snapshot there and answers.
std::string after_script(const std::string& snap, const std::string& answer = "Enter") {
    return kQuiet + "snap:" + snap + " " + answer + " ";
}

harness::Result run_vrk(const std::vector<std::string>& scripts, const std::string& keys,
                        std::map<std::string, std::string> files = {}, bool with_resources = true) {
    harness::Options o;
    if (with_resources) o.copies.push_back(VRKS_FILE);
    for (size_t i = 0; i < scripts.size(); ++i) {
        const std::string name = "DEMO" + std::to_string(i + 1);
        o.files[name] = scripts[i];
        o.args.push_back(name);
    }
    for (auto& [name, data] : files) o.files[name] = data;
    o.keys = keys;
    return harness::run(VRK_BIN, o);
}

// Replays one script and returns the screen at the question after it.
harness::Snapshot replay(const Script& s) {
    auto r = run_vrk({s.records()}, kStart + after_script("done"));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return r.snapshot("done");
}

// The lines of a DOS text file; every line must end in CR LF.
std::vector<std::string> dos_lines(const std::string& file) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < file.size()) {
        size_t end = file.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF: " << file.substr(at);
            break;
        }
        lines.push_back(file.substr(at, end - at));
        EXPECT_EQ(lines.back().find('\n'), std::string::npos) << lines.back();
        at = end + 2;
    }
    return lines;
}

// --- the real peers: Free Pascal and a terminal --------------------------------

bool have_tool(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// Compiles a written program in Turbo Pascal mode; returns the binary ("" and
// a failure when it does not compile).
fs::path compile_pascal(const std::string& source, const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "table1.pas", std::ios::binary) << source;
    const std::string log = (dir / "fpc.log").string();
    const std::string cmd = "cd '" + dir.string() + "' && fpc -Mtp table1.pas >'" + log + "' 2>&1";
    if (std::system(cmd.c_str()) != 0) {
        ADD_FAILURE() << "fpc -Mtp failed:\n" << harness::read_file(log);
        return {};
    }
    return dir / "table1";
}

// Runs a program in an 80 x 25 tmux terminal until its screen shows `marker`,
// and returns the screen's rows.
std::vector<std::string> run_in_terminal(const fs::path& program, const std::string& marker) {
    const std::string socket = "vrk_e2e_" + std::to_string(getpid());
    auto tmux = [&](const std::string& args) { return "tmux -L " + socket + " " + args; };
    std::system(tmux("new-session -d -x 80 -y 25 '" + program.string() + "'").c_str());
    std::string screen;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string cmd = tmux("capture-pane -p -t 0");
        screen.clear();
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[256];
            while (size_t n = std::fread(buf, 1, sizeof buf, p)) screen.append(buf, n);
            pclose(p);
        }
        if (screen.find(marker) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::system(tmux("send-keys -t 0 Enter").c_str());
    std::system(tmux("kill-server 2>/dev/null").c_str());
    std::vector<std::string> rows;
    size_t at = 0;
    while (at <= screen.size() && rows.size() < 25) {
        size_t end = screen.find('\n', at);
        if (end == std::string::npos) end = screen.size();
        rows.push_back(screen.substr(at, end - at));
        at = end + 1;
    }
    rows.resize(25);
    for (std::string& row : rows) row.resize(std::max<size_t>(row.size(), 80), ' ');
    return rows;
}

// Compiles a written program and runs it in a terminal (run_in_terminal);
// no rows when it does not compile.
std::vector<std::string> terminal_screen(const harness::Result& r, const std::string& marker) {
    const fs::path binary = compile_pascal(r.file("TABLE1.PAS"), r.dir / "fpc");
    return binary.empty() ? std::vector<std::string>{} : run_in_terminal(binary, marker);
}

// --- tests ---------------------------------------------------------------------------

TEST(VrkEndToEnd, WindowFileAndPascalProgramOfAReplayedScript) {
    // A 5 x 3 window at (10, 10), cleared, "ABCDE" typed, saved and written.
    Script s;
    s.key(kAltW).key(kHome).key(kPgUp).key(kCtrlRight).key(kLeft).key(kDown, 9).key('+');
    s.key(kRight, 4).key(kDown, 2).key('+');
    s.key(kF9).text("ABCDE").key(kF5).key(kAltP).key(kCtrlEnd);
    auto r = run_vrk({s.records()}, kStart + after_script("done"));
    ASSERT_EQ(r.exit_code, 0) << r.err;

    const uint8_t a = 0x30;  // the start page's colours are the first current colours
    std::string window1 = {5, 3, 'A', char(a), 'B', char(a), 'C', char(a), 'D', char(a), 'E', char(a)};
    for (int i = 0; i < 10; ++i) window1 += {' ', char(a)};
    EXPECT_EQ(r.file("WINDOW1"), window1);

    const std::vector<std::string> lines = dos_lines(r.file("TABLE1.PAS"));
    ASSERT_GE(lines.size(), 25u);
    EXPECT_EQ(lines.front(), "Program VRK_ARI;  { Программа, рисующая картинку из VRK }"_cp);
    const std::vector<std::string> expected = {
        "   Window(x1,y1,x2,y2);",
        "   TextBackGround(Cyan); TextColor(Black); ClrScr;",
        "   GotoXY( 1, 1); write('ABCDE');",
        "   Window(1,1,80,25);",
        " end; { Конец Picture.......................}"_cp,
        " begin ",
        "   TextMode(CO80); TextBackGround(Black); ClrScr;",
        "   x1:=1; y1:=1; x2:= 5; y2:= 3;",
        "   Picture(x1,y1,x2,y2); readln; ",
        " end."};
    EXPECT_EQ(std::vector<std::string>(lines.end() - long(expected.size()), lines.end()), expected);

    // The picture stayed where it was drawn; the end leaves a clear DOS screen.
    auto done = r.snapshot("done");
    EXPECT_EQ(done.text(10, 10, 5), "ABCDE");
    EXPECT_EQ(done.attr(10, 10), a);
    EXPECT_EQ(done.text(50, 2, 5), "Alt-P");
    auto final = r.snapshot();
    EXPECT_EQ(final.text(1, 12, 80), std::string(80, ' '));
    EXPECT_EQ(final.attr(40, 12), 0x07);

    if (!have_tool("fpc")) GTEST_SKIP() << "fpc is not installed: the written program was not compiled";
    EXPECT_FALSE(compile_pascal(r.file("TABLE1.PAS"), r.dir / "fpc").empty());
}

// F5 and Alt-P over the files of an earlier run on a disk that fills part
// way keep the old files byte for byte; with room they give the new ones.
class VrkSaves : public pc::disk::testing::DiskTest {};

TEST_F(VrkSaves, SavesThatDoNotFitKeepTheOldFiles) {
    // The whole screen is the working window: Window1 takes 4002 bytes.
    Script s;
    s.key(kF9).text("Hello, world").key(kF5).key(kAltP).key(kCtrlEnd);
    const std::string old_window = {2, 1, 'o', 7, 'k', 7};
    const std::string old_program = "Program Old;\r\n begin end.\r\n";
    const std::string keys = kStart + after_script("done");

    // C: on a hard disk of 512-byte clusters with one cluster free.
    const std::string hd = make_hard_disk("hd0.img", {{6, 5, "VRK"}}, {});
    const uint32_t c = offsets[0];
    write_host(path("DEMO1"), s.records());
    write_host(path("WINDOW1"), old_window);
    write_host(path("TABLE1.PAS"), old_program);
    for (const std::string& file : {path("DEMO1"), path("WINDOW1"), path("TABLE1.PAS"), std::string(VRKS_FILE)})
        ASSERT_EQ(sh("mcopy -i " + at(hd, c) + " " + file + " ::"), 0) << file;
    fill(hd, c, 512);
    harness::Options o;
    o.args = {"DEMO1"};
    o.keys = keys;
    o.env = {{"DOSPC_HDD0", hd}};
    harness::Result r = harness::run(VRK_BIN, o);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::string out;
    ASSERT_EQ(sh("mtype -i " + at(hd, c) + " ::WINDOW1", &out), 0);
    EXPECT_EQ(out, old_window);
    ASSERT_EQ(sh("mtype -i " + at(hd, c) + " ::TABLE1.PAS", &out), 0);
    EXPECT_EQ(out, old_program);
    ASSERT_EQ(sh("mdir -a -b -i " + at(hd, c) + " ::", &out), 0);
    EXPECT_EQ(out.find("$$$"), std::string::npos) << out;
    EXPECT_EQ(fsck(hd, c, &out), 0) << out;

    // With room: the same files as a run that found none before.
    harness::Result fresh = run_vrk({s.records()}, keys);
    ASSERT_EQ(fresh.file("WINDOW1").size(), 2u + 80 * 25 * 2);
    harness::Result again = run_vrk({s.records()}, keys, {{"WINDOW1", old_window}, {"TABLE1.PAS", old_program}});
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(again.file("WINDOW1"), fresh.file("WINDOW1"));
    EXPECT_EQ(again.file("TABLE1.PAS"), fresh.file("TABLE1.PAS"));
    EXPECT_NE(again.file("TABLE1.PAS").find("Hello, world"), std::string::npos);
}

TEST(VrkEndToEnd, WrittenProgramDrawsThePictureInATerminal) {
    // A 6 x 3 window: "Hello!" on row 1, "ab" in yellow on row 2, 'Z' in the
    // last cell (which the program has to put without scrolling).
    Script s;
    s.window(5, 5, 10, 7).key(kF9).text("Hello!");
    s.key(kAltC).key(kRight, 14).key('+').text("ab");
    s.key(kEnd).key(kPgDn).text("Z").key(kAltP).key(kCtrlEnd);
    auto r = run_vrk({s.records()}, kStart + after_script("done"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto done = r.snapshot("done");
    EXPECT_EQ(done.text(5, 5, 6), "Hello!");
    EXPECT_EQ(done.text(5, 6, 6), "ab    ");
    EXPECT_EQ(done.attr(5, 6), 0x3E);
    EXPECT_EQ(done.text(10, 7, 1), "Z");

    const std::string program = r.file("TABLE1.PAS");
    EXPECT_NE(program.find("   TextColor(Yellow);\r\n   GotoXY( 1, 2); write('ab    ');\r\n"), std::string::npos);
    EXPECT_NE(program.find("\r\n   PutSym(x1+ 5,y1+ 2,#90);\r\n"), std::string::npos);
    if (!have_tool("fpc") || !have_tool("tmux")) GTEST_SKIP() << "fpc or tmux is not installed";
    const std::vector<std::string> rows = terminal_screen(r, "Z");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0].substr(0, 7), "Hello! ") << rows[0];
    EXPECT_EQ(rows[1].substr(0, 7), "ab     ") << rows[1];
    EXPECT_EQ(rows[2].substr(0, 7), "     Z ") << rows[2];
    EXPECT_EQ(rows[3].find_first_not_of(' '), std::string::npos) << rows[3];
}

TEST(VrkEndToEnd, WrittenProgramPutsTheScreensLastCellWithoutScrolling) {
    // The whole screen as the window, cleared: "top" on row 1 with a heart
    // (code 3) after it, 'Z' in red on blue in cell (80, 25).
    Script s;
    s.key(kF2).key(kF9).key(kPgUp).key(kHome).text("top").key(kF7).text("3").key(kEnter);
    s.key(kAltB).text("1").key(kAltC).text("4").key(kEnd).key(kPgDn).text("Z").key(kAltP).key(kCtrlEnd);
    auto r = run_vrk({s.records()}, kStart + after_script("done"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto done = r.snapshot("done");
    EXPECT_EQ(done.text(1, 1, 4), "top♥");
    EXPECT_EQ(done.text(80, 25, 1), "Z");
    EXPECT_EQ(done.attr(80, 25), 0x14);

    const std::string program = r.file("TABLE1.PAS");
    EXPECT_NE(program.find("PutSym(x1+ 3,y1+ 0,#3);"), std::string::npos) << program;
    EXPECT_NE(program.find("PutSym(x1+79,y1+24,#90);"), std::string::npos) << program;
    if (!have_tool("fpc") || !have_tool("tmux")) GTEST_SKIP() << "fpc or tmux is not installed";
    const std::vector<std::string> rows = terminal_screen(r, "Z");
    ASSERT_EQ(rows.size(), 25u);
    // Nothing scrolled; a terminal has no glyph for code 3: a blank there.
    // Row 2 has the name of the key replayed last (the key panel was cleared).
    EXPECT_EQ(rows[0].substr(0, 5), "top  ") << rows[0];
    EXPECT_EQ(rows[1].substr(48, 7), " Alt-P ") << rows[1];
    EXPECT_EQ(rows[24].substr(78), " Z") << rows[24];
    for (int row = 2; row < 24; ++row) EXPECT_EQ(rows[size_t(row)].find_first_not_of(' '), std::string::npos) << row;
}

TEST(VrkEndToEnd, EveryKindOfStatementCompiles) {
    // A quote, a control character, a blinking colour, a coloured blank and
    // an unwritten last cell after a write.
    Script s;
    s.window(3, 15, 6, 16).key(kF9).text("'");
    s.key(kF7).text("7").key(kEnter).key(kRight);
    s.key(ext(68)).key(kAltC).key(kRight, 14).key('+').text("B").key(ext(68));
    s.key(kAltB).key(kRight, 2).key('+').text(" ");
    s.key(kAltB).key(kRight, 3).key('+').text("x").key(kAltP);
    auto r = run_vrk({s.records()}, kStart + after_script("done"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string program = r.file("TABLE1.PAS");
    for (const char* statement : {"GotoXY( 1, 1); write('''');", "PutSym(x1+ 1,y1+ 0,#7);", "TextColor(Yellow+Blink);",
                                  "TextBackGround(Green);", "write('x  ');", "PutSym(x2,y2,#32);"})
        EXPECT_NE(program.find(statement), std::string::npos) << statement << "\n" << program;
    if (!have_tool("fpc")) GTEST_SKIP() << "fpc is not installed: the written program was not compiled";
    EXPECT_FALSE(compile_pascal(program, r.dir / "fpc").empty());
}

TEST(VrkEndToEnd, TypingWrapsDeletesAndNeverScrolls) {
    Script s;
    s.key(kF2).window(3, 5, 6, 6).key(kF9).text("abcdefgh");  // 'h' lands in the last cell
    s.key(kHome).key(kBackspace);                             // column 1: nothing
    s.key(kEnd).key(kDel);                                    // last column: a blank
    s.key(kPgUp).key(kHome).key(kIns).text("X");              // insert: the row's last cell is lost
    s.key(kIns).key(kDown).key(kEnd).key(kBackspace);         // pulls the row's end left over 'g'
    auto done = replay(s);
    EXPECT_EQ(done.text(3, 5, 4), "Xabc");
    EXPECT_EQ(done.text(3, 6, 4), "ef  ");
    EXPECT_EQ(done.text(2, 5, 1), " ");
    EXPECT_EQ(done.text(7, 5, 1), " ");
    EXPECT_EQ(done.text(3, 7, 4), "    ");
}

TEST(VrkEndToEnd, CharacterTablePutsTheCodeAtTheCursor) {
    Script s;
    s.key(kF2).to(5, 6);
    s.key(kF7).text("65").key(kEnter);        // 'A', the cursor stays
    s.key(kRight).key(kF7).text("300");        // above 255: nothing
    s.text("x");
    s.key(kF7).key(kF7).text("201");           // from the second part
    auto done = replay(s);
    EXPECT_EQ(done.text(5, 6, 3), "Ax╔");
    EXPECT_EQ(done.attr(7, 6), 0x30);
    EXPECT_EQ(done.text(20, 8, 24), "Ф1/F1 - Вызов инструкции");  // the table's place came back
}

TEST(VrkEndToEnd, CharacterTableShowsItsParts) {
    Script s;
    s.key(kF7).key(kF7);  // the script ends inside the table: the program ends there
    auto r = run_vrk({s.records()}, kStart);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto final = r.snapshot();
    EXPECT_NE(final.text(12, 3, 59).find(" 2-ая часть таблицы ASCII "), std::string::npos);
    EXPECT_NE(final.text(12, 22, 59).find(" Введите номер символа или нажмите F7 "), std::string::npos);
    EXPECT_EQ(final.text(13, 5, 7), " 128. А");
    EXPECT_EQ(final.text(62, 20, 6), " 255. ");
}

TEST(VrkEndToEnd, WindowTooBigToMove) {
    Script s;
    s.window(41, 1, 80, 5).key(kF3).key(kRight).key('+');
    auto r = run_vrk({s.records()}, kStart);  // ends inside F3
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto final = r.snapshot();
    EXPECT_EQ(final.text(64, 23, 15), " Окно велико ! ");
    EXPECT_EQ(final.attr(64, 23), 0x0F);
}

TEST(VrkEndToEnd, MovingAWindowOntoItselfCopiesItWhole) {
    Script s;
    s.key(kF2).window(3, 5, 6, 6).key(kF9).text("abcdefg");
    s.key(kF3).to(4, 6).key('+').text("Z");  // one right and one down of the old place
    auto done = replay(s);
    EXPECT_EQ(done.text(3, 5, 5), "abcd ");  // the old place keeps what was not covered
    EXPECT_EQ(done.text(3, 6, 5), "eZbcd");  // the new window is the working one
    EXPECT_EQ(done.text(3, 7, 5), " efg ");
}

TEST(VrkEndToEnd, RecolouringSameColourWinsOverTheWholeWindow) {
    Script s;
    s.window(3, 5, 6, 5).key(kF9).text("ab");
    s.key(kAltC).key(kRight, 14).key('+').text("cd");     // yellow text
    s.key(kHome).key(kAltF6).key(kF6);                      // both modes on
    s.key(kAltC).key(kRight, 4).key('+');                    // red for the black cells only
    s.key(kAltF6).key(kAltB).key(kRight, 1).key(kLeft).key(kRight).key('+');  // F6: every background blue
    s.key(kF6).key(ext(68)).key(kAltC).key(kRight, 2).key('+');  // F10: a blinking green
    s.key(kF2).key(kAltB).text("6").key(kEnd).text("q");        // no bar: the colour is a digit
    auto done = replay(s);
    EXPECT_EQ(done.attr(3, 5), 0x14);
    EXPECT_EQ(done.attr(4, 5), 0x14);
    EXPECT_EQ(done.attr(5, 5), 0x1E);
    EXPECT_EQ(done.text(6, 5, 1), "q");
    EXPECT_EQ(done.attr(6, 5), 0xE2);
}


TEST(VrkEndToEnd, ANewTextColourBlinksOnlyInTheBlinkMode) {
    Script s;
    s.key(kF2).to(3, 5);
    s.key(ext(68)).key(kAltC).text("4").text("a");  // F10 on: a blinking red
    s.key(ext(68)).key(kAltC).text("2").text("b");  // F10 off: a steady green
    s.key(kAltC).text("5").text("c");               // and steady it stays
    s.key(ext(68)).key(kAltC).text("5").text("d");  // blinking again
    auto done = replay(s);
    EXPECT_EQ(done.text(3, 5, 4), "abcd");
    EXPECT_EQ(done.attr(3, 5), 0xB4);
    EXPECT_EQ(done.attr(4, 5), 0x32);
    EXPECT_EQ(done.attr(5, 5), 0x35);
    EXPECT_EQ(done.attr(6, 5), 0xB5);
}
TEST(VrkEndToEnd, ChoosingAWindowCanBeCancelledOrTakeTheWholeScreen) {
    Script s;
    s.key(kF2).window(3, 5, 6, 6);
    s.key(kAltW).key(kDown).key('+').key(kEsc).text("ab");  // the old window, the mark removed
    s.key(kAltW).key(kEnter).text("c").key(kEnd).text("e");  // the whole screen from the same place
    auto done = replay(s);
    EXPECT_EQ(done.text(3, 5, 3), "abc");
    EXPECT_EQ(done.text(3, 6, 1), " ");
    EXPECT_EQ(done.attr(3, 6), 0x30);
    EXPECT_EQ(done.text(80, 5, 1), "e");
}

TEST(VrkEndToEnd, FramesAreDrawnWithoutScrolling) {
    Script s;
    s.key(kF2).window(3, 5, 8, 7);
    s.key(kAltR).key('2').key(kEnter);                         // along the window's border
    s.key(kAltR).key('1').key(kDown, 8).key('+').key(kRight, 4).key('+');  // a single row: a line
    s.key(kAltR).key(kRight, 10).key('+').key(kDown, 3).key('+');          // a single column
    auto done = replay(s);
    EXPECT_EQ(done.text(3, 5, 6), "╔════╗");
    EXPECT_EQ(done.text(3, 6, 6), "║    ║");
    EXPECT_EQ(done.text(3, 7, 6), "╚════╝");
    EXPECT_EQ(done.text(3, 13, 5), "─────");
    EXPECT_EQ(done.text(13, 5, 1), "│");
    EXPECT_EQ(done.text(13, 8, 1), "│");
    EXPECT_EQ(done.text(13, 9, 1), " ");
}

TEST(VrkEndToEnd, StatusBarStaysOnTopOfThePicture) {
    Script s;
    s.key(kPgDn).text("Q");              // under the bar
    s.key(kPgUp).key(kDown, 4).key(kAltD);  // rows 6..25 move up, the bar stays
    s.key(kAltI);                           // and down again
    s.key(kAltS).key(kUp, 2).key('+');      // the bar over rows 21..23
    s.key(kAltS).key(kPgUp).key('+');       // ... and over the key panel
    s.key(kF2);
    auto done = replay(s);
    EXPECT_EQ(done.text(1, 25, 2), "Q ");
    for (int row : {5, 21, 22, 23, 24}) EXPECT_EQ(done.text(1, row, 80), std::string(80, ' ')) << row;
    EXPECT_EQ(done.text(20, 8, 24), "Ф1/F1 - Вызов инструкции");
    EXPECT_EQ(done.text(1, 1, 2), "┌─");  // the key panel came back from under the bar
}

TEST(VrkEndToEnd, StepModeWaitsForSpace) {
    Script s;
    s.text("abcd");
    // 's' is read during the automatic replay, before 'b'; from then on every
    // key waits for Space.
    auto r = run_vrk({s.records()}, kStart + "\"s\" snap:one Space snap:two Space " + after_script("done"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.snapshot("one").text(1, 1, 4), "ab──");
    EXPECT_EQ(r.snapshot("two").text(1, 1, 4), "abc─");
    EXPECT_EQ(r.snapshot("done").text(1, 1, 4), "abcd");
}

TEST(VrkEndToEnd, StartPagesHelpScreensAndTheQuestion) {
    Script typing;
    typing.text("1");
    Script writing;
    writing.key(kAltP);
    auto r = run_vrk({typing.records(), typing.records(), writing.records()},
                     "snap:title Enter \"1\" F1 snap:instruction F1 F8 snap:usage F8 snap:first Enter " +
                         after_script("q1", "Enter") + "snap:second Enter " + after_script("q2", "Right Enter"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.snapshot("title").text(15, 10, 51), "Р Е Д А К Т О Р   Т Е К С Т О В Ы Х   Э К Р А Н О В");
    EXPECT_EQ(r.snapshot("instruction").text(31, 2, 19), "И Н С Т Р У К Ц И Я");
    EXPECT_EQ(r.snapshot("usage").text(10, 2, 3), "К А");
    auto first = r.snapshot("first");
    EXPECT_EQ(first.text(20, 12, 27), "Enter - Начало демонстрации");
    EXPECT_EQ(first.text(1, 2, 48), "│         Нажата клавиша или комбинация клавиш :");
    EXPECT_EQ(first.attr(1, 2), 0x1E);
    EXPECT_EQ(first.text(1, 24, 36), "│ Позиция курсора в окне:         1│");
    EXPECT_EQ(r.snapshot("second").text(20, 12, 32), "Enter - Продолжение демонстрации");
    auto q = r.snapshot("q2");
    EXPECT_EQ(q.text(19, 10, 2), "╔═");
    EXPECT_EQ(q.text(21, 11, 37), "Продолжить демонстрацию ?   Да   Нет ");
    EXPECT_EQ(q.attr(48, 11), 0x0F);
    EXPECT_EQ(q.attr(53, 11), 0x70);
    EXPECT_FALSE(r.has_file("TABLE1.PAS"));  // "no" ended the list before the third script
}

// The key script of the run ends with the start of the replay: a replay of
// 400 keys at the slowest speed (well over a minute of virtual time) still
// runs to its end, where the question waits for the user.
TEST(VrkEndToEnd, LongReplayRunsToItsQuestionAfterTheKeyScript) {
    Script s;
    for (char row = 'a'; row <= 'e'; ++row) s.text(std::string(80, row));
    s.key(kCtrlEnd);
    auto r = run_vrk({s.records()}, "Enter \"4\" Enter");
    EXPECT_EQ(r.exit_code, 97) << r.err;
    auto final = r.snapshot();
    EXPECT_EQ(final.text(21, 11, 25), "Продолжить демонстрацию ?");
    EXPECT_EQ(final.text(1, 1, 80), std::string(80, 'a'));
    EXPECT_EQ(final.text(1, 5, 80), std::string(80, 'e'));
}

TEST(VrkEndToEnd, BadScriptsNeverReadPastTheirData) {
    // No end mark and more than 25 records: replays the 2000 bytes it read.
    Script full;
    full.key(kF2).text(std::string(1997, 'k')).text("L").text(std::string(80, 'Z'));
    // A short record ending in half an extended key.
    Script half;
    half.text("xy").bytes += '\0';
    struct Case {
        const char* name;
        std::string bytes;
        int x, y;
        std::string expected;
    } cases[] = {
        {"26 records without Ctrl-End", full.bytes, 75, 25, "kkkL"},
        {"a short record with a lone 0", half.bytes, 1, 1, "xy"},
    };
    for (const Case& c : cases) {
        auto r = run_vrk({c.bytes}, kStart + after_script("done"));
        ASSERT_EQ(r.exit_code, 0) << c.name << r.err;
        auto done = r.snapshot("done");
        EXPECT_EQ(done.text(c.x, c.y, int(c.expected.size())), c.expected) << c.name;
        for (int row = 1; row <= 25; ++row) EXPECT_EQ(done.text(1, row, 80).find('Z'), std::string::npos) << c.name;
    }
}

TEST(VrkEndToEnd, LoadedWindowsAreClippedToTheScreen) {
    std::string big = {char(255), char(255)};
    for (int i = 0; i < 255 * 255; ++i) big += {char('a' + i % 26), 0x4F};
    Script s;
    s.key(kF2).to(78, 24).key(kF4);
    auto r = run_vrk({s.records()}, kStart + after_script("done"), {{"WINDOW1", big}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto done = r.snapshot("done");
    EXPECT_EQ(done.text(78, 24, 3), "abc");
    EXPECT_EQ(done.text(78, 25, 3), std::string(1, char('a' + 255 % 26)) + char('a' + 256 % 26) + char('a' + 257 % 26));
    EXPECT_EQ(done.attr(80, 25), 0x4F);
    EXPECT_EQ(done.text(77, 24, 1), " ");

    // A file shorter than its size says, and no file at all.
    Script twice;
    twice.key(kF2).to(5, 5).key(kF4);
    auto shorter = run_vrk({twice.records()}, kStart + after_script("done"), {{"WINDOW1", std::string("\x0A\x0A" "pq\x1F", 5)}});
    ASSERT_EQ(shorter.exit_code, 0) << shorter.err;
    EXPECT_EQ(shorter.snapshot("done").text(5, 5, 3), "p  ");
    auto missing = run_vrk({twice.records()}, kStart + after_script("done"));
    ASSERT_EQ(missing.exit_code, 0) << missing.err;
    EXPECT_EQ(missing.snapshot("done").text(21, 9, 40), std::string(40, ' '));  // the panel went again
}

TEST(VrkEndToEnd, TheDemonstrationThatComesWithTheProgram) {
    harness::Options o;
    o.copies = {VRKS_FILE, VRK_DEMO_FILE};
    o.args = {"demo.key"};
    o.keys = kStart + after_script("done");
    auto r = harness::run(VRK_BIN, o);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto done = r.snapshot("done");
    EXPECT_EQ(done.text(16, 6, 3), "╔══");
    EXPECT_EQ(done.text(29, 7, 22), "Текстовый экран из VRK");
    EXPECT_EQ(done.attr(29, 7), 0x1E);
    EXPECT_EQ(done.text(38, 16, 3), "♥♥♥");
    const std::string window1 = r.file("WINDOW1");
    ASSERT_EQ(window1.size(), 2u + 2u * 50 * 12);
    EXPECT_EQ(window1.substr(0, 4), std::string("\x32\x0C\xC9\x1F", 4));
    if (!have_tool("fpc")) GTEST_SKIP() << "fpc is not installed: the written program was not compiled";
    EXPECT_FALSE(compile_pascal(r.file("TABLE1.PAS"), r.dir / "fpc").empty());
}

TEST(VrkEndToEnd, MissingFiles) {
    Script s;
    s.text("ok");
    auto no_resources = run_vrk({s.records()}, "", {}, false);
    EXPECT_EQ(no_resources.exit_code, 1) << no_resources.err;

    harness::Options o;
    o.copies.push_back(VRKS_FILE);
    o.files["THERE"] = s.records();
    o.args = {"  nothere  ", " there", "", "there"};
    o.keys = "Enter \"1\" Enter " + after_script("done", "Enter");
    auto r = harness::run(VRK_BIN, o);
    EXPECT_EQ(r.exit_code, 0) << r.err;  // the missing script is skipped, the empty name ends the list
    EXPECT_EQ(r.snapshot("done").text(1, 1, 2), "ok");
}

}  // namespace
