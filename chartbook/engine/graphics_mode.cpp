// graphics_mode.cpp - graphics mode for the pages, started and given its
// text styles with a check of the graphics result.
#include "chartbook/engine/graphics_mode.h"

#include "chartbook/document/model.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"

namespace chartbook {

namespace {

[[noreturn]] void graphics_error(int code) {
    pc::printf(" Graphics System Error: %s\n", pc::grapherrormsg(code));
    pc::exit(1);
}

}  // namespace

void Initialize() {
    GraphDriver = pc::DETECT;
    pc::initgraph(&GraphDriver, &GraphMode, "");
    ErrorCode = pc::graphresult();
    if (ErrorCode != pc::grOk) graphics_error(ErrorCode);
    MaxX = pc::getmaxx();
    MaxY = pc::getmaxy();
}

void changetextstyle(int font, int direction, int charsize) {
    pc::graphresult();
    pc::settextstyle(font, direction, charsize);
    ErrorCode = pc::graphresult();
    if (ErrorCode != pc::grOk) {
        pc::closegraph();
        graphics_error(ErrorCode);
    }
}

}  // namespace chartbook
