// series_forms.cpp - series (SRS) and film (FLM) files read and written
// through their dialogs, the forming menu of work mode 6 and the two forming
// screens.
//
// The forming screens sit at the bottom of the text screen: a count field, a
// list of five members with a cursor, and the directory picker to set the
// member under the cursor.
#include "chartbook/shell/series_forms.h"

#include <cstdlib>
#include <cstring>

#include "chartbook/document/doc_names.h"
#include "chartbook/document/model.h"
#include "chartbook/document/series_files.h"
#include "chartbook/shell/file_dialogs.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/screen_kit.h"
#include "platform/bios/console.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// Where one kind of list lives in the model, and what its screens say.
struct ListKind {
    int* count;
    char (*names)[kDocName];
    char* file;                 // fpak or fpakser
    const char* ext;            // of the file
    const char* member_ext;     // of its members
    const DialogPlace* read_place;
    const char* read_prompt;
    const DialogPlace* write_place;
    const char* write_prompt;
    const char* rewrite_notice;
    const char* title;
    int title_col, title_w;
    const char* count_label;
    const char* list_label;
    const char* incomplete;
};

const ListKind kSeries = {
    .count = &kpak, .names = fnamepak, .file = fpak, .ext = kExtSeries, .member_ext = kExtFrame,
    .read_place = &kReadSeries, .read_prompt = "   НАЗОВИТЕ ИМЯ СЕРИИ (КОМПЛЕКТА КАДРОВ):   "_cp,
    .write_place = &kWriteSeries, .write_prompt = " ВВЕДИТЕ ИМЯ ДЛЯ СОЗДАВАЕМОЙ СЕРИИ КАДРОВ : "_cp,
    .rewrite_notice = " ИДЕТ ПЕРЕЗАПИСЬ ФАЙЛА СЕРИИ КАДРОВ: %s"_cp,
    .title = " Формирование серии из кадров "_cp, .title_col = 25, .title_w = 30,
    .count_label = "КОЛИЧЕСТВО КАДРОВ В СЕРИИ:"_cp, .list_label = "Выбор номера кадра:"_cp,
    .incomplete = " СЕРИЯ СФОРМИРОВАНА НЕ ПОЛНОСТЬЮ !"_cp,
};

const ListKind kFilm = {
    .count = &kser, .names = fnameser, .file = fpakser, .ext = kExtFilm, .member_ext = kExtSeries,
    .read_place = &kReadFilm, .read_prompt = "  НАЗОВИТЕ ИМЯ ФИЛЬМА (КОМПЛЕКТА СЕРИЙ) : "_cp,
    .write_place = &kWriteFilm, .write_prompt = " ВВЕДИТЕ ИМЯ ДЛЯ СОЗДАВАЕМОГО ФИЛЬМА : "_cp,
    .rewrite_notice = " ИДЕТ ПЕРЕЗАПИСЬ СОДЕРЖАНИЯ ФИЛЬМА : %s"_cp,
    .title = " Формирование фильма "_cp, .title_col = 30, .title_w = 21,
    .count_label = "КОЛИЧЕСТВО СЕРИЙ В ФИЛЬМЕ: "_cp, .list_label = "Выбор номера серии:"_cp,
    .incomplete = " ФИЛЬМ СФОРМИРОВАН НЕ ПОЛНОСТЬЮ ! "_cp,
};

// Reads the list body from an open file into the model; the file is closed.
bool read_list(const ListKind& kind, FILE* f) {
    const bool sound = read_list_body(f, kind.count, kind.names);
    std::fclose(f);
    return sound;
}

// The read dialog on the list's own name. A damaged file is reported and
// reads as nothing (the name is emptied, as after Esc).
void read_with_dialog(const ListKind& kind) {
    FILE* f = read_dialog(*kind.read_place, kind.read_prompt, kind.ext, kind.file);
    if (!f) return;
    if (!read_list(kind, f)) {
        unusable_document(kind.file, false, true);
        std::memset(kind.file, 0, kDocName);
    }
}

// Writes the list: with nstar 1 under its current name at once with the
// rewrite notice, else through the write dialog. True when written.
bool write_list(const ListKind& kind, int nstar) {
    *kind.count = clamp_to(*kind.count, 1, kListMembers);
    const bool at_once = nstar == 1 && kind.file[0];
    const auto body = [&kind, at_once](FILE* f) {
        if (at_once) writef(15, 25, 31, 51, kind.rewrite_notice, kind.file);
        write_list_body(f, *kind.count, kind.names);
    };
    return write_document(kind.file, at_once, *kind.write_place, kind.write_prompt, kind.ext, body);
}

