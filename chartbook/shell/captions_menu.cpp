// captions_menu.cpp - the captions menu, the caption editor and the title
// size menu.
#include "chartbook/shell/captions_menu.h"

#include <cstring>

#include "chartbook/document/model.h"
#include "chartbook/shell/input.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/screen_kit.h"
#include "chartbook/shell/task_dialogs.h"
#include "platform/bios/console.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

// A text's position is its item number, and isptxt acts on that number, so the order must not
// change.
const char* const kItems[] = {
    " 0 - ВЫЙТИ В ГЛАВНОЕ МЕНЮ               "_cp, " 1 - ВВЕСТИ СТРОКУ НАД ГРАФИКОМ         "_cp,
    " 2 - ЗАДАТЬ РАЗМЕР ШРИФТА НАД ГРАФИКОМ  "_cp, " 3 - ВВЕСТИ СТРОКУ НОМЕР 1 ПОД ГРАФИКОМ "_cp,
    " 4 - ВВЕСТИ СТРОКУ НОМЕР 2 ПОД ГРАФИКОМ "_cp, " 5 - ВВЕСТИ СТРОКУ НОМЕР 3 ПОД ГРАФИКОМ "_cp,
    " 6 - ВВЕСТИ СТРОКУ ВДОЛЬ ОСИ  Y         "_cp, " 7 - ВВЕСТИ СТРОКУ ПОД ОСЬЮ   X         "_cp,
    " 8 - ЗАПИСАТЬ НАДПИСИ НА ДИСК           "_cp, " 9 - СЧИТАТЬ НАДПИСИ С ДИСКА            "_cp,
};
const char* const kSizes[] = {" 1 -    НОРМАЛЬНЫЙ    "_cp, " 2 - УВЕЛИЧ. В 2 РАЗА "_cp, " 3 - УВЕЛИЧ. В 3 РАЗА "_cp};

// The caption each editing item works on, its list label and its prompt.
struct Caption {
    // The value of otvtxt that selects this caption; 0, 2, 8 and 9 edit no text and have no entry.
    int item;
    // Points at the model's own buffer, so an edit changes the page's caption directly.
    char* text;
    const char* label;
    const char* prompt;
};
// The order here is also the order of the rows in show_captions.
const Caption kCaptions[] = {
    {.item = 1, .text = ptekst, .label = "1:", .prompt = " Введите строку над графиком: "_cp},
    {.item = 3, .text = oxtekst, .label = "3:", .prompt = " Введите строку 1 под графиком: "_cp},
    {.item = 4, .text = oxtekst1, .label = "4:", .prompt = " Введите строку 2 под графиком: "_cp},
    {.item = 5, .text = oxtekst2, .label = "5:", .prompt = " Введите строку 3 под графиком: "_cp},
    {.item = 6, .text = oytekst, .label = "6:", .prompt = " Введите строку вдоль оси Y: "_cp},
    {.item = 7, .text = oxtekstx, .label = "7:", .prompt = " Введите строку  под осью  X: "_cp},
};

void show_captions() {
    ramka(0, 3, 1, 74, 8, 0, 5);
    if (fnamepodr[0]) {
        // The three parts adjoin: 10 + 45 = 55 starts the file name, and 55 + 14 = 69 the closing
        // bracket.
        writef(10, 1, 5, 45, "%s", " Заданы следующие надписи (текущее имя файла:"_cp);
        writef(55, 1, 95, 14, " %s ", fnamepodr);
        writef(69, 1, 5, 1, "%s", ")");
    } else {
        writef(27, 1, 5, 26, "%s", " Заданы следующие надписи "_cp);
    }
    // The old rows must be wiped first, because an empty caption writes only its label and a
    // shorter one would leave old letters beside it.
    blank_cells(5, 2, 8, 70);
    int row = 2;
    for (const Caption& c : kCaptions) {
        const int len = int(strnlen(c.text, kCaption - 1));
        writef(1, row, 95, 2, "%s", c.label);
        // Centres the text on the 80-column screen: 20 characters start at column 30.
        if (len > 0) writef((80 - len) / 2, row, 15, len, "%s", c.text);
        ++row;
    }
}

void edit_caption(const Caption& c) {
    ramka(1, 4, 23, 72, 3, 0, 5);
    writef(25, 23, 5, 30, "%s", c.prompt);
    // A caption of one character or none opens empty (a stored "." is the
    // placeholder of an empty caption).
    if (strnlen(c.text, kCaption) <= 1) std::memset(c.text, 0, kCaption);
    pc::gotoxy(6, 24);
    setcursor(shortcursor);
    // The text is edited in place, and no copy is kept here to go back to.
    EditStringcol(c.text, legal, kCaption - 2, 95);
    setcursor(nocursor);
    blank_cells(1, 21, 25, 80);
}

}  // namespace

// The list is redrawn on each round, so it shows what the last item changed. Esc is turned into
// item 0, for which isptxt does nothing, and the loop ends.
void zadtxt() {
    do {
        show_captions();
        if (list_menu(
                {.box = {.type = 1, .col = 18, .row = 9, .w = 44, .h = 12, .fill = 0, .attr = 5},
                 .title = {.text = " Меню задания текста на графике "_cp, .col = 24, .row = 9, .w = 31},
                 .items = {.texts = kItems, .count = 10, .first = 0, .col = 20, .row = 10, .w = 40, .high = 95},
                 .keys = {.text = " Выбор:<%c><%c> или <0>..<9>; Ввод:<Enter>"_cp, .col = 20, .row = 25, .w = 40}},
                &otvtxt) == kEsc)
            otvtxt = 0;
        blank_cells(1, 23, 25, 80);
        isptxt();
    } while (otvtxt != 0);
}

// Editing items are looked up in kCaptions and the others handled by the switch, so a new caption
// needs a table entry and a menu text, but no new case.
void isptxt() {
    for (const Caption& c : kCaptions)
        if (c.item == otvtxt) {
            edit_caption(c);
            return;
        }
    switch (otvtxt) {
    case 2:
        menbukw();
        // The size menu occupies rows 21 to 25 and is wiped here, since menbukw leaves it on the
        // screen.
        blank_cells(1, 21, 25, 80);
        break;
    case 8:
        zappod();
        blank_cells(1, 21, 25, 80);
        break;
    case 9: {
        // htpod must run with avtr at 0; the old value is put back afterwards so that reading
        // captions does not change it for the rest of the program.
        const int keep = avtr;
        avtr = 0;
        htpod();
        avtr = keep;
        break;
    }
    default: break;
    }
}

// With first = 1 the chosen number is itself the size, so list_menu can work on bukw without
// conversion.
void menbukw() {
    list_menu({.box = {.type = 1, .col = 27, .row = 21, .w = 26, .h = 5, .fill = 1, .attr = 5},
               .title = {.text = "Выбор размера шрифта"_cp, .col = 30, .row = 21, .w = 20},
               .items = {.texts = kSizes, .count = 3, .first = 1, .col = 29, .row = 22, .w = 22, .high = 95}},
              &bukw);
    setcolort(7);
}

}  // namespace chartbook
