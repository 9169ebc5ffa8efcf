// page_formats.h - page formats.
#pragma once

namespace chartbook {

// Sets zdx, zdy from form (a custom format 10 is left alone).
void zadform();
// The page format menu.
void menform();

}  // namespace chartbook
