// cursor.h - the graphic cursor of the viewer and its point readout.
#pragma once

namespace chartbook {

// The pixel (*x4, *y4) and the values (*znx, *zny) of the cursor point of
// frame nramki, dependency nzavi, point ntohki and the tenth idelt (-9..9)
// of the interval toward the next (positive) or previous point, following
// the dependency's drawing method. Sets x00, y00, ddx, ddy to the frame's.
int GRM(int nramki, int nzavi, int ntohki, int* x4, int* y4, float* znx, float* zny, int idelt);
// The 9 + 9 pixels under the cross at (x4, y4) into picgorc, picverc, and back.
void savekrest(int x4, int y4);
void restorekrest(int x4, int y4);
// Draws the cross at (x4, y4): white, black on a light background.
void nankrest(int x4, int y4);

}  // namespace chartbook
