// turn_animation.h - the four frames of a turn, drawn before the model turns.
//
// The turning layer is drawn as a box whose cross-section is a parallelogram
// at corner P with sides N a1 and N b1, swept across the layer's thickness.
// Its corners ride on a tilted ellipse around the centre O of the layer's
// cross-section: a point at angle t lies at O + u p + v q, u = A cos t,
// v = B sin t, p and q the ellipse's tilted axes. Before the turn (frame 0)
// P sits on one corner of the layer and after it (frame 5) on the corner the
// turn takes it to; frames 1 to 4 are shown.
#pragma once

namespace cubegame {

struct Vec2 {
    double x, y;
};

struct TurnFrame {
    Vec2 p, a1, b1;
};

// The parallelogram of frame o (0..5) of a turn of layer k (0 for a
// whole-cube turn) about axis 1..3 in direction 0 or 1.
TurnFrame turn_frame(int axis, int layer, int direction, int o);

// The sides of the box that face the viewer in a frame: 0 or 1 of the pair
// along b1, 2 or 3 of the pair along a1 (numbers as frame_side_face).
struct FacingSides {
    int along_b, along_a;
};
FacingSides facing_sides(int axis, const TurnFrame& f);

// Where the cells of a turning layer come from, frame by frame: the cell i
// steps along a1 and j steps along b1 from P in layer k, as a position
// (x, y, z) of the cube before the turn.
struct CubePos {
    int x, y, z;
};
CubePos frame_cell_position(int axis, int layer, int i, int j);

// The face whose cells a side of the cross-section carries: side 0 is the
// side through P along b1, 1 the one opposite, 2 the side through P along
// a1, 3 the one opposite; 4 is the end face the oblique view shows.
int frame_side_face(int axis, int side);

// The cell index (row * N + column) of the face at a position on it.
int face_cell(int face, CubePos pos);

// Shows the four frames of a turn (turn_kind 1 one layer, 2 the whole cube),
// each drawn on the hidden page and then put in view.
void animate_turn(int axis, int turn_kind, int layer, int direction);
// Draws frame o on the active page.
void draw_turn_frame(int axis, int turn_kind, int layer, int direction, int o);

}  // namespace cubegame