// --- the forming screen ------------------------------------------------------------

constexpr int kListRow = 20;   // first of the five list rows
constexpr int kListCol = 45;   // the names; their numbers three columns to the left
constexpr int kShown = 5;
constexpr int kCountCol = 33, kCountRow = 22;
constexpr int kNameAttr = 112, kNumberAttr = 3, kCurrentAttr = 31;

void paint_members(const ListKind& kind, int jug, int cl, int clo, int smy, int pozx) {
    for (int k = 0; k < kShown && jug + k < *kind.count; ++k) {
        writef(pozx - 3, smy + k, clo, 2, "%d", jug + k + 1);
        writef(pozx, smy + k, cl, 12, "%11s", kind.names[jug + k]);
    }
}

// The list with the current member j highlighted.
void paint_list(const ListKind& kind, int jug, int j) {
    paint_members(kind, jug, kNameAttr, kNumberAttr, kListRow, kListCol);
    if (j >= jug && j < jug + kShown) writef(kListCol, kListRow + j - jug, kCurrentAttr, 12, "%11s", kind.names[j]);
}

void draw_form(const ListKind& kind, int nstar, int jug) {
    ramka(1, 1, 19, 79, 7, 1, 3);
    writef(kind.title_col, 19, 3, kind.title_w, "%s", kind.title);
    if (nstar == 1) {
        writef(3, 20, 3, 4, "%s", "ИМЯ:"_cp);
        writef(8, 20, 48, 12, "%s", kind.file);
        paint_members(kind, jug, kNameAttr, kNumberAttr, kListRow, kListCol);
    }
    writef(3, 22, 3, 28, "%s", kind.count_label);
    writef(3, 23, 3, 30, "<%c>,<%c> - смена поля"_cp, 27, 26);
    writef(3, 24, 3, 36, "%s", "F2 или F10-законч. и сохр.;Еsc-отказ"_cp);
    writef(59, 20, 3, 20, "%s", kind.list_label);
    writef(59, 21, 3, 20, "<%c, %c, PgUp, PgDn>;", 24, 25);
    writef(59, 23, 3, 20, "%s", "Включ. выбор имени:"_cp);
    writef(59, 24, 3, 20, "%s", "     <Enter>;      ");
}

// The count field: returns the key that ended the edit and sets the count
// (clamped to 1..30; nothing typed or 0 gives 1).
int edit_count(const ListKind& kind, char* buffer) {
    pc::gotoxy(kCountCol, kCountRow);
    const int key = Editcell(buffer, "0123456789", 4, 31);
    *kind.count = clamp_to(int(std::atof(buffer)), 1, kListMembers);
    std::snprintf(buffer, 5, "%d", *kind.count);
    writef(kCountCol, kCountRow, 112, 4, "%3d", *kind.count);
    return key;
}

enum class Next { count, list, save, quit };

// The list of members until a key leaves it.
Next run_list(const ListKind& kind, int& jug, int& j) {
    const int n = *kind.count;
    ohcol(kListRow, kListCol);
    if (instmous == 1) mouse_reset();
    paint_list(kind, jug, j);
    for (;;) {
        int happened = 0;
        const int key = GetKM(&happened);
        if (!happened) continue;
        switch (key) {
        case kUp:
            j = j > 0 ? j - 1 : 0;
            if (j < jug) jug = j;
            break;
        case kDown:
            j = j < n - 1 ? j + 1 : n - 1;
            if (j >= jug + kShown) jug = j - kShown + 1;
            break;
        case kPgUp:
            j = j - kShown > 0 ? j - kShown : 0;
            jug = jug - kShown > 0 ? jug - kShown : 0;
            break;
        case kPgDn:
            j = j + kShown < n - 1 ? j + kShown : n - 1;
            jug += kShown;
            break;
        case kHome: case kCtrlHome:
            j = jug = 0;
            break;
        case kEnd: case kCtrlEnd:
            j = n - 1;
            jug = n - kShown;
            break;
        case kEnter: {
            writef(kListCol, kListRow + j - jug, 48, 12, "%11s", kind.names[j]);
            char chosen[13];
            std::snprintf(chosen, sizeof chosen, "%s", kind.names[j]);
            fdirtip(kind.names[j], kind.member_ext, 112, 7, 31, chosen);
            std::snprintf(kind.names[j], kDocName, "%s", chosen);
            break;
        }
        case kLeft: case kCtrlLeft:
            j = jug = 0;
            ohcol(kListRow, kListCol);
            paint_list(kind, jug, j);
            return Next::count;
        case kF2: case kF10: return Next::save;
        case kEsc: return Next::quit;
        default: break;
        }
        // The window never starts after the last five members.
        jug = clamp_to(jug, 0, n - kShown > 0 ? n - kShown : 0);
        paint_list(kind, jug, j);
    }
}

