// captions_menu.cpp - the captions menu, the caption editor and the title
// size menu.
#include "chartbook/shell/captions_menu.h"

#include <cstring>

#include "chartbook/shell/input.h"
#include "chartbook/shell/menu_kit.h"
#include "chartbook/shell/model.h"
#include "chartbook/shell/screen_kit.h"
#include "chartbook/shell/task_files.h"
#include "platform/console.h"
#include "platform/text.h"

namespace chartbook {

using namespace pc::literals;

namespace {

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
    int item;
    char* text;
    const char* label;
    const char* prompt;
};
const Caption kCaptions[] = {
    {1, ptekst, "1:", " Введите строку над графиком: "_cp},
    {3, oxtekst, "3:", " Введите строку 1 под графиком: "_cp},
    {4, oxtekst1, "4:", " Введите строку 2 под графиком: "_cp},
    {5, oxtekst2, "5:", " Введите строку 3 под графиком: "_cp},
    {6, oytekst, "6:", " Введите строку вдоль оси Y: "_cp},
    {7, oxtekstx, "7:", " Введите строку  под осью  X: "_cp},
};

void show_captions() {
    ramka(0, 3, 1, 74, 8, 0, 5);
    if (fnamepodr[0]) {
        writef(10, 1, 5, 45, "%s", " Заданы следующие надписи (текущее имя файла:"_cp);
        writef(55, 1, 95, 14, " %s ", fnamepodr);
        writef(69, 1, 5, 1, "%s", ")");
    } else {
        writef(27, 1, 5, 26, "%s", " Заданы следующие надписи "_cp);
    }
    blank_cells(5, 2, 8, 70);
    int row = 2;
    for (const Caption& c : kCaptions) {
        const int len = int(strnlen(c.text, kCaption - 1));
        writef(1, row, 95, 2, "%s", c.label);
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
    EditStringcol(c.text, legal, kCaption - 2, 95);
    setcursor(nocursor);
    blank_cells(1, 21, 25, 80);
}

}  // namespace

void zadtxt() {
    do {
        show_captions();
        if (list_menu({1, 18, 9, 44, 12, 0, 5, " Меню задания текста на графике "_cp, 24, 9, 31, kItems, 10, 0, 20, 10,
                       40, 95, " Выбор:<%c><%c> или <0>..<9>; Ввод:<Enter>"_cp, 20, 25, 40},
                      &otvtxt) == kEsc)
            otvtxt = 0;
        blank_cells(1, 23, 25, 80);
        isptxt();
    } while (otvtxt != 0);
}

void isptxt() {
    for (const Caption& c : kCaptions)
        if (c.item == otvtxt) {
            edit_caption(c);
            return;
        }
    switch (otvtxt) {
    case 2:
        menbukw();
        blank_cells(1, 21, 25, 80);
        break;
    case 8:
        zappod();
        blank_cells(1, 21, 25, 80);
        break;
    case 9: {
        const int keep = avtr;
        avtr = 0;
        htpod();
        avtr = keep;
        break;
    }
    default: break;
    }
}

void menbukw() {
    list_menu({1, 27, 21, 26, 5, 1, 5, "Выбор размера шрифта"_cp, 30, 21, 20, kSizes, 3, 1, 29, 22, 22, 95}, &bukw);
    setcolort(7);
}

}  // namespace chartbook
