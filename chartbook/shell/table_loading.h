// table_loading.h - interactive loading of the data tables (work mode 0).
#pragma once

namespace chartbook {

// Loads 1..3 tables by hand or from files; *otvf = 1 when the user left the
// count menu with Esc (no table loaded anew), else 0.
void htfailam(int* otvf);

}  // namespace chartbook
