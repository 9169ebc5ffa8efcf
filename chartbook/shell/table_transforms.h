// table_transforms.h - the table modification menu and its transforms.
#pragma once

namespace chartbook {

// The modification menu: sets vyiz (Esc gives 0).
void mvizm();
// Carries out vyiz 1..8.
void ispvizm();

}  // namespace chartbook
