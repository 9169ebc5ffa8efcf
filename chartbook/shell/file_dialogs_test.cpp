#include "chartbook/shell/file_dialogs.h"

#include <cstring>
#include <filesystem>

#include "chartbook/document/doc_names.h"
#include "chartbook/shell/test_support.h"
#include "platform/dos/dos.h"

namespace chartbook {
namespace {

using namespace testing;
using namespace pc::literals;

class DialogTest : public ShellTest {
protected:
    void files(std::initializer_list<const char*> names) {
        for (const char* n : names) put_file(n, "1\n");
    }
    void many_files(int n) {
        for (int m = 0; m < n; ++m) {
            char nm[16];
            std::snprintf(nm, sizeof nm, "F%03d.CDR", m);
            put_file(nm, "1\n");
        }
    }
    std::string pick(const char* named, std::initializer_list<uint16_t> k) {
        keys(k);
        char out[13] = "unchanged";
        fdirtip(named, "CDR", 112, 7, 31, out);
        return out;
    }
};

TEST_F(DialogTest, PickerStartsOnTheFirstNameNotBelowTheTypedOne) {
    files({"Z.CDR", "A.CDR", "N.CDR", "K.CDR", "OTHER.DAT"});
    EXPECT_EQ(pick("M.CDR", {kKeyEnter}), "N.CDR");
    EXPECT_EQ(ch(6, 1), 218);   // box of 4 rows for 4 names
    EXPECT_EQ(ch(73, 4), 217);
    EXPECT_EQ(text(8, 3, 5), "A.CDR");
    EXPECT_EQ(text(21, 3, 5), "K.CDR");
    EXPECT_EQ(text(47, 3, 5), "Z.CDR");
    EXPECT_EQ(attr(34, 3), 7);  // the cursor cell is drawn back when the picker ends
    EXPECT_EQ(text(20, 1, 30), " Выборка из текущего каталога ");  // folder "C:\\"
    EXPECT_EQ(text(50, 1, 10), " C:\\\\*.CDR");  // the root gives two backslashes
    EXPECT_EQ(pick("", {kKeyRight, kKeyRight, kKeyEsc}), "");  // refusal gives back named
    EXPECT_EQ(pick("ZZ.CDR", {kKeyEnter}), "Z.CDR");             // past every name: the last
}

TEST_F(DialogTest, PickerWithSevenNames) {
    many_files(7);
    keys({kKeyDown, kKeyRight, kKeyEsc});
    char out[13] = "";
    // The key line is drawn before the first key: look at it through a key
    // that changes nothing visible until Esc.
    fdirtip("", "CDR", 112, 7, 31, out);
    EXPECT_EQ(ch(6, 5), 192);  // 5 rows: names on rows 3 and 4
    EXPECT_EQ(text(8, 4, 8), "F005.CDR");
    EXPECT_EQ(text(21, 4, 8), "F006.CDR");
    EXPECT_EQ(text(33, 7, 7), "       ");  // the key line of row 7 is cleared at the end
    EXPECT_EQ(pick("", {kKeyDown, kKeyRight, kKeyEnter}), "F006.CDR");
    EXPECT_EQ(pick("", {kKeyDown, kKeyDown, kKeyDown, kKeyEnter}), "F006.CDR");  // at most the last
    EXPECT_EQ(pick("", {kKeyLeft, kKeyUp, kKeyEnter}), "F000.CDR");              // at least the first
}

TEST_F(DialogTest, PickerPagesStayConsistent) {
    many_files(61);
    EXPECT_EQ(pick("", {kKeyEnd, kKeyEnter}), "F060.CDR");
    EXPECT_EQ(ch(6, 15), 192);               // 15 rows for more than 60 names
    EXPECT_EQ(text(8, 3, 8), "F005.CDR");    // End: top position 5
    EXPECT_EQ(text(8, 14, 8), "F060.CDR");   // the last name alone on row 14
    EXPECT_EQ(text(21, 14, 12), std::string(12, ' '));
    EXPECT_EQ(pick("", {kKeyPgDn, kKeyEnter}), "F060.CDR");
    EXPECT_EQ(pick("", {kKeyPgDn, kKeyPgUp, kKeyEnter}), "F000.CDR");
    EXPECT_EQ(text(8, 3, 8), "F000.CDR");
    // Down from the bottom row scrolls one row.
    EXPECT_EQ(pick("F055.CDR", {kKeyDown, kKeyEnter}), "F060.CDR");
    EXPECT_EQ(text(8, 14, 8), "F060.CDR");
    EXPECT_EQ(text(8, 3, 8), "F005.CDR");
    // A typed name deep in the list puts the cursor on a visible page.
    EXPECT_EQ(pick("F060.CDR", {kKeyEnter}), "F060.CDR");
    EXPECT_EQ(pick("F060.CDR", {kKeyUp, kKeyUp, kKeyEnter}), "F050.CDR");
}

TEST_F(DialogTest, PickerCursorOnTheLastOfManyNamesIsShown) {
    many_files(101);
    EXPECT_EQ(pick("F100.CDR", {kKeyEnter}), "F100.CDR");
    EXPECT_EQ(text(8, 14, 8), "F100.CDR");
}

TEST_F(DialogTest, PickerOpensOnTheLastPageWhenLessThanAPageFollows) {
    many_files(130);
    EXPECT_EQ(pick("F070.CDR", {kKeyEnter}), "F070.CDR");  // 59 names after it: the last page
    EXPECT_EQ(text(8, 3, 8), "F070.CDR");
    EXPECT_EQ(pick("F069.CDR", {kKeyEnter}), "F069.CDR");  // 60 after it: its own page
    EXPECT_EQ(text(8, 3, 8), "F040.CDR");
}

TEST_F(DialogTest, PickerHoldsAtMost512Names) {
    many_files(520);
    EXPECT_EQ(pick("", {kKeyEnd, kKeyEnter}).size(), 8u);
}

TEST_F(DialogTest, EmptyFolderIsReported) {
    char out[13] = "KEEP.CDR";
    fdirtip("X.CDR", "CDR", 112, 7, 31, out);
    EXPECT_STREQ(out, "KEEP.CDR");
    EXPECT_EQ(text(20, 5, 21), " Имени с расширением ");
    EXPECT_EQ(text(41, 5, 5), " CDR ");
    EXPECT_EQ(attr(41, 5), 31);
    EXPECT_EQ(text(46, 5, 16), " в каталоге нет ");
}

TEST_F(DialogTest, DeleteAsksAndRemoves) {
    files({"A.CDR", "B.CDR"});
    // НЕТ keeps the file.
    EXPECT_EQ(pick("", {kKeyDel, kKeyRight, kKeyEnter, kKeyEsc}), "");
    EXPECT_TRUE(has_file("A.CDR"));
    EXPECT_EQ(text(8, 2, 10), "          ");
    // ДА deletes it and the list comes again without it.
    EXPECT_EQ(pick("", {kKeyDel, kKeyEnter, kKeyEnter}), "B.CDR");
    EXPECT_FALSE(has_file("A.CDR"));
    // Deleting the only file ends in the empty-folder message.
    char out[13] = "";
    keys({kKeyDel, kKeyEnter});
    fdirtip("", "CDR", 112, 7, 31, out);
    EXPECT_FALSE(has_file("B.CDR"));
    EXPECT_EQ(text(20, 5, 21), " Имени с расширением ");
}

TEST_F(DialogTest, OverwriteQuestion) {
    struct Case { std::initializer_list<uint16_t> keys; int answer; };
    const Case cases[] = {{{kKeyEnter}, 1}, {{kKeyEsc}, 0}, {{kKeyRight, kKeyEnter}, 0},
                          {{kKeyRight, kKeyRight, kKeyEnter}, 1}, {{'0', kKeyEnter}, 0}};
    for (const Case& c : cases) {
        keys(c.keys);
        int answer = -1;
        fundanet(12, 25, 112, 31, 6, "S1.SRS", &answer);
        EXPECT_EQ(answer, c.answer);
    }
    EXPECT_EQ(text(12, 25, 6), " Файл ");
    EXPECT_EQ(text(18, 25, 8), " S1.SRS ");
    EXPECT_EQ(attr(18, 25), 31);
    EXPECT_EQ(text(26, 25, 30), " уже существует! Перезаписать?");
    EXPECT_EQ(text(58, 25, 4), " ДА ");
}

TEST_F(DialogTest, WriteDialogConfirmsACorrectedNameAndAsksBeforeOverwriting) {
    char name[kDocName] = "";
    // A name without its extension needs a second Enter.
    type("report");
    keys({kKeyEnter, kKeyEnter});
    FILE* f = write_dialog(kWriteFrame, "PROMPT", kExtFrame, name);
    ASSERT_NE(f, nullptr);
    std::fputs("x\n", f);
    std::fclose(f);
    EXPECT_STREQ(name, "REPORT.CDR");
    EXPECT_EQ(get_file("REPORT.CDR"), "x\r\n");
    EXPECT_EQ(text(4, 22, 6), "PROMPT");
    EXPECT_EQ(ch(3, 21), 201);
    // An existing file: НЕТ goes back to the name, Esc there abandons.
    keys({kKeyEnter, kKeyEsc, kKeyEsc});
    EXPECT_EQ(write_dialog(kWriteFrame, "PROMPT", kExtFrame, name), nullptr);
    EXPECT_EQ(get_file("REPORT.CDR"), "x\r\n");
    EXPECT_STREQ(name, "REPORT.CDR");  // the document keeps its name
    // ДА overwrites.
    keys({kKeyEnter, kKeyEnter});
    f = write_dialog(kWriteFrame, "PROMPT", kExtFrame, name);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(get_file("REPORT.CDR"), "");
}

TEST_F(DialogTest, WriteDialogCancelsAnEmptyNameAndRefusesDevices) {
    char name[kDocName] = "";
    keys({kKeyEnter});
    EXPECT_EQ(write_dialog(kWriteTask, "P", kExtTask, name), nullptr);
    EXPECT_FALSE(has_file(".ASG"));
    // A device or a path is refused and asked again.
    type("prn");
    keys({kKeyEnter, kKeyEnter});
    for (int n = 0; n < 7; ++n) keys({kKeyBackspace});
    keys({kKeyEsc});
    EXPECT_EQ(write_dialog(kWriteTask, "P", kExtTask, name), nullptr);
    EXPECT_STREQ(name, "");
}

TEST_F(DialogTest, ReadDialogOpensAnExistingNameAndPicksAMissingOne) {
    put_file("FIRST.SRS", "1\r\nA.CDR\r\n");
    char name[kDocName] = "";
    type("first");
    keys({kKeyEnter});
    FILE* f = read_dialog(kReadSeries, "PROMPT", kExtSeries, name);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_STREQ(name, "FIRST.SRS");
    // A missing name shows the picker; Enter takes its name, Enter reads it.
    std::snprintf(name, sizeof name, "NOPE");
    keys({kKeyEnter, kKeyEnter, kKeyEnter});
    f = read_dialog(kReadSeries, "PROMPT", kExtSeries, name);
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_STREQ(name, "FIRST.SRS");
    // Esc: nothing read and the name is empty.
    keys({kKeyEsc});
    EXPECT_EQ(read_dialog(kReadSeries, "PROMPT", kExtSeries, name), nullptr);
    EXPECT_STREQ(name, "");
}

// A document the program cannot use is named as damaged when the readers'
// open took it, as missing when it did not: no file of that name, a name
// that is refused, or a folder named like a document.
TEST_F(DialogTest, UnusableDocumentIsMissingOrDamaged) {
    put_file("BAD.DAT", "x");
    std::filesystem::create_directory(folder_ / "DIR.DAT");
    struct Case { const char* name; std::string shown; };
    const Case cases[] = {
        {"BAD.DAT", " РАБОТА ПРЕРВАНА ИЗ-ЗА ПОВРЕЖДЕНИЯ ФАЙЛА: BAD.DAT "},
        {"bad.dat", " РАБОТА ПРЕРВАНА ИЗ-ЗА ПОВРЕЖДЕНИЯ ФАЙЛА: bad.dat "},
        {"NONE.DAT", " РАБОТА ПРЕРВАНА ИЗ-ЗА ОТСУТСТВИЯ ФАЙЛА: NONE.DAT "},
        {"..\\BAD.DAT", " РАБОТА ПРЕРВАНА ИЗ-ЗА ОТСУТСТВИЯ ФАЙЛА: ..\\BAD.DAT "},  // a name that is refused
        {"DIR.DAT", " РАБОТА ПРЕРВАНА ИЗ-ЗА ОТСУТСТВИЯ ФАЙЛА: DIR.DAT "},        // there, but a folder
    };
    for (const Case& c : cases) {
        FILE* f = open_for_read(c.name);
        unusable_message(c.name, f != nullptr);
        if (f) std::fclose(f);
        const std::string row = c.shown + std::string(56 - pc::utf8_to_cp866(c.shown).size(), ' ');
        EXPECT_EQ(text(12, 25, 56), row) << c.name;
        EXPECT_EQ(attr(12, 25), 79);
        EXPECT_EQ(attr(67, 25), 79);
        EXPECT_EQ(attr(68, 25), 7);
    }
}

}  // namespace
}  // namespace chartbook
