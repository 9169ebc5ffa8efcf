// program_writer.cpp - scans the working window and writes the Turbo Pascal
// program that draws it again.
#include "vrk/program_writer.h"

#include <array>
#include <cstdio>

#include "platform/text.h"

namespace vrk {

using namespace pc::literals;

namespace {

constexpr std::array<const char*, 16> kColourNames = {
    "Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "LightGray",
    "DarkGray", "LightBlue", "LightGreen", "LightCyan", "LightRed", "LightMagenta", "Yellow", "White"};

// The program's head. Turbo Pascal reaches the screen through the array
// Screen at B800h. Free Pascal on a terminal has no video memory: there
// PutSym writes the cell straight to the terminal, past Crt, with the
// terminal's cursor and colours saved around it (ESC 7 ... ESC 8), so that
// no cell scrolls the screen, not even (80, 25). The colours are those Crt
// uses for the same TextAttr (light grey text and black background as the
// terminal's own). A terminal takes codes 0..31 as controls, not glyphs:
// they become blanks there.
constexpr const char* kHeader[] = {
    "Program VRK_ARI;  { Программа, рисующая картинку из VRK }"_cp,
    " Uses Crt;",
    " Var x1,y1,x2,y2 : integer; { Координаты картинки на экране }"_cp,
    "{$IFNDEF FPC}",
    "          Screen : array [1..4000] of byte absolute $B800:$0000; { Э К Р А Н }"_cp,
    "{$ENDIF}",
    " Procedure PutSym(x,y: word;Sym: char);",
    " { Помещает символ Sym в видеопамять :"_cp,
    "   соответствует позиции экрана с координатами (x,y) }"_cp,
    "  var k0: word;",
    " begin",
    "{$IFDEF FPC}",
    "   { Видеопамяти нет: символ выводится прямо в терминал, курсор и цвета }"_cp,
    "   { терминала сохраняются и восстанавливаются, экран не сдвигается    }"_cp,
    "   if Sym<' ' then Sym:=' ';",
    "   k0:=TextAttr; Flush(Output);",
    "   write(StdOut,#27'7'#27'[',y,';',x,'H'#27'[0;');",
    "   if k0 and 8<>0 then write(StdOut,'1;');",
    "   if k0 and 128<>0 then write(StdOut,'5;');",
    "   write(StdOut,Copy('3034323631353339',2*(k0 and 7)+1,2),';',",
    "     Copy('4944424641454347',2*((k0 shr 4) and 7)+1,2),'m',Sym,#27'8');",
    "   Flush(StdOut);",
    "{$ELSE}",
    "   k0:=160*(y-1)+2*x-1;  { Номер байта-символа }"_cp,
    "   Screen[k0]:=Ord(Sym); Screen[k0+1]:=TextAttr;",
    "{$ENDIF}",
    " end; { Конец PutSym ..........................}"_cp,
    " Procedure Picture(x1,y1,x2,y2: integer);",
    " begin ",
    "   Window(x1,y1,x2,y2);",
};

std::string colour_name(int colour) {
    if (colour & kBlinkBit) return std::string(kColourNames[size_t(colour - kBlinkBit) & 15]) + "+Blink";
    return kColourNames[size_t(colour) & 15];
}

std::string format(const char* fmt, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

// One cell of the scan; -1 in a field means nothing has to be written for it.
struct ScanCell {
    int background, foreground, column, row, character;
};

// Collects the statements: up to three on one line, and the growing
// "GotoXY(..); write('..." of a run of characters on a line of its own.
struct StatementWriter {
    explicit StatementWriter(std::vector<std::string>& out) : lines(out) {}
    std::vector<std::string>& lines;
    std::string statements = "   ";
    int count = 0;
    std::string pending;
    bool has_pending = false;
    int last_column = 0, last_row = 0;

    void flush_statements() {
        if (count == 0) return;
        lines.push_back(statements);
        statements = "   ";
        count = 0;
    }
    void add(const std::string& statement) {
        statements += statement;
        if (++count == 3) flush_statements();
    }
    void close_pending() {
        if (!has_pending) return;
        lines.push_back(pending + "');");
        has_pending = false;
    }
    void append(char ch, int column) {
        pending += ch;
        if (ch == '\'') pending += '\'';
        last_column = column;
    }
    bool continues(int column, int row) const { return has_pending && last_row == row && last_column + 1 == column; }
    void start(char ch, int column, int row) {
        flush_statements();
        pending = format("   GotoXY(%2d,%2d); write('", column, row);
        has_pending = true;
        last_row = row;
        append(ch, column);
    }
};

}  // namespace

std::vector<std::string> picture_program(const WindowRect& r) {
    const int width = r.width(), height = r.height();
    std::vector<ScanCell> cells;
    cells.reserve(size_t(width * height));
    int histogram[16] = {};
    for (int row = 1; row <= height; ++row)
        for (int column = 1; column <= width; ++column) {
            const uint8_t attr = cell_attr(r.x1 + column - 1, r.y1 + row - 1);
            const int background = get_cell_background(attr);
            ++histogram[background];
            cells.push_back({background, get_cell_foreground(attr), column, row,
                             cell_char(r.x1 + column - 1, r.y1 + row - 1)});
        }
    int clear_colour = 0;
    for (int c = 1; c < 16; ++c)
        if (histogram[c] > histogram[clear_colour]) clear_colour = c;
    const int first_colour = cells.empty() ? 7 : cells.front().foreground;

    // What each cell needs, given the colours current at that point.
    int background = clear_colour, foreground = first_colour;
    for (ScanCell& cell : cells) {
        if (cell.character == ' ') {
            cell.foreground = -1;
            if (cell.background == background) cell.background = -1;
            else background = cell.background;
            if (background == clear_colour) cell.character = -1;
        } else {
            if (cell.foreground == foreground) cell.foreground = -1;
            else foreground = cell.foreground;
            if (cell.background == background) cell.background = -1;
            else background = cell.background;
        }
    }

    std::vector<std::string> lines(std::begin(kHeader), std::end(kHeader));
    lines.push_back("   TextBackGround(" + colour_name(clear_colour) + "); TextColor(" + colour_name(first_colour) +
                    "); ClrScr;");
    StatementWriter out(lines);
    for (const ScanCell& cell : cells) {
        const bool last_cell = cell.column == width && cell.row == height;
        if (cell.background >= 0) {
            out.close_pending();
            out.add("TextBackGround(" + colour_name(cell.background) + ");");
        }
        if (cell.foreground >= 0) {
            out.close_pending();
            out.add("TextColor(" + colour_name(cell.foreground) + ");");
        }
        if (cell.character >= 0) {
            if (cell.character < 32 || last_cell) {
                out.close_pending();
                out.add(format("PutSym(x1+%2d,y1+%2d,", cell.column - 1, cell.row - 1) + "#" +
                        std::to_string(cell.character) + ");");
            } else if (out.continues(cell.column, cell.row)) {
                out.append(char(cell.character), cell.column);
            } else {
                out.close_pending();
                out.start(char(cell.character), cell.column, cell.row);
            }
        } else if (out.has_pending) {
            if (last_cell) {
                out.close_pending();
                out.add("PutSym(x2,y2,#32);");
            } else if (out.continues(cell.column, cell.row)) {
                out.append(' ', cell.column);
            } else {
                out.close_pending();
            }
        }
    }
    out.flush_statements();
    out.close_pending();

    lines.push_back("   Window(1,1,80,25);");
    lines.push_back(" end; { Конец Picture.......................}"_cp);
    lines.push_back(" begin ");
    lines.push_back("   TextMode(CO80); TextBackGround(Black); ClrScr;");
    lines.push_back(format("   x1:=1; y1:=1; x2:=%2d; y2:=%2d;", width, height));
    lines.push_back("   Picture(x1,y1,x2,y2); readln; ");
    lines.push_back(" end.");
    return lines;
}

bool write_picture_program(FILE* out) {
    bool ok = true;
    for (const std::string& line : picture_program(current_window()))
        if (std::fprintf(out, "%s\n", line.c_str()) < 0) ok = false;
    return ok;
}

void draw_generate_dialog(int x1, int y1, int x2, int y2) {
    constexpr uint8_t kDialogAttr = 0x71;  // blue on light grey
    constexpr uint8_t kRedAttr = 0x74;     // red on light grey
    constexpr uint8_t kFieldAttr = 0x00;   // the black name field
    fill_rect(x1, y1, x2, y2, ' ', kDialogAttr);
    draw_box(x1, y1, x2, y2, 7, 1, 2);
    const int x = x1 + 2;
    put_text_at(x, y1 + 1, "Вы хотите сгенерировать и "_cp, kDialogAttr);
    put_text_at(x + 26, y1 + 1, "ЗАПИСАТЬ  "_cp, kRedAttr);
    put_text_at(x, y1 + 2, "на диск исходный текст программы    "_cp, kDialogAttr);
    put_text_at(x, y1 + 3, "на языке "_cp, kDialogAttr);
    put_text_at(x + 9, y1 + 3, "TurboPascal ", kRedAttr);
    put_text_at(x + 21, y1 + 3, "для вывода на  "_cp, kDialogAttr);
    put_text_at(x, y1 + 4, "экран текущего окна с параметрами:  "_cp, kDialogAttr);
    put_text_at(x1, y1 + 5, "║  X1 =     Y1 =     X2 =     Y2 =     ║"_cp, kDialogAttr);
    // The single line between the coordinates and the name, joined to the
    // double frame.
    fill_rect(x1 + 1, y1 + 6, x2 - 1, y1 + 6, 196, kDialogAttr);
    set_cell(x1, y1 + 6, 199, kDialogAttr);
    set_cell(x2, y1 + 6, 182, kDialogAttr);
    put_text_at(x1 + 2, y1 + 7, "Введите имя файла: "_cp, kDialogAttr);
    fill_rect(x1 + 21, y1 + 7, x1 + 35, y1 + 7, ' ', kFieldAttr);
}

}  // namespace vrk