bool complete(const ListKind& kind) {
    for (int m = 0; m < *kind.count; ++m)
        if (!kind.names[m][0]) return false;
    return true;
}

void form_list(const ListKind& kind, int nstar, int* otv, void (*read_stored)()) {
    *otv = 0;
    char buffer[16] = "";
    if (nstar == 1) {
        read_stored();
        if (!kind.file[0]) {
            *otv = 1;
            return;
        }
    }
    setcolort(7);
    pc::clrscr();
    if (nstar == 1) std::snprintf(buffer, 5, "%d", clamp_to(*kind.count, 0, kListMembers));
    for (;;) {
        int jug = 0, j = 0;
        draw_form(kind, nstar, jug);
        Next next = Next::count;
        while (next == Next::count) {
            const int key = edit_count(kind, buffer);
            if (key == kHome || key == kUp || key == kLeft || key == kCtrlLeft) continue;
            if (key == kF2 || key == kF10) next = Next::save;
            else if (key == kEsc) next = Next::quit;
            else next = run_list(kind, jug, j);
        }
        if (next == Next::quit) {
            *otv = 1;
            return;
        }
        if (!complete(kind)) {
            writef(23, 25, 79, 34, "%s", kind.incomplete);
            pc::sleep(1);
            continue;
        }
        if (nstar == 0) {
            std::memset(kind.file, 0, kDocName);
            for (int r = 19; r <= 25; ++r) writef(1, r, 0, kScreenCols, "%s", "");
        }
        if (&kind == &kSeries)
            zapser(nstar);
        else
            zapflm(nstar);
        return;
    }
}

}  // namespace

void htpakf() {
    if (zreg == 4 || zreg == 5) {
        // Replay: the current series of the film, without a dialog.
        const char* member = ee >= 0 && ee < kFilmSeries ? fnameser[ee] : "";
        FILE* f = open_for_read(member);
        if (!f) soobqen1(member, false);
        if (!read_list(kSeries, f)) soobqen1(member, true);
        return;
    }
    read_with_dialog(kSeries);
}

void htpakser() { read_with_dialog(kFilm); }

void zapser(int nstar) { write_list(kSeries, nstar); }
void zapflm(int nstar) { write_list(kFilm, nstar); }

void mformsf() {
    static const char* const kItems[] = {
        " 0 - МЕНЮ РЕЖИМОВ РАБОТЫ                         "_cp,
        " 1 - ПЕРВОНАЧАЛЬНОЕ ФОРМИРОВАНИЕ СЕРИИ ИЗ КАДРОВ "_cp,
        " 2 - РЕДАКТИРОВАНИЕ СУЩЕСТВУЮЩЕЙ СЕРИИ КАДРОВ    "_cp,
        " 3 - ПЕРВОНАЧАЛЬНОЕ ФОРМИРОВАНИЕ ФИЛЬМА ИЗ СЕРИЙ "_cp,
        " 4 - РЕДАКТИРОВАНИЕ СУЩЕСТВУЮЩЕГО ФИЛЬМА         "_cp,
    };
    ListMenu m{.box = {.type = 1, .col = 14, .row = 1, .w = 54, .h = 7, .fill = 0, .attr = 3},
               .title = {.text = " Меню формирования серий и фильмов "_cp, .col = 23, .row = 1, .w = 35},
               .items = {.texts = kItems, .count = 5, .first = 0, .col = 16, .row = 2, .w = 50, .high = 63},
               .keys = {.text = " Выбор: стрелками <%c><%c> или цифрами <0>...<4>; Ввод: <Enter>  "_cp,
                        .col = 10, .row = 9, .w = 62}};
    if (list_menu(m, &nform) == kEsc) nform = 0;
    setcolort(7);
    pc::clrscr();
}

void formser(int nstar, int* otv) { form_list(kSeries, nstar, otv, htpakf); }
void formflm(int nstar, int* otv) { form_list(kFilm, nstar, otv, htpakser); }

void colcadr(int jug, int cl, int clo, int smy, int pozx) { paint_members(kSeries, jug, cl, clo, smy, pozx); }
void colsrs(int jug, int cl, int clo, int smy, int pozx) { paint_members(kFilm, jug, cl, clo, smy, pozx); }

void ohcol(int smy, int pozx) {
    for (int k = 0; k < kShown; ++k) writef(pozx - 3, smy + k, 3, 15, "%s", "");
}

}  // namespace chartbook
