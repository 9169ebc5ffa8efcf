// pending.cpp - stand-ins for the routines whose modules have not landed yet.
//
// Each one returns at once so that the work mode that reaches it goes back to
// the work-mode menu. Whoever implements a routine deletes its stand-in here.
#include <cstdio>

#include "chartbook/engine/page.h"
#include "chartbook/engine/plot_fonts.h"
#include "chartbook/engine/viewer.h"
#include "chartbook/shell/frame_file.h"
#include "chartbook/shell/model.h"
#include "chartbook/shell/page_formats.h"
#include "chartbook/shell/param_choice.h"
#include "chartbook/shell/plot_menu.h"
#include "chartbook/shell/points.h"
#include "chartbook/shell/series_files.h"
#include "chartbook/shell/stamp.h"
#include "chartbook/shell/table_files.h"
#include "chartbook/shell/table_loading.h"
#include "chartbook/shell/table_transforms.h"
#include "chartbook/shell/task_files.h"

namespace chartbook {

// plotting menu: item 9 leads back to the work-mode menu
void menpostr(int* otwz) {
    otv1 = 9;
    *otwz = 0;
}
void ispzad() {}
void mennrnz(int* otnrnz) { *otnrnz = 1; }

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

// data tables: nothing loaded anew, the parameter choice follows
void htfailam(int* otvf) { *otvf = 0; }

// page formats
void zadform() {}
void menform() {}

// parameter choice: every path leads back to the parameter-choice menu
void vybpar(int* otvp) { *otvp = 1; }
void mtipz(int* ottz) { *ottz = 1; }
void pehvpar() {}
void menotv() { otv7 = 0; }
void zvraz() {}

// table transforms
void mvizm() { vyiz = 0; }
void ispvizm() {}

// engine: the viewer goes back to the menus
void GR(int* ogxin, int* ogyin, int* ogstrin) { *ogxin = *ogyin = *ogstrin = 0; }
void zmark(int, char* buff) { buff[0] = 0; }
void fumdlstr(const char*, int, int, int* multn) { *multn = multx; }
void zadfont(int) {}
void Pause() { rev = 2; }

}  // namespace chartbook
