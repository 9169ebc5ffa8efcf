// kavix's screens end to end: checks of disk images changed with mtools and
// their result screen, the boot sector restored, the result pages with the
// built-in viewer and an outside viewer, the start-up alarms, the menus, the
// extension list editor and the DOS command box, from the keyboard and the
// mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disk/disk_test_fixture.h"
#include "platform/text.h"
#include "tests/harness/harness.h"

namespace {

using namespace pc::literals;
using pc::disk::testing::DiskTest;

const std::string kSettingsName = pc::cp866_to_utf8("K-AVIX-░.░░░"_cp);
const std::string kFloppyTable = pc::cp866_to_utf8("KAVIX═░═.░░░"_cp);
const std::string kCTable = pc::cp866_to_utf8("KAVIX═C═.░░░"_cp);

// A press held for a while, as a hand makes it.
const std::string kClick = " press:left wait:30 release:left ";
// Disk work reads the stop key between its steps, so the keys of a screen
// that comes after it wait until the work is surely done.
const std::string kAfterWork = " wait:3000 ";

uint16_t word(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }

std::string screen_of(const harness::Snapshot& s) {
    std::string text;
    for (const std::string& row : s.rows) text += row + "\n";
    return text;
}

// The settings block as the program holds it (the file is scrambled).
std::string settings_block(const harness::Result& r) {
    std::string b = r.file(kSettingsName);
    for (size_t p = 0; p < b.size(); ++p) b[p] = char(uint8_t(b[p]) ^ uint8_t(2048 - p));
    return b;
}

class KavixScreensE2e : public DiskTest {
protected:
    harness::Result kavix(std::vector<std::string> args, const std::string& keys,
                          std::map<std::string, std::string> env = {}, harness::Options o = {}) {
        o.args = std::move(args);
        o.keys = keys;
        for (auto& [k, v] : images) env.emplace(k, v);
        o.env = env;
        return harness::run(KAVIX_BIN, o);
    }

    // A host file copied onto a volume with the given modification time.
    void put(const std::string& image, const std::string& dos, const std::string& text,
             const std::string& when = "2026-06-01 10:00:00", uint32_t offset = 0) {
        const std::string host = path("put.tmp");
        write_host(host, text);
        ASSERT_EQ(sh("touch -d '" + when + "' " + host), 0);
        ASSERT_EQ(sh("mcopy -o -m -i " + at(image, offset) + " " + host + " ::" + dos), 0) << dos;
    }
    std::string mtype(const std::string& image, const std::string& dos, uint32_t offset = 0) {
        const std::string out = path("mcopy.out");
        std::remove(out.c_str());
        if (sh("mcopy -n -i " + at(image, offset) + " \"::" + dos + "\" " + out) != 0) return "";
        return harness::read_file(out);
    }
    std::string make_a(const std::string& name = "a.img") {
        std::string fd = make_floppy(name);
        put(fd, "README.TXT", "abc");
        put(fd, "KEEP.TXT", "old contents");
        EXPECT_EQ(sh("mmd -i " + fd + " ::DOCS"), 0);
        put(fd, "DOCS/RUN.BAT", "HELLO");
        return fd;
    }
    // The pointer moved to a cell (8 mickeys a column, 16 a row) from where
    // the last move left it.
    std::string pointer_to(int row, int column) {
        const std::string m = " mouse:" + std::to_string((column - pointer_column) * 8) + "," +
                              std::to_string((row - pointer_row) * 16) + " ";
        pointer_row = row;
        pointer_column = column;
        return m;
    }

