// viewer.h - the frame viewer.
#pragma once

namespace chartbook {

// The key loop of a drawn page: leaves its answer in rev (0 next, 1 previous,
// 2 back to the menus, 3 edit) and, in modes 3..5, has moved aa.
void Pause();

}  // namespace chartbook
