// stamp.h - the identification stamp of a drawn page.
#pragma once

namespace chartbook {

// Draws the stamp chosen by kod in the upper left corner of the page, where
// it fits beside the title (the three values GR returned: the right-hand
// limit of the stamp area, its lower limit and the width its texts are
// fitted to).
void pehidex(int ogxin, int ogyin, int ogstrin);

// A date line "DD.MM.YYг" (year counted from 1980) at (x, y) and the time
// line "HH:MM:SS" one line of height hbukw (plus smbukw pixels) below it.
void pind(int x, int y, int hbukw, int smbukw, int sec, int min, int hour, int day, int month, int year);
// The DOS modification date and time of a file, split (seconds in steps of
// two, year counted from 1980); false when the file cannot be opened.
bool inffile(const char* file, int* sec, int* min, int* hour, int* day, int* month, int* year);
// The current date and time, split the same way.
void inftime(int* sec, int* min, int* hour, int* day, int* month, int* year);

}  // namespace chartbook
