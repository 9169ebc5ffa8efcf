// chartbook end to end, work mode 0: tables typed in the editor or loaded
// from files, the parameters chosen by hand, the plotting menu with every
// menu of the task, the page drawn, the frame stored in its save modes and
// read back in mode 1, the table transforms and the coefficients report.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/text.h"
#include "tests/harness/harness.h"

namespace {

harness::Result run(const std::string& keys, std::map<std::string, std::string> files = {},
                    std::map<std::string, std::string> env = {}) {
    harness::Options o;
    o.keys = keys;
    o.files = std::move(files);
    o.env = std::move(env);
    o.env["DOSPC_MOUSE"] = "none";
    for (const char* f : {"trip.chr", "litt.chr", "lcom.chr"})
        o.copies.push_back(std::filesystem::path(DOSPC_FONT_DIR) / f);
    return harness::run(CHARTBOOK_BIN, o);
}

// LF to the CR LF of DOS text files.
std::string dos(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Pixels of a page that are not the background.
int drawn_pixels(const harness::Snapshot& s, int background) {
    int n = 0;
    for (int y = 0; y < s.height; y += 2)
        for (int x = 0; x < s.width; x += 2) n += s.colour(x, y) != background;
    return n;
}

const std::string kTable = dos("4 2\n X Y\n 0 1\n 1 3\n 2 9\n 3 27\n");

// Mode 0 with table T.DAT read without showing it.
const std::string kLoadT = "Space \"0\" Enter Enter \"2\" Enter \"t\" Enter ";
// The manual choice of one frame with one dependency (X column 1, Y column
// 2) drawn with method m, then the review menu's item 3: the plotting menu.
std::string choose(int m) { return "\"1\" Enter Enter Enter Enter Enter \"" + std::to_string(m) + "\" Enter \"3\" Enter "; }

TEST(ChartbookWorkMode0, TableTypedInTheEditorIsSaved) {
    harness::Result r = run(
        "Space \"0\" Enter Enter Enter "            // one table, typed by hand
        "\"3\" Enter \"2\" Enter "                  // 3 rows, 2 columns: the sheet
        "\"time\" Right \"temp\" Down "             // the names, then row 1 of column 2
        "\"20.5\" Down \"1234567\" Down \"-3e-2\" Ctrl-Left \"2\" "
        "snap:sheet F2 snap:name \"run\" Enter snap:confirm Enter snap:saved F10 snap:choice Esc Esc");
    EXPECT_EQ(r.exit_code, 97) << r.err;
    EXPECT_EQ(r.file("RUN.DAT"), dos("3 2\n time     temp    \n 0        20.5    \n 0        1.23457e+06\n"
                                     " 2        -0.03   \n"));
    harness::Snapshot sheet = r.snapshot("sheet");
    EXPECT_EQ(sheet.text(10, 1, 39), " ВВЕДИТЕ РАЗМЕРЫ ТАБЛИЦЫ, ЧИСЛО СТРОК: ");
    EXPECT_EQ(sheet.text(48, 1, 4), "  3 ");
    EXPECT_EQ(sheet.text(30, 3, 10), "    1     ");  // centred: L = 30, the number at L + 4
    EXPECT_EQ(sheet.text(29, 4, 21), "     time       temp ");
    EXPECT_EQ(sheet.text(29, 7, 10), "        0 ");
    EXPECT_EQ(sheet.text(26, 6, 1), "1");
    EXPECT_EQ(sheet.attr(30, 8), 79);  // the cell being edited
    EXPECT_EQ(sheet.text(2, 25, 20), "F1-Помощь;F2-Сохр;Ко");
    EXPECT_EQ(r.snapshot("name").text(11, 25, 45), " ВВЕДИТЕ ИМЯ ДЛЯ СОЗДАВАЕМОГО ФАЙЛА ДАННЫХ : ");
    EXPECT_EQ(r.snapshot("confirm").text(57, 25, 7), "RUN.DAT");  // shown corrected, then confirmed
    harness::Snapshot saved = r.snapshot("saved");
    EXPECT_EQ(saved.text(10, 1, 39), "      ЗАГРУЖЕНА  ТАБЛИЦА, ЧИСЛО СТРОК: ");
    EXPECT_EQ(saved.text(1, 2, 16), "ИМЯ:    RUN.DAT ");
    // The loaded-tables box over the parameter-choice menu.
    harness::Snapshot choice = r.snapshot("choice");
    EXPECT_EQ(choice.text(3, 3, 30), " ТАБЛИЦА 1 ИМЯ:  RUN.DAT      ");
    EXPECT_EQ(choice.text(2, 4, 14), " 1-time 2-temp");
}

TEST(ChartbookWorkMode0, LongColumnNamesOfALoadedTableStayWhole) {
    // A file may hold names of 24 characters; the name field edits 10. The
    // cursor starts on column 1's name; every name field is visited, column
    // 3's name is retyped, F2 saves the table under its name, F10 leaves.
    const std::string keys = "Space \"0\" Enter Enter \"1\" Enter \"t\" Enter "
                             "snap:names Right Right \"Z\" Right Left Left Enter Right F2 F10 Esc Esc";
    harness::Result r =
        run(keys, {{"T.DAT", dos("2 3\n Temperature_at_the_inlet Pressure_kPa X\n 1 2 3\n 4 5 6\n")}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    EXPECT_EQ(r.file("T.DAT"), dos("2 3\n Temperature_at_the_inlet Pressure_kPa Z       \n"
                                   " 1        2        3       \n 4        5        6       \n"));
    // The fields show what fits in their 10 cells.
    harness::Snapshot names = r.snapshot("names");
    EXPECT_EQ(names.text(23, 4, 21), "Temperatur Pressure_k");
}

TEST(ChartbookWorkMode0, TablesLoadedFromFilesThroughThePicker) {
    harness::Result r = run(
        "Space \"0\" Enter Down snap:count Enter "       // two tables
        "\"1\" snap:method Enter Esc "                   // Esc in the name dialog: the method menu again
        "\"2\" Enter \"sale\" Enter snap:picker Enter Enter "  // SALE.DAT is missing: the picker
        "\"2\" Enter \"a\" Enter snap:choice Esc Esc",
        {{"SALES.DAT", kTable}, {"A.DAT", dos("2 3\n p q r\n 1 2 3\n 4 5 6\n")}, {"Z.DAT", kTable}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    harness::Snapshot count = r.snapshot("count");
    EXPECT_EQ(count.text(21, 12, 38), " КОЛИЧЕСТВО ВВОДИМЫХ ТАБЛИЦ ДАННЫХ: 2 ");
    EXPECT_EQ(count.attr(57, 12), 47);
    harness::Snapshot method = r.snapshot("method");
    EXPECT_EQ(method.text(19, 16, 41), " Выбор способа ввода данных в таблицу  1 ");
    EXPECT_EQ(method.attr(17, 18), 47);
    EXPECT_EQ(method.text(17, 18, 45), " 1 - ЧТЕНИЕ ДАННЫХ ИЗ ФАЙЛА, ПРОСМ. И РЕДАКТ.");
    harness::Snapshot picker = r.snapshot("picker");
    EXPECT_EQ(picker.text(55, 23, 12), "   SALE.DAT ");
    EXPECT_EQ(picker.text(21, 3, 9), "SALES.DAT");
    EXPECT_EQ(picker.attr(21, 3), 47);  // the first name not before SALE.DAT
    harness::Snapshot choice = r.snapshot("choice");
    EXPECT_EQ(choice.text(3, 3, 30), " ТАБЛИЦА 1 ИМЯ:  SALES.DAT    ");
    EXPECT_EQ(choice.text(3, 7, 30), " ТАБЛИЦА 2 ИМЯ:  A.DAT        ");
    EXPECT_EQ(choice.text(45, 7, 4), " 2  ");
}

TEST(ChartbookWorkMode0, ManualChoiceReviewAndThePage) {
    harness::Result r = run(kLoadT +
                            "\"1\" Enter \"2\" snap:frames Enter snap:deps Enter snap:xcol Right Enter snap:ycol "
                            "Enter snap:method \"9\" Enter "   // frame 1: X 2, Y 3 clamped to 2, bars
                            "Enter Enter Enter \"0\" Enter "   // frame 2: X 2, Y 2, points
                            "snap:review \"1\" Enter snap:scheme \"3\" Enter snap:plot \"0\" Enter snap:page F4 "
                            "snap:back \"0\" Enter F10 snap:modes Esc Esc",
                            {{"T.DAT", kTable}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    EXPECT_EQ(r.snapshot("frames").text(23, 18, 34), " КОЛИЧЕСТВО РАМОК НА ЭКРАНЕ :   2 ");
    harness::Snapshot deps = r.snapshot("deps");
    EXPECT_EQ(deps.text(32, 2, 47), " КОЛИЧЕСТВО ЗАВИСИМОСТЕЙ В РАМКЕ НОМЕР  1 :  1 ");
    harness::Snapshot xcol = r.snapshot("xcol");
    EXPECT_EQ(xcol.text(3, 7, 25), " ТАБЛИЦА  1  ИМЯ:  T.DAT ");  // one table: no question
    EXPECT_EQ(xcol.text(2, 8, 12), " X:  1-X 2-Y");
    EXPECT_EQ(xcol.attr(9, 8), 47);
    EXPECT_EQ(r.snapshot("ycol").attr(13, 10), 47);  // Y offered as the next column
    harness::Snapshot method = r.snapshot("method");
    EXPECT_EQ(method.text(19, 16, 42), " 1 -  ЛИНЕЙНАЯ ИНТЕРПОЛЯЦИЯ               ");
    EXPECT_EQ(method.attr(19, 16), 47);
    harness::Snapshot scheme = r.snapshot("scheme");
    EXPECT_EQ(scheme.text(2, 3, 63), " НОМЕР ЗАВИСИМ. 1 СПОСОБ  9  НОМЕР ТАБЛ. 1   X: 2- Y Y: 2- Y   ");
    EXPECT_EQ(scheme.text(32, 5, 16), " Рамка номер 2  ");
    EXPECT_EQ(scheme.text(2, 6, 63), " НОМЕР ЗАВИСИМ. 1 СПОСОБ  0  НОМЕР ТАБЛ. 1   X: 2- Y Y: 2- Y   ");
    harness::Snapshot plot = r.snapshot("plot");
    EXPECT_EQ(plot.text(74, 4, 3), " 3 ");  // zvraz: two frames, variant 3
    harness::Snapshot page = r.snapshot("page");
    ASSERT_EQ(page.width, 640);
    EXPECT_GT(drawn_pixels(page, 0), 500);
    // F4 in the viewer of work mode 0 leads back to the plotting menu to edit
    // the frame; F10 leads to the work-mode menu.
    EXPECT_EQ(r.snapshot("back").text(23, 1, 34), " Главное меню построения графиков ");
    EXPECT_EQ(r.snapshot("modes").text(24, 9, 31), " Меню режимов работы программы ");
}

TEST(ChartbookWorkMode0, EveryTaskMenuStoresItsChoiceInTheTaskFile) {
    const std::string keys = kLoadT + choose(1) + R"(
        "2" Enter  "1" Enter "4" Enter "1" Enter         # markers: first 4, one marker for all
                   "2" Enter "1" Enter "3" Enter          # lines: dashed
                             "2" Enter Down Enter          #        wide
                             "3" Enter "0" Enter "0" Enter # one line type
                   "3" Enter "1" Enter "2" Enter          # legend for X and Y
                             "2" Enter "1" Enter "0" Enter # the last names only
                   "0" Enter
        "3" Enter  "1" Enter "1" Enter                    # format 1
                   "2" Enter "1" Enter "0" Enter          # variant 0
                             "2" Enter Backspace Backspace "30" Enter Backspace Backspace "20" Enter
                             "0" Enter
                   "0" Enter
        "4" Enter  "1" Enter "3" Enter "2" Enter "2" Enter "0" Enter   # outer ticks, 2 divisions
        "5" Enter  "7" Enter "1" Enter "8" Enter "2" Enter "0" Enter   # X=Y=0 ends, common range
        "6" Enter  "1" Enter "1" Enter                                  # background 1
                   snap:colours "6" Enter Right Enter                   # fill pattern 3
                   "8" Enter Enter "5" Enter "2" Enter "0" Enter        # bars 90 %, colour change 2
        "7" Enter  "1" Enter "8" Enter "mine" Enter "0" Enter           # the own stamp
        "8" Enter "7" Enter "1" Enter "2" Enter "2" Enter "6" Enter "0" Enter   # trip.chr, size 6
        "8" Enter "6" Enter "1" Enter "Sales" Enter "2" Enter "3" Enter "0" Enter  # title, size 3
        "8" Enter "5" Enter "job" Enter Enter snap:plot
        "0" Enter snap:page F10 Esc Esc)";
    harness::Result r = run(keys, {{"T.DAT", kTable}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    // mark zom ros mp form prn / kod vp set upr rxb ryb / plot braz style tol bukw rsml /
    // colfon colram collin colnad avcol zp / stzap avst bst robz zp1 zp2
    EXPECT_EQ(r.file("JOB.ASG"), dos("4 1 2 2 1 1\n8 0 3 0 30 20\n0 2 3 3 3 0\n1 15 15 15 2 2\n3 0 90 1 6 0\n"));
    harness::Snapshot colours = r.snapshot("colours");
    EXPECT_EQ(colours.colour(60 * 8, 0), 14);   // the frame around the screen
    harness::Snapshot plot = r.snapshot("plot");
    EXPECT_EQ(plot.text(62, 3, 15), "Формат поля: 1 ");
    EXPECT_EQ(plot.text(62, 5, 15), "Нач. маркер: * ");
    EXPECT_EQ(plot.attr(65, 10), 1);            // the background swatch
    EXPECT_EQ(plot.text(62, 18, 15), " JOB.ASG       ");
    harness::Snapshot page = r.snapshot("page");
    EXPECT_EQ(page.colour(5, 240), 1);          // the page in its background colour, beside the frames
    EXPECT_GT(drawn_pixels(page, 1), 300);
}

TEST(ChartbookWorkMode0, FramesStoredInBothSaveModesAreReadBackInMode1) {
    const std::string keys =
        kLoadT + choose(1) +
        "\"8\" Enter \"1\" Enter \"1\" snap:single Enter Enter \"one\" Enter Enter "  // one command file
        "\"8\" Enter \"1\" Enter \"0\" Enter snap:scheme Enter \"s\" Enter Enter "     // separate files
        "Enter \"tk\" Enter Enter Enter \"cap\" Enter Enter "
        "Enter Backspace Backspace Backspace Backspace Backspace Backspace Backspace \"multi\" Enter Enter "
        "snap:stored \"9\" Enter "
        "\"1\" Enter Enter snap:multi F10 "
        "\"1\" Enter Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace "
        "Backspace \"one\" Enter snap:one F10 Esc Esc";
    harness::Result r = run(keys, {{"T.DAT", kTable}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    const std::vector<std::string> one = lines_of(r.file("ONE.CDR"));
    ASSERT_GE(one.size(), 5u);
    EXPECT_EQ(one[0], "1 1");
    EXPECT_EQ(one[1], "T.DAT");
    EXPECT_EQ(one[2], "1");  // the scheme inline: one frame
    EXPECT_EQ(r.file("MULTI.CDR"), dos("0 1\nT.DAT\nS.SHM\nTK.ASG\nCAP.CMT\n0\n"));
    EXPECT_EQ(r.file("S.SHM"), dos("1\n1\n0 0 1 1\n"));
    EXPECT_TRUE(r.has_file("TK.ASG"));
    EXPECT_TRUE(r.has_file("CAP.CMT"));
    EXPECT_EQ(r.snapshot("single").text(23, 2, 34), " 0 - МНОГОФАЙЛОВАЯ СИСТЕМА КОМАНД ");
    EXPECT_EQ(r.snapshot("single").attr(23, 3), 95);
    EXPECT_EQ(r.snapshot("single").attr(23, 2), 112);
    harness::Snapshot scheme = r.snapshot("scheme");
    EXPECT_EQ(scheme.text(5, 6, 28), " Текущий файл схемы выбора: ");
    EXPECT_EQ(scheme.text(18, 7, 47), " Способ создания файла схемы выбора параметров ");
    // After the frames were stored the plotting menu names the separate files.
    harness::Snapshot stored = r.snapshot("stored");
    EXPECT_EQ(stored.text(62, 15, 15), " MULTI.CDR     ");
    EXPECT_EQ(stored.text(62, 17, 15), " S.SHM         ");
    EXPECT_GT(drawn_pixels(r.snapshot("one"), 0), 300);
    EXPECT_GT(drawn_pixels(r.snapshot("multi"), 0), 300);
}

TEST(ChartbookWorkMode0, EscInTheSchemeDialogStopsTheSave) {
    harness::Result r = run(kLoadT + choose(1) + "\"8\" Enter \"1\" Enter \"0\" Enter Enter Esc snap:menu Esc Esc",
                            {{"T.DAT", kTable}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    EXPECT_EQ(r.snapshot("menu").text(23, 1, 34), " Главное меню построения графиков ");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(r.dir)) files.push_back(e.path().filename().string());
    for (const std::string& f : files) EXPECT_EQ(f.find(".CDR"), std::string::npos) << f;
}

// The scheme review's item 2 asks for the scheme file's name, even after a
// save that updated the scheme file in place.
TEST(ChartbookWorkMode0, SchemeReviewWritesThroughTheDialog) {
    const std::string keys = kLoadT +
        "\"2\" Enter \"s\" Enter \"3\" Enter "          // the scheme S.SHM read, on to the plotting menu
        "\"8\" Enter \"1\" Enter \"0\" Enter \"1\" Enter Enter Esc "  // the scheme updated, the task dialog given up
        "\"8\" Enter \"3\" Enter \"2\" Enter Enter "  // back to the choice: the scheme read again
        "\"2\" Enter snap:dialog Esc snap:review Esc Esc";
    harness::Result r = run(keys, {{"T.DAT", kTable}, {"S.SHM", dos("1\n1\n0 0 1 9\n")}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    harness::Snapshot dialog = r.snapshot("dialog");
    EXPECT_EQ(dialog.text(5, 22, 30), " НАЗОВИТЕ ИМЯ ФАЙЛА ДЛЯ ХРАНЕН");
    EXPECT_EQ(dialog.text(63, 22, 5), "S.SHM");
    EXPECT_EQ(r.snapshot("review").text(26, 18, 27), " Меню анализа схемы выбора ");
    EXPECT_EQ(r.file("S.SHM"), dos("1\n1\n0 0 1 9\n"));
}

// The plotting menu reads a stored frame with its separate files (a missing
// captions file only costs its notice); a frame whose table is missing is
// reported and the work goes on in the menu.
TEST(ChartbookWorkMode0, FrameReadFromThePlottingMenu) {
    const std::string keys = kLoadT + choose(1) +
        "\"8\" Enter \"2\" Enter \"f\" Enter snap:read "
        "\"8\" Enter \"2\" Enter Backspace Backspace Backspace Backspace Backspace \"g\" Enter snap:missing Esc Esc";
    harness::Result r = run(keys, {{"T.DAT", kTable},
                                   {"F.CDR", dos("0 1\nT.DAT\nS.SHM\nZ.ASG\nP.CMT\n5\n")},
                                   {"S.SHM", dos("2\n1\n0 0 1 1\n1\n0 1 0 9\n")},
                                   {"Z.ASG", dos("1 0 0 0 1 0\n1 0 1 0 50 50\n0 4 0 1 1 0\n0 15 15 15 0 0\n2 0 96 2 4 0\n")},
                                   {"G.CDR", dos("0 1\nNOPE.DAT\nS.SHM\nZ.ASG\nP.CMT\n0\n")}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    harness::Snapshot read = r.snapshot("read");
    EXPECT_EQ(read.text(23, 1, 34), " Главное меню построения графиков ");
    EXPECT_EQ(read.text(62, 3, 15), "Формат поля: 1 ");  // the task of Z.ASG
    EXPECT_EQ(read.text(62, 4, 15), "Вар. размещ: 5 ");  // the frame's arrangement
    EXPECT_EQ(read.text(62, 15, 15), " F.CDR         ");
    EXPECT_EQ(read.text(62, 17, 15), " S.SHM         ");
    EXPECT_EQ(read.text(62, 18, 15), " Z.ASG         ");
    EXPECT_EQ(r.snapshot("missing").text(23, 1, 34), " Главное меню построения графиков ");
}

TEST(ChartbookWorkMode0, TableTransformsOnASmallTable) {
    const std::string keys =
        kLoadT + "\"3\" Enter "
        "\"2\" Enter Right Enter \"1.5\" Enter "                   // shift column 2 by 1.5
        "\"3\" Enter Left Enter Backspace \"10\" Enter "           // scale column 1 by 10
        "\"4\" Enter Right Enter "                                 // sort by column 2
        "\"5\" Enter Space Down Enter Backspace \"2\" Enter Backspace \"3\" Enter "  // rows 2..3
        "\"6\" Enter Space snap:summary Down Enter Backspace Backspace Backspace Backspace Backspace "
        "\"cut\" Enter Enter \"0\" Enter Esc Esc";
    harness::Result r = run(keys, {{"T.DAT", dos("4 2\n X Y\n 0 5\n 1 3\n 2 9\n 3 1\n")}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    // Sorted by Y: (3 1) (1 3) (0 5) (2 9); rows 2..3 written as 10 x X and Y + 1.5.
    EXPECT_EQ(r.file("CUT.DAT"), dos("2 2\n X Y\n 10     4.5   \n 0      6.5   \n"));
    EXPECT_EQ(r.file("T.DAT"), dos("4 2\n X Y\n 0 5\n 1 3\n 2 9\n 3 1\n"));  // the source stays
    harness::Snapshot s = r.snapshot("summary");
    EXPECT_EQ(s.text(24, 13, 36), " Параметры измененной таблицы T.DAT ");
    EXPECT_EQ(s.text(2, 16, 33), "СМЕЩЕНИЯ:      2- 1.5            ");
    EXPECT_EQ(s.text(2, 17, 30), "КОЭФФИЦИЕНТЫ:  1- 10          ");
    EXPECT_EQ(s.text(2, 18, 37), "ВЫБРАН УЧАСТОК С  2   ПО  3   СТРОКУ ");
    EXPECT_EQ(s.text(2, 19, 34), "ВЫПОЛНЕНО РАНЖИРОВАНИЕ  ПО  2- Y  ");
}

TEST(ChartbookWorkMode0, CoefficientsListedWrittenAndPrinted) {
    // The page drawn with a cubic; the viewer's edit key F4 leads back to the
    // plotting menu: the listing, the report to a file and to the printer.
    const std::string keys = kLoadT + choose(3) +
                             "\"0\" Enter F4 \"7\" Enter \"2\" Enter snap:listing Enter \"1\" Enter \"k\" Enter Enter "
                             "\"2\" Enter Enter \"2\" Enter \"0\" Enter Esc Esc";
    harness::Result r = run(keys, {{"T.DAT", kTable}}, {{"DOSPC_PRINTER", "printer.out"}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    const std::string text = pc::cp866_to_utf8(r.file("K.CFP"));
    const std::vector<std::string> report = lines_of(text);
    ASSERT_EQ(report.size(), 8u) << text;
    EXPECT_EQ(report[0], "                 КОЭФФИЦИЕНТЫ ПОЛИНОМОВ АППРОКСИМАЦИИ");
    EXPECT_EQ(report[1], "");
    EXPECT_EQ(report[2], "Имя кадра: ");
    EXPECT_EQ(report[3], "");
    EXPECT_EQ(report[4], "Рамка: 1");
    EXPECT_EQ(report[5], "Зависимость: 1  Файл данных: T.DAT");
    EXPECT_EQ(report[6], "X-X  Y-Y  Степ. полинома = 3");
    EXPECT_EQ(report[7].substr(0, 6), " k[0]=");
    EXPECT_NE(report[7].find(" k[3]="), std::string::npos);
    harness::Snapshot listing = r.snapshot("listing");
    EXPECT_EQ(listing.text(22, 6, 35), "Коэффициенты полинома аппроксимации");
    EXPECT_EQ(listing.text(32, 7, 5), "k[0]=");
    EXPECT_EQ(listing.text(32, 10, 5), "k[3]=");
    EXPECT_EQ(listing.text(10, 5, 30), "X- X Y- Y Степень полинома=3  ");
    // The printer got the same report.
    EXPECT_EQ(harness::read_file(r.dir / "printer.out"), r.file("K.CFP"));
}

TEST(ChartbookWorkMode0, CoefficientsListedAreThoseOfTheDrawnPage) {
    // Drawn with a cubic, then the method changed to degree 5 in the plotting
    // menu without drawing: the listing and the report show the cubic.
    const std::string keys = kLoadT + choose(3) +
                             "\"0\" Enter F4 \"1\" Enter Enter Enter \"5\" Enter "
                             "\"7\" Enter \"2\" Enter snap:listing Enter \"1\" Enter \"k\" Enter Enter "
                             "\"0\" Enter Esc Esc";
    harness::Result r = run(keys, {{"T.DAT", kTable}});
    EXPECT_EQ(r.exit_code, 97) << r.err;
    harness::Snapshot listing = r.snapshot("listing");
    EXPECT_EQ(listing.text(10, 5, 30), "X- X Y- Y Степень полинома=3  ");
    EXPECT_EQ(listing.text(32, 10, 5), "k[3]=");
    EXPECT_EQ(listing.text(32, 11, 5), "═════");  // the box of four coefficients ends
    const std::vector<std::string> report = lines_of(pc::cp866_to_utf8(r.file("K.CFP")));
    ASSERT_EQ(report.size(), 8u);
    EXPECT_EQ(report[6], "X-X  Y-Y  Степ. полинома = 3");
    EXPECT_EQ(report[7].find(" k[4]="), std::string::npos);
}

}  // namespace
