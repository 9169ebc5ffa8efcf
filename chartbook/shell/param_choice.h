// param_choice.h - manual parameter choice and scheme review.
#pragma once

namespace chartbook {

// The whole manual choice; *otvp = 1 when the user left the first question with Esc.
void vybpar(int* otvp);
// The drawing-method menu over tz 0..9; *ottz = 1 on Esc.
void mtipz(int* ottz);
// Shows the scheme of all hp frames.
void pehvpar();
// The scheme review menu: sets otv7 0..3 (Esc gives 0).
void menotv();
// The default arrangement vraz for hp frames.
void zvraz();

}  // namespace chartbook
