// pending.cpp - stand-ins for the routines whose modules have not landed yet.
//
// Each one returns at once so that the work mode that reaches it goes back to
// the work-mode menu. Whoever implements a routine deletes its stand-in here.
#include <cstdio>

#include "chartbook/engine/cursor.h"
#include "chartbook/shell/frame_file.h"
#include "chartbook/shell/model.h"
#include "chartbook/shell/page_formats.h"
#include "chartbook/shell/param_choice.h"
#include "chartbook/shell/plot_menu.h"
#include "chartbook/shell/points.h"
#include "chartbook/shell/printer_dump.h"
#include "chartbook/shell/series_files.h"
#include "chartbook/shell/stamp.h"
#include "chartbook/shell/table_files.h"
#include "chartbook/shell/table_loading.h"
#include "chartbook/shell/table_transforms.h"
#include "chartbook/shell/task_files.h"

namespace chartbook {

// stamp
void pehidex(int, int, int) {}

// series and films
void htpakf() { fpak[0] = 0; }
void htpakser() { fpakser[0] = 0; }
void zapser(int) {}
void zapflm(int) {}
void mformsf() { nform = 0; }
void formser(int, int* otv) { *otv = 1; }
void formflm(int, int* otv) { *otv = 1; }

// graphic cursor: the cross stays where it is, the readout shows 0
int GRM(int, int, int, int* x4, int* y4, float* znx, float* zny, int) {
    *x4 = *y4 = 5;
    *znx = *zny = 0;
    return 0;
}
void savekrest(int, int) {}
void restorekrest(int, int) {}
void nankrest(int, int) {}

// printer dumps: nothing is printed
void PrEGAScr0() {}
void PrEGAScr1() {}

}  // namespace chartbook
