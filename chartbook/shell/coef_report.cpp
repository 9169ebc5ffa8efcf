// coef_report.cpp - the coefficients report, its screen listing, and the
// stamp and output menus.
#include "chartbook/shell/coef_report.h"

#include "chartbook/document/doc_names.h"
#include "chartbook/document/model.h"
#include "chartbook/shell/file_dialogs.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/bios/bios.h"
#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/dos/dos.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

const char* const kBar[] = {"   ГЛАВНОЕ МЕНЮ     "_cp, "   МЕНЮ ИНДЕКСОВ    "_cp, "КОЭФФ. АППРОКСИМАЦИИ"_cp};
// The position of a text is the value of kod it selects; menindex tests for 8, the last one, by
// number.
const char* const kStamps[] = {
    "  0 -  ИСКЛЮЧИТЬ ИНДЕКС                   "_cp, "  1 -  ИСПОЛЬЗ.ИМЕНА ФАЙЛОВ-ТАБЛИЦ ДАННЫХ "_cp,
    "  2 -  ИСПОЛЬЗОВАТЬ ИМЯ КАДРА             "_cp, "  3 -  ВРЕМЯ СОЗД. ФАЙЛА ДАННЫХ (табл.N1) "_cp,
    "  4 -  ВРЕМЯ СОЗД. ФАЙЛА ДАННЫХ (табл.N2) "_cp, "  5 -  ВРЕМЯ СОЗД. ФАЙЛА ДАННЫХ (табл.N3) "_cp,
    "  6 -  ДАТА И ВРЕМЯ СОЗДАНИЯ КАДРА        "_cp, "  7 -  ТЕКУЩИЕ ДАТА И ВРЕМЯ               "_cp,
    "  8 -  ВВЕСТИ СВОЙ ИНДЕКС                 "_cp,
};
const char* const kOutputs[] = {" 0 - ПРОДОЛЖИТЬ РАБОТУ      "_cp, " 1 - ЗАПИСАТЬ КОЭФФ. В ФАЙЛ "_cp,
                                " 2 - ВЫВЕСТИ НА ПРИНТЕР     "_cp};

// The polynomials of the last drawn page: every dependency of its frames
// that it drew with a method 3..8 (the scheme may have changed since, and
// kpol holds what that page fitted). visit gets the degree, 0 for none.
template <class Visit>
void each_polynomial(Visit visit) {
    // kp is a count, but kg[f] is a last index: 2 means dependencies 0, 1 and 2, and -1 means
    // none. Both are clamped, so a bad value cannot lead outside the arrays.
    for (int f = 0; f < clamp_to(kp, 0, kFrames); ++f)
        for (int d = 0; d <= clamp_to(kg[f], -1, kDeps - 1); ++d) {
            const int degree = kpoldeg[f][d];
            // Dependencies without a polynomial are visited too, with degree 0, so visitors must
            // test the degree before using kpol. The visitor's result is ignored and cannot end
            // the walk.
            visit(f, d, degree >= 3 && degree <= 8 ? degree : 0);
        }
}

// Axis names may be null, which %s must not be given.
const char* text_or_empty(const char* s) { return s ? s : ""; }
// The table number is clamped to 0..kTables - 1, so the lookup always yields an existing entry.
const char* table_name(int f, int d) { return fname[clamp_to(nfa[f][d], 0, kTables - 1)]; }

}  // namespace

// Command 2 asks the BIOS for the status of the first printer. 0x90 is the not-busy and selected
// bits alone; the exact comparison means an added bit, such as 0x20 for out of paper, counts as
// not ready.
bool printer_ready() { return pc::biosprint(2, 0, 0) == 0x90; }

// Writes plain text to an already open stream and leaves it open, so the printer and the file
// share one layout.
void fpehkpolf(FILE* stream) {
    std::fprintf(stream, "%s", "                 КОЭФФИЦИЕНТЫ ПОЛИНОМОВ АППРОКСИМАЦИИ\n"_cp);
    std::fprintf(stream, "\nИмя кадра: %s\n"_cp, fnameavt);
    int frame = -1;
    each_polynomial([&](int f, int d, int degree) {
        // The heading is written at a frame's first dependency, before the degree is tested. A
        // frame without polynomials therefore still gets its heading, but one without dependencies
        // gets none.
        if (f != frame) {
            frame = f;
            std::fprintf(stream, "\n");
            std::fprintf(stream, "Рамка: %d"_cp, f + 1);
            std::fprintf(stream, "\n");
        }
        if (!degree) return;
        std::fprintf(stream, "Зависимость: %d  Файл данных: %s\n"_cp, d + 1, table_name(f, d));
        std::fprintf(stream, "X-%s  Y-%s  Степ. полинома = %d\n"_cp, text_or_empty(xo[f][d]), text_or_empty(yo[f][d]),
                     degree);
        for (int n = 0; n <= degree; ++n) {
            std::fprintf(stream, " k[%d]=%g", n, double(kpol[f][d][n]));
            // Degrees 5 to 8 are split after k[4] into two lines; degree 4 stays on one, ended by
            // the line break after the loop.
            if (n == 4 && degree >= 5) std::fprintf(stream, "\n");
        }
        std::fprintf(stream, "\n");
    });
}

