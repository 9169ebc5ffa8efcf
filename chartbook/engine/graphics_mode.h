// graphics_mode.h - graphics mode for the pages: started with autodetection,
// and text styles set with a check; a failure of either ends the program.
#pragma once

namespace chartbook {

// Starts graphics mode with autodetection; on failure prints
// " Graphics System Error: %s\n" and ends the program with exit code 1.
// Sets MaxX and MaxY.
void Initialize();
// settextstyle with a check of the graphics result; on an error leaves
// graphics mode, prints the error and ends the program with exit code 1.
void changetextstyle(int font, int direction, int charsize);

}  // namespace chartbook
