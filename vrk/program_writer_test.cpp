/*
 * Paints windows into text video memory and compares the Pascal source that picture_program
 * returns for them with text written out by hand. A test builds its window with fill or paint,
 * which both hand back the rectangle to pass on, and then checks the whole program, single lines
 * of it, or the drawing statements that body cuts out. The screen is the shared state between the
 * two steps, so the cells must be in place before picture_program runs.
 */
#include "vrk/program_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/text.h"

namespace vrk {
namespace {

using namespace pc::literals;

class ProgramWriter : public ::testing::Test {
protected:
    void SetUp() override { pc::boot_for_test(); }

    // Puts a window at (x1, y1): rows of characters and rows of attributes,
    // one two-digit hex attribute per cell.
    static WindowRect paint(int x1, int y1, const std::vector<std::string>& chars,
                            const std::vector<std::vector<uint8_t>>& attrs) {
        // Characters and attributes are read with the same indices, so attrs needs at least as
        // many rows and columns as chars.
        for (size_t row = 0; row < chars.size(); ++row)
            for (size_t col = 0; col < chars[row].size(); ++col)
                set_cell(x1 + int(col), y1 + int(row), uint8_t(chars[row][col]), attrs[row][col]);
        // The width comes from the first row alone: there must be at least one row, and all rows
        // need the same length. Three characters at x1 = 40 give x2 = 42.
        return {x1, y1, x1 + int(chars[0].size()) - 1, y1 + int(chars.size()) - 1};
    }
    static WindowRect fill(int x1, int y1, int w, int h, uint8_t attr) {
        fill_rect(x1, y1, x1 + w - 1, y1 + h - 1, ' ', attr);
        return {x1, y1, x1 + w - 1, y1 + h - 1};
    }