// Each value of otpol other than 2 leads to the file branch, including 0, so a caller must handle
// "continue working" before calling this.
void pehkpolf() {
    if (otpol == 2) {
        if (!printer_ready()) {
            writef(28, 24, 95, 24, "%s", "!!! Принтер не готов !!!"_cp);
            // The pause keeps the message readable, because row 24 is blanked at the end of the
            // function.
            pc::sleep(1);
        } else if (FILE* f = pc::fopen("PRN", "wt")) {
            fpehkpolf(f);
            std::fflush(f);
            close_written(f, "PRN");
        } else {
            soobzap("PRN");
        }
    } else {
        // The name starts empty, and the report is passed as a callback, so its text is produced
        // only when write_document supplies a stream.
        char name[kDocName] = {};
        write_document(name, false, kWriteCoefs, " НАЗОВИТЕ ИМЯ ФАЙЛА ДЛЯ ХРАНЕНИЯ КОЭФФИЦИЕНТОВ ПОЛИНОМА: "_cp,
                       kExtCoefs, [](FILE* f) {
                           fpehkpolf(f);
                           std::fflush(f);
                       });
    }
    blank_cells(1, 21, 25, 80);
}

void men5() {
    top_bar({.box = {.type = 5, .col = 4, .w = 74, .attr = 6},
             .items = {.names = kBar, .count = 3, .number_col = 5, .step = 24, .name_w = 21, .high = 111},
             .keys = {.col = 18, .w = 44}},
            &ot6);
}

// Leaves the kind of stamp in kod. Esc counts as 0, the item that leaves the stamp out, and is
// settled before the test for 8, so it cannot open the text entry.
void menindex() {
    if (list_menu({.box = {.type = 1, .col = 17, .row = 6, .w = 46, .h = 11, .fill = 0, .attr = 6},
                   .title = {.text = " Меню задания индексов на графиках "_cp, .col = 22, .row = 6, .w = 35},
                   .items = {.texts = kStamps, .count = 9, .first = 0, .col = 19, .row = 7, .w = 42, .high = 111},
                   .keys = {.text = " Выбор:<%c><%c> или <0>..<8>; Ввод:<Enter>"_cp, .col = 20, .row = 18, .w = 40}},
                  &kod) == kEsc)
        kod = 0;
    if (kod == 8) {
        ramka(0, 16, 18, 48, 3, 0, 6);
        writef(17, 19, 6, 30, "%s", " ВВЕДИТЕ  ИНДЕКС ДЛЯ ГРАФИКА: "_cp);
        writef(49, 19, 111, 1, "%s", "");
        pc::gotoxy(50, 19);
        setcursor(shortcursor);
        // The user's own stamp is typed straight into name[0], with 12 passed as the limit.
        EditStringcol(name[0], legal, 12, 111);
        setcursor(nocursor);
    }
    blank_cells(1, 6, 20, 80);
}

// Only records the choice in otpol, with Esc as 0; pehkpolf does the output and reads it from
// there.
void menkpol() {
    if (list_menu({.box = {.type = 1, .col = 24, .row = 15, .w = 32, .h = 5, .fill = 1, .attr = 6},
                   .title = {.text = "Меню вывода коэффициентов"_cp, .col = 28, .row = 15, .w = 25},
                   .items = {.texts = kOutputs, .count = 3, .first = 0, .col = 26, .row = 16, .w = 28, .high = 111},
                   .keys = {.text = " Выбор:<%c><%c> или <0>..<2>; Ввод:<Enter>"_cp, .col = 20, .row = 21, .w = 40}},
                  &otpol) == kEsc)
        otpol = 0;
    blank_cells(1, 15, 21, 80);
}

// Shows one polynomial per screen and waits for a key after each.
void pehkpol() {
    blank_cells(1, 1, 6, 80);
    writef(14, 24, 7, 17, "%s", "<Любая кл.>/<Esc>"_cp);
    writef(31, 24, 7, 33, "%s", " -продолжить/прекратить  просмотр"_cp);
    bool stopped = false;
    each_polynomial([&](int f, int d, int degree) {
        // each_polynomial cannot be broken off, so after Esc the remaining visits return here at
        // once.
        if (stopped) return;
        if (degree) {
            ramka(0, 5, 2, 70, 20, 0, 7);
            writef(10, 3, 7, 25, "Имя кадра: %s"_cp, fnameavt);
            writef(10, 4, 7, 64, "Рамка: %d  Зависимость: %d  Файл данных: %s"_cp, f + 1, d + 1, table_name(f, d));
            writef(10, 5, 7, 64, "X- %s Y- %s Степень полинома=%d"_cp, text_or_empty(xo[f][d]),
                   text_or_empty(yo[f][d]), degree);
            // The height covers degree + 1 coefficients and two border rows: degree 8 gives 11
            // rows, 6 to 16, with k[0] to k[8] on rows 7 to 15.
            ramka(1, 10, 6, 60, degree + 3, 0, 7);
            writef(22, 6, 7, 35, "%s", "Коэффициенты полинома аппроксимации"_cp);
            for (int n = 0; n <= degree; ++n) writef(32, 7 + n, 7, 30, "k[%d]=%g", n, double(kpol[f][d][n]));
            if (wait_key() == kEsc) {
                // Esc clears the screen here because the return skips the blanking below.
                clear_screen(0);
                stopped = true;
                return;
            }
        }
        blank_cells(2, 2, 23, 78);
    });
    if (!stopped) setcolort(0);
}

}  // namespace chartbook
