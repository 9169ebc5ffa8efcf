// stamp.h - the identification stamp of a drawn page.
#pragma once

namespace chartbook {

// Draws the stamp chosen by kod in the upper left corner of the page, where
// it fits beside the title (the three values GR returned).
void pehidex(int ogxin, int ogyin, int ogstrin);

}  // namespace chartbook