    std::map<std::string, std::string> images;
    int pointer_row = 0, pointer_column = 0;
};

// Whether a result line (screen row 11 + line) shows the value from column 46.
bool result_shows(const harness::Snapshot& s, int line, const std::string& value) {
    return s.text(47, 12 + line, 16).rfind(value, 0) == 0;
}

TEST_F(KavixScreensE2e, ChangesAreReportedTheBootSectorRestoredAndTheTableWrittenAgain) {
    const std::string fd = make_a();
    put(fd, "GONE.TXT", "goes away");
    put(fd, "MOVE.TXT", "moving");
    put(fd, "REN.TXT", "to rename");
    images = {{"DOSPC_FDD0", fd}};
    ASSERT_EQ(kavix({"A:", "/W", "/A"}, "").exit_code, 0);
    const std::vector<uint8_t> boot = sectors(fd, 0);

    put(fd, "KEEP.TXT", "new contents", "2026-06-02 11:00:00");  // the same size, other contents
    ASSERT_EQ(sh("mdel -i " + fd + " ::GONE.TXT"), 0);
    ASSERT_EQ(sh("mmove -i " + fd + " ::MOVE.TXT ::DOCS/"), 0);
    ASSERT_EQ(sh("mren -i " + fd + " ::REN.TXT ::RENAMED.TXT"), 0);
    put(fd, "NEW.TXT", "brand new");
    patch(fd, 39, {0x44, 0x33, 0x22, 0x11});  // the boot sector's serial number
    const std::vector<uint8_t> changed = sectors(fd, 0);

    // The alarm: " Восстановить ", "  Уверен  ", the offered path, then
    // "   Продолжить   " in the restart dialog; on the result screen Esc and
    // "  Обновить  ".
    harness::Result r = kavix({"A:"}, kAfterWork + "snap:alarm Left Enter Right Enter wait:100 snap:path Enter" +
                                          " wait:100 snap:reboot Right Enter" + kAfterWork +
                                          "snap:result Esc wait:100 snap:question Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string alarm = screen_of(r.snapshot("alarm"));
    EXPECT_NE(alarm.find("Изменился BOOT-сектор !"), std::string::npos) << alarm;
    EXPECT_NE(alarm.find("Возможно, это действия вируса !"), std::string::npos) << alarm;
    EXPECT_NE(screen_of(r.snapshot("path")).find("C:\\BOOT_A.SEC"), std::string::npos);
    const std::string reboot = screen_of(r.snapshot("reboot"));
    EXPECT_NE(reboot.find("BOOT сектор восстановлен."), std::string::npos) << reboot;
    EXPECT_NE(reboot.find("Измененный сохранен: C:\\BOOT_A.SEC"), std::string::npos) << reboot;

    const harness::Snapshot result = r.snapshot("result");
    const std::string shown = screen_of(result);
    EXPECT_NE(shown.find(" Результаты проверки диска A: "), std::string::npos) << shown;
    EXPECT_NE(shown.find("На диске: каталогов: 1, контролируемых файлов: 6."), std::string::npos) << shown;
    const char* const values[] = {"Не проверялся", "Восстановлен !", "Нет", "Нет", "Нет",
                                  "   1",          "   1",            "   1", "   1", "   1"};
    for (int line = 0; line < 10; ++line) EXPECT_TRUE(result_shows(result, line, values[line])) << line << "\n" << shown;
    EXPECT_EQ(result.attr(47, 12 + 1), 0x71);  // a change in its own colour
    EXPECT_EQ(result.attr(47, 12 + 2), 0x70);
    EXPECT_EQ(result.attr(20, 12), 0x30);      // the bar on line 0
    EXPECT_NE(screen_of(r.snapshot("question")).find(" Обновить информацию о диске ? "), std::string::npos);

    EXPECT_EQ(sectors(fd, 0), boot);
    EXPECT_EQ(r.file("BOOT_A.SEC"), std::string(changed.begin(), changed.end()));
    std::string out;
    EXPECT_EQ(fsck(fd, 0, &out), 0) << out;

    // The table written on the answer knows the disk as it is now.
    r = kavix({"A:"}, kAfterWork + "snap:same Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(screen_of(r.snapshot("same")).find("Никаких изменений нет."), std::string::npos)
        << screen_of(r.snapshot("same"));
}

TEST_F(KavixScreensE2e, AFailedTableWriteKeepsTheOldTable) {
    const std::string fd = make_a();
    images = {{"DOSPC_FDD0", fd}};
    ASSERT_EQ(kavix({"A:", "/W", "/A"}, "").exit_code, 0);
    const std::string table = mtype(fd, kFloppyTable);
    ASSERT_FALSE(table.empty());
    // A file that takes every free cluster: the new table has no room.
    fill(fd, 0, 0);

    harness::Result r =
        kavix({"A:", "/U"}, kAfterWork + "Esc snap:failed Esc");  // the siren, then the box
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(screen_of(r.snapshot("failed")).find("Ошибка при записи таблиц !"), std::string::npos)
        << screen_of(r.snapshot("failed"));
    EXPECT_EQ(mtype(fd, kFloppyTable), table);
    std::string out;
    EXPECT_EQ(fsck(fd, 0, &out), 0) << out;
}

TEST_F(KavixScreensE2e, ALargerTableThatDoesNotFitKeepsTheOldTableAndSettings) {
    const std::string fd = make_a();
    images = {{"DOSPC_FDD0", fd}};
    // The program on A:, so that its settings file lies there too.
    const std::map<std::string, std::string> on_a = {{"DOSPC_ARGV0", "A:\\KAVIX.EXE"}};
    ASSERT_EQ(kavix({"A:", "/W", "/A"}, kAfterWork, on_a).exit_code, 0);
    const std::string table = mtype(fd, kFloppyTable), settings = mtype(fd, kSettingsName);
    ASSERT_FALSE(table.empty());
    ASSERT_EQ(settings.size(), 2048u);
    // Forty new files make the next table 1000 bytes longer; one cluster stays free.
    for (int i = 0; i < 40; ++i) put(fd, "F" + std::to_string(i) + ".TXT", "x");
    fill(fd, 0, 512);

    harness::Result r = kavix({"A:", "/U"}, kAfterWork + "Esc snap:failed Esc" + kAfterWork, on_a);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(screen_of(r.snapshot("failed")).find("Ошибка при записи таблиц !"), std::string::npos)
        << screen_of(r.snapshot("failed"));
    EXPECT_EQ(mtype(fd, kFloppyTable), table);
    EXPECT_EQ(mtype(fd, kSettingsName), settings);  // the save at the exit had no room either
    std::string out;
    ASSERT_EQ(sh("mdir -a -b -i " + fd + " ::", &out), 0);
    EXPECT_EQ(out.find("$$$"), std::string::npos) << out;
    std::string attributes;
    sh("mattrib -i " + fd + " ::" + kFloppyTable, &attributes);
    EXPECT_NE(attributes.find("R"), std::string::npos) << attributes;  // still read-only and hidden
    EXPECT_NE(attributes.find("H"), std::string::npos) << attributes;
    EXPECT_EQ(fsck(fd, 0, &out), 0) << out;

    // With room the new table takes the old one's place: 43 files, 2 folders.
    ASSERT_EQ(sh("mdel -i " + fd + " ::FILLER.BIN"), 0);
    ASSERT_EQ(kavix({"A:", "/W", "/A"}, kAfterWork, on_a).exit_code, 0);
    EXPECT_EQ(mtype(fd, kFloppyTable).size(), table.size() + 40 * 25);
    EXPECT_NE(mtype(fd, kSettingsName), settings);
    r = kavix({"A:"}, kAfterWork + "snap:same Enter" + kAfterWork, on_a);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(screen_of(r.snapshot("same")).find("Никаких изменений нет."), std::string::npos)
        << screen_of(r.snapshot("same"));
    EXPECT_EQ(fsck(fd, 0, &out), 0) << out;
}

TEST_F(KavixScreensE2e, ResultPagesWithTheViewersFromKeysAndMouse) {
    const std::string fd = make_a();
    images = {{"DOSPC_FDD0", fd}};
    ASSERT_EQ(kavix({"A:", "/W", "/A"}, "").exit_code, 0);
    const std::string table = mtype(fd, kFloppyTable);
    put(fd, "KEEP.TXT", "new contents", "2026-06-02 11:00:00");

    // A click on line F6 opens the changed files, Alt+H their help, F3 the
    // built-in viewer and F1 its shorter help; Shift+F3 offers the common
    // viewer's name, replaced by a batch file;
    // a click on "<ESC>" of the page's hint closes it; "Не обновлять" keeps
    // the table.
    harness::Options o;
    o.files["VIEW.BAT"] = "printf '%s|%s' \"$#\" \"$1\" > args.txt\n";
    std::string keys = kAfterWork;
    keys += pointer_to(16, 20) + kClick + "wait:100 snap:page Alt-H wait:100 snap:pagehelp Esc wait:100 F3 wait:200 snap:viewer";
    keys += " F1 wait:100 snap:help Esc wait:100";
    keys += " Down snap:down Esc wait:100 Shift-F3 wait:100 snap:name \"view.bat\" Enter wait:100 snap:back";
    keys += pointer_to(22, 58) + kClick + "wait:200 Esc wait:100 Right Enter";
    harness::Result r = kavix({"A:"}, keys, {}, o);
    ASSERT_EQ(r.exit_code, 0) << r.err;

    const std::string page = screen_of(r.snapshot("page"));
    EXPECT_NE(page.find(" Изменившиеся файлы "), std::string::npos) << page;
    EXPECT_NE(page.find("A:\\KEEP.TXT"), std::string::npos) << page;
    EXPECT_NE(page.find("Изменилась контрольная сумма"), std::string::npos) << page;
    // The page's own help: its twelve lines with empty lines before the
    // first, second, fifth and ninth.
    const char* const help_lines[] = {
        "",
        "                  Список файлов",
        "",
        "            ESC   - закончить просмотр",
        "            Del   - стереть файл с диска",
        "            Alt+D - выполнить команду DOS",
        "",
        "            F10   - немедленный выход из Kavix",
        "                   Просмотр файлов:",
        "    Встроенным Viewer-ом                F3",
        "    Индивидуальным внешним Viewer-ом    Alt  +F3",
        "",
        "    Общим внешним Viewer-ом             Shift+F3",
        "               Редактирование файлов:",
        "    Индивидуальным внешним редактором   F4",
        "    Общим внешним редактором            Shift+F4",
        "",
    };
    const harness::Snapshot page_help = r.snapshot("pagehelp");
    for (int i = 0; i < 17; ++i) {
        const std::string shown = page_help.text(14, 4 + i, 54);
        if (help_lines[i][0] == 0) {
            EXPECT_EQ(shown, std::string(54, ' ')) << i << "\n" << screen_of(page_help);
        } else {
            EXPECT_EQ(shown.rfind(help_lines[i], 0), 0u) << i << "\n" << screen_of(page_help);
        }
    }
    const harness::Snapshot viewer = r.snapshot("viewer");
    EXPECT_EQ(viewer.text(2, 1, 11), "A:\\keep.txt");
    EXPECT_EQ(viewer.text(34, 1, 31), "Длина 12 (Ch); DOS сообщает: 12");
    EXPECT_EQ(viewer.text(1, 2, 48), "00000000:  6E 65 77 20 63 6F 6E 74 - 65 6E 74 73");
    EXPECT_EQ(viewer.text(61, 2, 18), "│new contents    │");
    EXPECT_EQ(viewer.attr(61, 2), 0x13);
    // The viewer's help ends with its own last line: nothing of the longer
    // help of the page stays below it.
    const harness::Snapshot help = r.snapshot("help");
    EXPECT_EQ(help.text(9, 18, 27), "    Конец файла         End") << screen_of(help);
    EXPECT_EQ(help.text(9, 19, 64), std::string(64, ' ')) << screen_of(help);
    // One line down, past the end of a one-page file: the page stays.
    EXPECT_EQ(r.snapshot("down").text(1, 2, 9), "00000000:");
    EXPECT_NE(screen_of(r.snapshot("name")).find(" Имя общего Viewer-а: "), std::string::npos);
    EXPECT_NE(screen_of(r.snapshot("name")).find("wpview.exe"), std::string::npos);
    // The batch file got the path as its one argument.
    EXPECT_EQ(r.file("args.txt"), "1|A:\\KEEP.TXT");
    EXPECT_NE(screen_of(r.snapshot("back")).find(" Изменившиеся файлы "), std::string::npos);
    EXPECT_EQ(mtype(fd, kFloppyTable), table);
}

TEST_F(KavixScreensE2e, MasterBootSectorChangeOnTheHardDisk) {
    const std::string hd = make_hard_disk("hd0.img", {{6, 5, "PRIM0"}}, {});
    const uint32_t c_at = offsets[0];
    images = {{"DOSPC_HDD0", hd}};
    ASSERT_EQ(kavix({"C:", "/W", "/A"}, "").exit_code, 0);
    const std::string table = mtype(hd, kCTable, c_at);
    ASSERT_FALSE(table.empty());
    patch(hd, 100, {0xCC});  // the loader of the master boot sector

    // " Подробнее " (the default), Esc out of the page, Esc to " Продолжить "
    // and Enter; on the result screen Esc and " Не обновлять ".
    harness::Result r = kavix({"C:"}, kAfterWork + "snap:alarm Enter wait:100 snap:page Esc Esc Enter" + kAfterWork +
                                          "snap:result Esc wait:100 Right Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(screen_of(r.snapshot("alarm")).find("Изменился MASTER-BOOT сектор !"), std::string::npos);
    const std::string page = screen_of(r.snapshot("page"));
    EXPECT_NE(page.find(" MASTER-BOOT сектор "), std::string::npos) << page;
    EXPECT_NE(page.find(" Изменился загрузчик ! "), std::string::npos) << page;
    EXPECT_NE(page.find("Прежняя таблица"), std::string::npos) << page;
    const harness::Snapshot result = r.snapshot("result");
    EXPECT_TRUE(result_shows(result, 0, "Изменился !")) << screen_of(result);
    EXPECT_TRUE(result_shows(result, 1, "Не изменился")) << screen_of(result);
    EXPECT_EQ(sectors(hd, 0)[100], 0xCC);  // left as it is
    EXPECT_EQ(mtype(hd, kCTable, c_at), table);
    std::string out;
    EXPECT_EQ(fsck(hd, c_at, &out), 0) << out;
}

TEST_F(KavixScreensE2e, StartUpReportsAShrunkenMemoryAndADiskVectorOutsideTheBios) {
    harness::Result first = kavix({"/N"}, "F10");
    ASSERT_EQ(first.exit_code, 0) << first.err;
    ASSERT_EQ(word(settings_block(first), 1897), 640);

    harness::Options o;
    o.files[kSettingsName] = first.file(kSettingsName);
    harness::Result r = kavix({"/N"}, "snap:memory Enter F10", {{"DOSPC_MEMORY_KB", "639"}}, o);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string memory = screen_of(r.snapshot("memory"));
    EXPECT_NE(memory.find("Изменился объем оперативной памяти DOS !"), std::string::npos) << memory;
    EXPECT_NE(memory.find("Было 640K, cтало 639K  (изменение 1K)"), std::string::npos) << memory;
    EXPECT_NE(memory.find("Это очень похоже на наличие BOOT-вируса !"), std::string::npos) << memory;
    EXPECT_EQ(word(settings_block(r), 1897), 640);  // "  Продолжить так  ": the alarm comes again

    // A routine in front of the disk interrupt before DOS loaded (a new
    // machine: no settings yet).
    r = kavix({"/N"}, "snap:vector Enter F10", {{"DOSPC_RESIDENT", "mem:639,13:stealth-boot"}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string vector = screen_of(r.snapshot("vector"));
    EXPECT_NE(vector.find("Перед загрузкой DOS вектор прерывания 13h показывал не на BIOS !"), std::string::npos)
        << vector;
    EXPECT_NE(vector.find("Значение вектора INT 13h перед загрузкой DOS было 9FC0:0"), std::string::npos) << vector;
    // The entry found by tracing went into the settings: the ROM's.
    const std::string b = settings_block(r);
    EXPECT_EQ(word(b, 1903), 0xF000);
}

TEST_F(KavixScreensE2e, MenusFromKeysAndMouse) {
    const std::string fd = make_a();
    images = {{"DOSPC_FDD0", fd}};
    ASSERT_EQ(kavix({"A:", "/W", "/A"}, "").exit_code, 0);

    // Work with no disk chosen: the box, then the disk list opens; a click
    // on "- A:" chooses it; Right to the work menu and "Проверить диск";
    // the no-change page; then a click on "  Опции  " and on the sound
    // item; Esc and Esc for the exit question.
    std::string keys = "Enter Right Right Enter Enter Esc wait:100 snap:none Esc wait:100 snap:disks";
    keys += pointer_to(2, 15) + kClick + "wait:100 snap:chosen Right wait:100 snap:work Enter";
    keys += kAfterWork + "snap:page Enter wait:100";
    keys += pointer_to(0, 38) + kClick + "wait:100";
    keys += pointer_to(3, 32) + kClick + "wait:100 snap:options Esc Esc wait:100 snap:exit Right snap:stay Left Enter";
    harness::Result r = kavix({}, keys);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string none = screen_of(r.snapshot("none"));
    EXPECT_NE(none.find("Не заданы имена дисков для обработки !"), std::string::npos) << none;
    const harness::Snapshot disks = r.snapshot("disks");
    EXPECT_EQ(disks.text(16, 3, 4), "- A:") << screen_of(disks);
    EXPECT_EQ(disks.attr(14, 1), 0x03);  // the bar moved to "  Диски  "
    const harness::Snapshot chosen = r.snapshot("chosen");
    EXPECT_EQ(chosen.text(16, 3, 4), "+ A:");
    EXPECT_EQ(chosen.attr(16, 3), 0x0F);
    const std::string work = screen_of(r.snapshot("work"));
    EXPECT_NE(work.find(" Проверить диск "), std::string::npos) << work;
    EXPECT_NE(screen_of(r.snapshot("page")).find("Никаких изменений нет."), std::string::npos);
    const std::string options = screen_of(r.snapshot("options"));
    EXPECT_NE(options.find(" Звук        выключен"), std::string::npos) << options;
    const harness::Snapshot exit = r.snapshot("exit");
    EXPECT_NE(screen_of(exit).find(" Закончить работу с Kavix ? "), std::string::npos) << screen_of(exit);
    EXPECT_EQ(exit.text(17, 25, 26), "        Выход из программы");
    EXPECT_EQ(exit.attr(17, 25), 0xB4);
    EXPECT_EQ(r.snapshot("stay").text(17, 25, 18), "Продолжение работы");
    // The sound switched off is kept for the next run.
    EXPECT_EQ(word(settings_block(r), 1899) & 0x2000, 0x2000);
}

TEST_F(KavixScreensE2e, ADiskLetterInTheDiskListTogglesThatDiskAndStaysOnIt) {
    // The disk list from the bar; "b", then "A" in capitals, then Space. The
    // disk field shows the disk under the bar.
    harness::Result r = kavix({}, "Enter Right Enter wait:100 \"b\" wait:100 snap:b \"A\" wait:100 snap:a"
                                  " Space wait:100 snap:space Esc Esc wait:100 Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    struct Step {
        const char* snap;
        const char* a;
        const char* b;
        const char* field;
    } steps[] = {
        {"b", "- A:", "+ B:", " B:"},
        {"a", "+ A:", "+ B:", " A:"},
        {"space", "- A:", "+ B:", " B:"},  // Space toggles the disk the letter chose and moves on
    };
    for (const Step& s : steps) {
        const harness::Snapshot shot = r.snapshot(s.snap);
        EXPECT_EQ(shot.text(16, 3, 4), s.a) << s.snap << "\n" << screen_of(shot);
        EXPECT_EQ(shot.text(16, 4, 4), s.b) << s.snap;
        EXPECT_EQ(shot.text(1, 25, 3), s.field) << s.snap;
    }
}

// A click lasts as long as a finger holds the button: the key reader's look
// at the buttons (for the help field) does not take it from the dialog that
// acts on it. A floppy without tables: a click on "Подготовить диск для
// контроля", then one on a button of "Строить таблицу для всех файлов ?";
// the table is built and the unattended run ends.
TEST_F(KavixScreensE2e, DialogsAreAnsweredByClicks) {
    std::string tables[2];
    for (int button = 0; button < 2; ++button) {
        const std::string fd = make_a();
        images = {{"DOSPC_FDD0", fd}};
        pointer_row = pointer_column = 0;  // the pointer is taken to the corner first
        std::string keys = "mouse:-1000,-1000" + pointer_to(12, 20) + "click:left snap:files";
        keys += pointer_to(9, 20 + 36 * button) + "click:left";
        harness::Result r = kavix({"A:", "/U"}, keys);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string files = screen_of(r.snapshot("files"));
        EXPECT_NE(files.find("Строить таблицу для всех файлов ?"), std::string::npos) << files;
        tables[button] = mtype(fd, kFloppyTable);
        EXPECT_FALSE(tables[button].empty()) << button;
    }
    // "Заносить в таблицу все файлы" takes the text files in, the extension list does not.
    EXPECT_GT(tables[0].size(), tables[1].size());
}

TEST_F(KavixScreensE2e, ExtensionListEditorSavesItsChanges) {
    // List menu (Left twice from "  Kavix  "), "Расширения"; "-" removes COM,
    // "+" adds an entry typed as "bak"; a click on "Закончить ─ <ESC>" of the
    // instructions and "  Сохранить  ".
    std::string keys = "Left Left Enter Enter wait:100 \"-\" wait:100 \"+\" wait:100 \"bak\" Enter wait:100 snap:list";
    keys += pointer_to(19, 50) + kClick + "wait:200 snap:save Enter wait:100 snap:panel F10";
    harness::Result r = kavix({"/N"}, keys);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string list = screen_of(r.snapshot("list"));
    EXPECT_NE(list.find("Файлы:┬─── Viewer ───┬─── Editor ───"), std::string::npos) << list;
    EXPECT_NE(list.find(".BAK │ wpview.exe"), std::string::npos) << list;
    EXPECT_NE(screen_of(r.snapshot("save")).find(" Сохранить изменения ? "), std::string::npos);
    EXPECT_EQ(r.snapshot("panel").text(4, 4, 14), ".EXE │ Быстрая");
    const std::string b = settings_block(r);
    const size_t common = 9;
    EXPECT_EQ(uint8_t(b[common + 2]), 9);                  // eight left and one added
    EXPECT_EQ(b.substr(common + 3, 4), std::string("EXE\0", 4));
    EXPECT_EQ(b.substr(common + 3 + 8 * 4, 4), std::string("BAK\0", 4));
    EXPECT_EQ(uint8_t(b[common + 75]), 2);                 // EXE keeps its type
}

TEST_F(KavixScreensE2e, F10InAnEditingScreenSavesOnlyConfirmedChanges) {
    // The common record as a run that edits nothing saves it.
    harness::Result plain = kavix({"/N"}, "F10");
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    const std::string common = settings_block(plain).substr(9, 561);
    ASSERT_EQ(uint8_t(common[2]), 9);
    ASSERT_EQ(uint8_t(common[75]), 2);  // COM: fast

    // List menu (Left twice from "  Kavix  "); Enter the extension list,
    // Down Enter the checksum types (Space turns COM's type from fast to
    // none); Esc asks whether to save.
    const std::string extensions = "Left Left Enter Enter wait:100 ";
    const std::string types = "Left Left Enter Down Enter wait:100 ";
    struct Case {
        std::string keys;
        bool kept;
    } cases[] = {
        {extensions + "\"-\" wait:100 F10", false},                          // in the choice of an entry
        {extensions + "\"+\" wait:100 \"bak\" Tab \"x.exe\" F10", false},      // inside a field
        {extensions + "\"-\" wait:100 Esc wait:100 snap:ask F10", false},      // at the save question
        {types + "Space wait:100 F10", false},
        {types + "Space wait:100 Esc wait:100 snap:ask F10", false},
        {types + "Space wait:100 Esc wait:100 Enter wait:100 F10", true},   // "  Сохранить  "
    };
    for (const Case& c : cases) {
        harness::Result r = kavix({"/N"}, c.keys);
        ASSERT_EQ(r.exit_code, 0) << c.keys << r.err;
        if (c.keys.find("snap:ask") != std::string::npos) {
            EXPECT_NE(screen_of(r.snapshot("ask")).find(" Сохранить изменения ? "), std::string::npos) << c.keys;
        }
        const std::string saved = settings_block(r).substr(9, 561);
        if (c.kept) {
            EXPECT_EQ(uint8_t(saved[75]), 3) << c.keys;  // COM: none
        } else {
            EXPECT_EQ(saved, common) << c.keys;
        }
    }
}

TEST_F(KavixScreensE2e, DosCommandBoxRunsTheTypedCommand) {
    harness::Result r = kavix({"/N"}, "Alt-D wait:100 snap:box \"echo hi > out.txt\" Enter wait:100 Alt-V wait:100" +
                                          std::string(" \"x\" Esc wait:100 F10"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const harness::Snapshot box = r.snapshot("box");
    EXPECT_NE(screen_of(box).find(" Введите команду DOS "), std::string::npos) << screen_of(box);
    EXPECT_NE(screen_of(box).find("KORMIDAN *"), std::string::npos);
    EXPECT_EQ(r.file("out.txt"), "hi\n");
    // The typed command stays for the next box; the one left with Esc does not.
    const std::string b = settings_block(r);
    EXPECT_EQ(b.substr(1820, 18), std::string("echo hi > out.txt\0", 18));
}

TEST_F(KavixScreensE2e, NoDosCommandRunsWhileADiskIsProcessed) {
    const std::string fd = make_a();
    images = {{"DOSPC_FDD0", fd}};
    ASSERT_EQ(kavix({"A:", "/W", "/A"}, "").exit_code, 0);
    put(fd, "NEW.TXT", "brand new");

    // Alt+D during the check's disk work and on the result screen, Alt+V
    // after the log was written from it ("Записать протокол изменений" and
    // its name box), then Esc and "  Обновить  ". Alt+H still shows the help.
    harness::Result r = kavix({"A:"}, "Alt-D" + kAfterWork + "snap:result Alt-D wait:100 snap:still Alt-H wait:100" +
                                          " snap:help Esc wait:100 Esc wait:100 Right Right Enter wait:100 Enter" +
                                          " wait:100 Alt-V wait:100 snap:logged Esc wait:100 Enter");
    EXPECT_EQ(r.exit_code, 0) << r.err;  // a box that opened takes keys the script meant for others
    for (const char* name : {"result", "still", "logged"}) {
        const std::string shown = screen_of(r.snapshot(name));
        EXPECT_NE(shown.find(" Результаты проверки диска A: "), std::string::npos) << name << "\n" << shown;
        EXPECT_EQ(shown.find(" Введите команду DOS "), std::string::npos) << name << "\n" << shown;
    }
    EXPECT_NE(screen_of(r.snapshot("help")).find("Антивирус-ревизор"), std::string::npos);
    EXPECT_NE(pc::cp866_to_utf8(r.file("KAVIX-A.LOG")).find("A:\\NEW.TXT"), std::string::npos);
    // The table was written again and knows the new file.
    r = kavix({"A:"}, kAfterWork + "snap:same Enter");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(screen_of(r.snapshot("same")).find("Никаких изменений нет."), std::string::npos)
        << screen_of(r.snapshot("same"));
}

TEST_F(KavixScreensE2e, BatchRunOfSeveralDisksWithTheLog) {
    const std::string a = make_a("a.img");
    const std::string b = make_a("b.img");
    images = {{"DOSPC_FDD0", a}, {"DOSPC_FDD1", b}};
    ASSERT_EQ(kavix({"A:", "B:", "/W", "/A"}, "").exit_code, 0);
    const std::string table_a = mtype(a, kFloppyTable), table_b = mtype(b, kFloppyTable);
    ASSERT_FALSE(table_a.empty());
    ASSERT_FALSE(table_b.empty());
    put(a, "NEW.TXT", "new on a");
    put(b, "KEEP.TXT", "new contents", "2026-06-02 11:00:00");

    // Unattended: no screen; each disk's log goes to C:\ (the backslash added).
    harness::Result r = kavix({"A:", "B:", "/U", "/LC:"}, "");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string log_a = pc::cp866_to_utf8(r.file("KAVIX-A.LOG"));
    const std::string log_b = pc::cp866_to_utf8(r.file("KAVIX-B.LOG"));
    EXPECT_NE(log_a.find("A:\\NEW.TXT"), std::string::npos) << log_a;
    EXPECT_NE(log_b.find("B:\\KEEP.TXT"), std::string::npos) << log_b;
    EXPECT_NE(mtype(a, kFloppyTable), table_a);
    EXPECT_NE(mtype(b, kFloppyTable), table_b);
    std::string out;
    EXPECT_EQ(fsck(a, 0, &out), 0) << out;
    EXPECT_EQ(fsck(b, 0, &out), 0) << out;
}

}  // namespace
