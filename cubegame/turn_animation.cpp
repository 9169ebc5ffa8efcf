// turn_animation.cpp - the frames of a turning layer.
//
// Painting follows the view: the parts of the cube behind the turning layer
// first (X: layers to its left, Y: below, Z: behind), then the exposed cut
// face of those parts, the turning layer's two sides that face the viewer
// (marked style, colours as before the turn), its end face, and last the
// parts in front of it. Flat faces beside the view are not touched.
#include "cubegame/turn_animation.h"

#include <cmath>
#include <numbers>

#include "cubegame/cube_model.h"
#include "cubegame/cube_picture.h"
#include "platform/graphics/graphics.h"

namespace cubegame {

namespace {

struct Ellipse {
    double a_len, b_len;  // A, B
    Vec2 p, q;            // the tilted axes
    double a;             // angle between the corners that start and end a side
};

// Each ellipse runs through the four corners of its layer's cross-section
// (Z's within four pixels). X's axes are (-S, C) and (C, S) for its cosine
// C = 0.95 and sine S = 0.313 of the tilt; Y's cross-section lies flat, so
// its axes take the same form with the two exchanged, and Z's face the
// viewer, (C, S) and (S, -C).
Ellipse axis_ellipse(int axis) {
    switch (axis) {
    case AXIS_X: return {63.167, 25.505, {-0.313, 0.95}, {0.95, 0.313}, 1.372};
    case AXIS_Y: return {72.252, 27.954, {-0.962, 0.273}, {0.273, 0.962}, 1.895};
    default: return {63.994, 59.857, {0.777, 0.629}, {0.629, -0.777}, 1.366};
    }
}

Vec2 operator+(Vec2 l, Vec2 r) { return {l.x + r.x, l.y + r.y}; }
Vec2 operator-(Vec2 l, Vec2 r) { return {l.x - r.x, l.y - r.y}; }
Vec2 operator*(double s, Vec2 v) { return {s * v.x, s * v.y}; }
double dot(Vec2 l, Vec2 r) { return l.x * r.x + l.y * r.y; }

// Centre of the cross-section of layer k: X its left plane, Y its bottom
// plane, Z its front plane.
Vec2 layer_centre(int axis, int k) {
    const double half_fix = size_fix / 2.0;
    switch (axis) {
    case AXIS_X: return {160.0 + k * cell_width() - half_fix, 180.0};
    case AXIS_Y: return {210.0 - size_fix, 220.0 - k * cell_height() + half_fix};
    default: return {190.0 + k * oblique_step() - half_fix, 200.0 - k * oblique_step() - half_fix};
    }
}

// A layer's thickness as a screen step along the axis (X right, Y up, Z back).
Vec2 thickness(int axis) {
    switch (axis) {
    case AXIS_X: return {double(cell_width()), 0.0};
    case AXIS_Y: return {0.0, -double(cell_height())};
    default: return {double(oblique_step()), -double(oblique_step())};
    }
}

// From the hidden end of a layer towards the end the viewer sees.
Vec2 towards_viewer(int axis) {
    const Vec2 t = thickness(axis);
    return axis == AXIS_Z ? -1.0 * t : t;
}

// Screen point of a cube corner (x, y, z in cells, 0..N).
Vec2 cube_point(int x, int y, int z) {
    return {140.0 + x * cell_width() + z * oblique_step(), 240.0 - y * cell_height() - z * oblique_step()};
}

int pixel(double v) { return int(v + 0.5); }

void quad(Vec2 corner, Vec2 e1, Vec2 e2, int outline, int pattern, int colour) {
    const Vec2 c1 = corner + e1, c2 = corner + e1 + e2, c3 = corner + e2;
    const int pts[8] = {pixel(corner.x), pixel(corner.y), pixel(c1.x), pixel(c1.y),
                        pixel(c2.x),     pixel(c2.y),     pixel(c3.x), pixel(c3.y)};
    fill_quad(pts, outline, pattern, colour);
}

void grey_quad(Vec2 corner, Vec2 e1, Vec2 e2) { quad(corner, e1, e2, pc::LIGHTGRAY, pc::SOLID_FILL, pc::LIGHTGRAY); }

int colour_at(int face, int axis, int layer, int i, int j) {
    return cube_faces[face][face_cell(face, frame_cell_position(axis, layer, i, j))];
}

// The two sides of layer k's box (at `shift` from the frame) that face the
// viewer, cell by cell in the marked style.
void draw_layer_sides(int axis, int k, const TurnFrame& f, Vec2 shift) {
    const int n = cube_size;
    const Vec2 t = thickness(axis);
    const Vec2 p = f.p + shift;
    const FacingSides facing = facing_sides(axis, f);
    const bool side0 = facing.along_b == 0, side2 = facing.along_a == 2;
    const int face_b = frame_side_face(axis, facing.along_b), face_a = frame_side_face(axis, facing.along_a);
    for (int i = 0; i < n; ++i) {
        const Vec2 along_b = side0 ? p + i * f.b1 : p + n * f.a1 + i * f.b1;
        quad(along_b, t, f.b1, pc::WHITE, pc::INTERLEAVE_FILL, colour_at(face_b, axis, k, side0 ? 0 : n - 1, i));
        const Vec2 along_a = side2 ? p + i * f.a1 : p + n * f.b1 + i * f.a1;
        quad(along_a, t, f.a1, pc::WHITE, pc::INTERLEAVE_FILL, colour_at(face_a, axis, k, i, side2 ? 0 : n - 1));
    }
}

// The end of the box the viewer sees: the outer face turning with its
// colours, or a grey cut face inside the cube.
void draw_layer_end(int axis, int k, const TurnFrame& f, Vec2 shift, bool outer) {
    const int n = cube_size;
    Vec2 p = f.p + shift;
    if (axis != AXIS_Z) p = p + thickness(axis);
    if (!outer) return grey_quad(p, n * f.a1, n * f.b1);
    const int face = frame_side_face(axis, 4);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            quad(p + i * f.a1 + j * f.b1, f.a1, f.b1, pc::LIGHTGRAY, pc::SOLID_FILL, colour_at(face, axis, k, i, j));
}

// A layer that stays put, plain: its strips on the faces of the view, and
// the end face of the view when it is that layer's.
void draw_standing_layer(int axis, int j) {
    const int m = cube_size - 1;
    switch (axis) {
    case AXIS_X:
        draw_face_column(FRONT, j, PLAIN);
        draw_face_column(TOP, j, PLAIN);
        if (j == m) draw_face(RIGHT, PLAIN);
        break;
    case AXIS_Y:
        draw_face_row(FRONT, j, PLAIN);
        draw_face_row(RIGHT, j, PLAIN);
        if (j == m) draw_face(TOP, PLAIN);
        break;
    default:
        draw_face_column(RIGHT, j, PLAIN);
        draw_face_row(TOP, j, PLAIN);
        if (j == 0) draw_face(FRONT, PLAIN);
        break;
    }
}

// The grey face that the layers behind the turning one show where it has
// turned away: X at x = k, Y at y = k, Z at z = k + 1.
void draw_standing_cut(int axis, int k) {
    const int n = cube_size;
    switch (axis) {
    case AXIS_X: return grey_quad(cube_point(k, 0, 0), cube_point(k, n, 0) - cube_point(k, 0, 0),
                                  cube_point(k, 0, n) - cube_point(k, 0, 0));
    case AXIS_Y: return grey_quad(cube_point(0, k, 0), cube_point(n, k, 0) - cube_point(0, k, 0),
                                  cube_point(0, k, n) - cube_point(0, k, 0));
    default: return grey_quad(cube_point(0, 0, k + 1), cube_point(n, 0, k + 1) - cube_point(0, 0, k + 1),
                              cube_point(0, n, k + 1) - cube_point(0, 0, k + 1));
    }
}

}  // namespace

TurnFrame turn_frame(int axis, int layer, int direction, int o) {
    const Ellipse e = axis_ellipse(axis);
    const double pi = std::numbers::pi, a = e.a;
    double t1, t2;
    if (direction == 0) {
        t1 = (5 - o) * a / 5;
        t2 = a + (5 - o) * (pi - a) / 5;
    } else {
        t1 = a + o * (pi - a) / 5;
        t2 = o * a / 5;
    }
    auto at = [&](double t) { return (e.a_len * std::cos(t)) * e.p + (e.b_len * std::sin(t)) * e.q; };
    const Vec2 centre = layer_centre(axis, layer);
    const double s = 1 - 2 * direction, n = cube_size;
    TurnFrame f;
    f.p = centre + at(t1);
    f.a1 = (1.0 / n) * (centre - s * at(t2) - f.p);
    f.b1 = (1.0 / n) * (centre + s * at(t2) - f.p);
    return f;
}

// A side of the box faces the viewer when its outward normal points against
// the way from the layer's hidden end to its seen end.
FacingSides facing_sides(int axis, const TurnFrame& f) {
    const Vec2 view = towards_viewer(axis);
    Vec2 n0 = {f.b1.y, -f.b1.x};  // outward normal of the side through P along b1
    if (dot(n0, f.a1) > 0) n0 = -1.0 * n0;
    Vec2 n2 = {f.a1.y, -f.a1.x};  // outward normal of the side through P along a1
    if (dot(n2, f.b1) > 0) n2 = -1.0 * n2;
    return {dot(n0, view) < 0 ? 0 : 1, dot(n2, view) < 0 ? 2 : 3};
}

CubePos frame_cell_position(int axis, int layer, int i, int j) {
    const int m = cube_size - 1;
    switch (axis) {
    case AXIS_X: return {layer, j, m - i};
    case AXIS_Y: return {m - i, layer, j};
    default: return {m - j, m - i, layer};
    }
}

int frame_side_face(int axis, int side) {
    static constexpr int kFaces[3][5] = {
        {BACK, FRONT, BOTTOM, TOP, RIGHT},
        {RIGHT, LEFT, FRONT, BACK, TOP},
        {TOP, BOTTOM, RIGHT, LEFT, FRONT},
    };
    return kFaces[(axis - 1) % 3][side % 5];
}

int face_cell(int face, CubePos pos) {
    const int n = cube_size;
    switch (face) {
    case FRONT:
    case BACK: return pos.y * n + pos.x;
    case LEFT:
    case RIGHT: return pos.y * n + pos.z;
    default: return pos.z * n + pos.x;
    }
}

void draw_turn_frame(int axis, int turn_kind, int layer, int direction, int o) {
    const int n = cube_size, m = n - 1;
    clear_cube_view();
    const Vec2 t = thickness(axis), none = {0, 0};
    if (turn_kind == TURN_CUBE) {
        const TurnFrame f = turn_frame(axis, 0, direction, o);
        // Back to front: Z from the back layer, X and Y from layer 0.
        for (int step = 0; step < n; ++step) {
            const int j = axis == AXIS_Z ? m - step : step;
            draw_layer_sides(axis, j, f, j * t);
        }
        const int outer = axis == AXIS_Z ? 0 : m;
        draw_layer_end(axis, outer, f, outer * t, true);
        return;
    }
    const int k = layer;
    const bool z = axis == AXIS_Z;
    for (int j = z ? m : 0; z ? j > k : j < k; j += z ? -1 : 1) draw_standing_layer(axis, j);
    if (z ? k < m : k > 0) draw_standing_cut(axis, k);
    const TurnFrame f = turn_frame(axis, k, direction, o);
    draw_layer_sides(axis, k, f, none);
    draw_layer_end(axis, k, f, none, z ? k == 0 : k == m);
    for (int j = z ? k - 1 : k + 1; z ? j >= 0 : j <= m; j += z ? -1 : 1) draw_standing_layer(axis, j);
}

void animate_turn(int axis, int turn_kind, int layer, int direction) {
    int page = 0;
    for (int o = 1; o <= 4; ++o) {
        pc::setactivepage(page);
        page = (page + 1) % 2;
        pc::setvisualpage(page);
        draw_turn_frame(axis, turn_kind, layer, direction, o);
    }
}

}  // namespace cubegame