    // The statements between the window's own Window() line and the closing one.
    static std::vector<std::string> body(const WindowRect& r) {
        std::vector<std::string> lines = picture_program(r);
        std::vector<std::string> out;
        bool in = false;
        // The order of the three steps keeps both Window lines out: the closing one ends the loop
        // before it is stored, and the opening one sets the flag only after the store. Element 0
        // of the result is therefore the line with the colours and ClrScr, element 1 the first
        // drawing statement.
        for (const std::string& line : lines) {
            if (line == "   Window(1,1,80,25);") break;
            if (in) out.push_back(line);
            if (line == "   Window(x1,y1,x2,y2);") in = true;
        }
        return out;
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& line : lines) s += line + "\n";
        return s;
    }
};

TEST_F(ProgramWriter, WholeProgramForAWord) {
    // 8 x 3 blue spaces, the first cell with white text, "Don't" in yellow at
    // columns 3..7 of row 2.
    WindowRect r = fill(30, 10, 8, 3, 0x1F);
    // Starts at 1 so that cell 0 keeps 0x1F; i = 9 lands on (31, 11). The expected
    // TextColor(White) thus comes from the first cell, not from the light gray of the other
    // blanks.
    for (int i = 1; i < 8 * 3; ++i) set_cell(30 + i % 8, 10 + i / 8, ' ', 0x17);
    const char* word = "Don't";
    // Screen column 32 is window column 3. The blank after the word, in column 8, has the same
    // blue background, so the expected write takes it along as a sixth character although its text
    // colour differs.
    for (int i = 0; i < 5; ++i) set_cell(32 + i, 11, uint8_t(word[i]), 0x1E);

    // The blanks after "begin" and "readln;" are part of the expected lines, and the final line
    // break matches the one joined adds after the last line.
    const char* expected =
        R"(Program VRK_ARI;  { Программа, рисующая картинку из VRK }
 Uses Crt;
 Var x1,y1,x2,y2 : integer; { Координаты картинки на экране }
{$IFNDEF FPC}
          Screen : array [1..4000] of byte absolute $B800:$0000; { Э К Р А Н }
{$ENDIF}
 Procedure PutSym(x,y: word;Sym: char);
 { Помещает символ Sym в видеопамять :
   соответствует позиции экрана с координатами (x,y) }
  var k0: word;
 begin
{$IFDEF FPC}
   { Видеопамяти нет: символ выводится прямо в терминал, курсор и цвета }
   { терминала сохраняются и восстанавливаются, экран не сдвигается    }
   if Sym<' ' then Sym:=' ';
   k0:=TextAttr; Flush(Output);
   write(StdOut,#27'7'#27'[',y,';',x,'H'#27'[0;');
   if k0 and 8<>0 then write(StdOut,'1;');
   if k0 and 128<>0 then write(StdOut,'5;');
   write(StdOut,Copy('3034323631353339',2*(k0 and 7)+1,2),';',
     Copy('4944424641454347',2*((k0 shr 4) and 7)+1,2),'m',Sym,#27'8');
   Flush(StdOut);
{$ELSE}
   k0:=160*(y-1)+2*x-1;  { Номер байта-символа }
   Screen[k0]:=Ord(Sym); Screen[k0+1]:=TextAttr;
{$ENDIF}
 end; { Конец PutSym ..........................}
 Procedure Picture(x1,y1,x2,y2: integer);
 begin 
   Window(x1,y1,x2,y2);
   TextBackGround(Blue); TextColor(White); ClrScr;
   TextColor(Yellow);
   GotoXY( 3, 2); write('Don''t ');
   Window(1,1,80,25);
 end; { Конец Picture.......................}
 begin 
   TextMode(CO80); TextBackGround(Black); ClrScr;
   x1:=1; y1:=1; x2:= 8; y2:= 3;
   Picture(x1,y1,x2,y2); readln; 
 end.
)"_cp;
    EXPECT_EQ(joined(picture_program(r)), expected);
}

// In the first case five of the eight cells have a black background, two red and one green, so
// black clears the window. The blank with 0x20 still needs a write because its background is
// green, while the blank with 0x07 needs none. The last cell goes through PutSym as #90, the code
// of Z.
TEST_F(ProgramWriter, StatementsForMixedCells) {
    struct Case {
        const char* name;
        std::vector<std::string> chars;
        std::vector<std::vector<uint8_t>> attrs;
        std::vector<std::string> expected;
    } cases[] = {
        {"three statements a line, control character, blink, coloured blank, last cell",
         {std::string("A\x07" "B "), "   Z"},
         {{0x07, 0x4E, 0xCE, 0x07}, {0x07, 0x20, 0x07, 0x0F}},
         {"   TextBackGround(Black); TextColor(LightGray); ClrScr;",
          "   GotoXY( 1, 1); write('A');",
          "   TextBackGround(Red);TextColor(Yellow);PutSym(x1+ 1,y1+ 0,#7);",
          "   TextColor(Yellow+Blink);",
          "   GotoXY( 3, 1); write('B');",
          "   TextBackGround(Black);TextBackGround(Green);",
          "   GotoXY( 2, 2); write(' ');",
          "   TextBackGround(Black);TextColor(White);PutSym(x1+ 3,y1+ 1,#90);"}},
        {"an unwritten last cell closes the write",
         {"x  "},
         {{0x07, 0x07, 0x07}},
         {"   TextBackGround(Black); TextColor(LightGray); ClrScr;",
          "   GotoXY( 1, 1); write('x ');",
          "   PutSym(x2,y2,#32);"}},
        {"a write takes the blanks after it up to the row's end",
         {"Hi   ", "    ."},
         {{0x1F, 0x1F, 0x1F, 0x1F, 0x1F}, {0x1F, 0x1F, 0x1F, 0x1F, 0x1F}},
         {"   TextBackGround(Blue); TextColor(White); ClrScr;",
          "   GotoXY( 1, 1); write('Hi   ');",
          "   PutSym(x1+ 4,y1+ 1,#46);"}},
        {"one background only: no statements",
         {"    ", "    "},
         {{0x3A, 0x30, 0x30, 0x30}, {0x30, 0x30, 0x30, 0x30}},
         {"   TextBackGround(Cyan); TextColor(LightGreen); ClrScr;"}},
        {"equal counts: the lower colour clears; a blinking first colour",
         {"  ", "  "},
         {{0x95, 0x50, 0x10, 0x50}, {0x10, 0x50, 0x10, 0x50}},
         {"   TextBackGround(Blue); TextColor(Magenta+Blink); ClrScr;",
          "   TextBackGround(Magenta);",
          "   GotoXY( 2, 1); write(' ');",
          "   TextBackGround(Blue);TextBackGround(Magenta);PutSym(x1+ 1,y1+ 1,#32);"}},
    };
    // Windows start at rows 1, 4, 6, 9 and 12, one free row apart, yet the expected coordinates
    // stay relative to each window.
    int row = 1;
    for (const Case& c : cases) {
        WindowRect r = paint(40, row, c.chars, c.attrs);
        row += int(c.chars.size()) + 1;
        EXPECT_EQ(joined(body(r)), joined(c.expected)) << c.name;
    }
}

TEST_F(ProgramWriter, ControlCharacterAtTheStartAndTheSizeLine) {
    // The literal is split because a hex escape would otherwise swallow the b and c as further
    // digits.
    WindowRect r = paint(1, 1, {std::string("\x07") + "bc"}, {{0x07, 0x07, 0x07}});
    EXPECT_EQ(body(r)[1], "   PutSym(x1+ 0,y1+ 0,#7);");

    struct Size {
        int w, h;
        const char* line;
    } sizes[] = {{80, 25, "   x1:=1; y1:=1; x2:=80; y2:=25;"}, {9, 5, "   x1:=1; y1:=1; x2:= 9; y2:= 5;"}};
    for (const Size& s : sizes) {
        std::vector<std::string> lines = picture_program(fill(1, 1, s.w, s.h, 0x07));
        ASSERT_GE(lines.size(), 7u);
        // The third line from the end sets the corners; the call of Picture and " end." follow it.
        // A one-digit size is padded to two places.
        EXPECT_EQ(lines[lines.size() - 3], s.line);
        EXPECT_EQ(lines.back(), " end.");
    }
}

TEST_F(ProgramWriter, QuotesAreDoubledAndNonAsciiPassesAsCp866) {
    // The full stop fills the last cell, which is not part of the write, so the literal holds just
    // the two quotes and the byte between them.
    WindowRect r = paint(1, 1, {std::string("'") + "\x8F" + "'" + "."}, {{0x07, 0x07, 0x07, 0x07}});
    EXPECT_EQ(body(r)[1], "   GotoXY( 1, 1); write('''\x8F''');");
}

}  // namespace
}  // namespace vrk
