#pragma once
// Procedural meshes: the shapes the scenes are made of. Texture coordinates are in world units
// (metres) unless a function says otherwise, so a material's uvScale gives repeats per metre.
// Every mesh comes out wound the way the renderers cull (Mesh::orientTriangles).

#include <vector>

#include "engine/render/Mesh.h"

namespace engine::meshes {

/// Box of `size` (world units) centred on the origin, one flat face per side.
Mesh box(Vec3 size);
/// Quad in the x-z plane facing +y, `width` across x and `depth` along z, centred on the origin,
/// cut into `cellsX` x `cellsZ` cells (renderers that light vertices need them on big surfaces).
Mesh plane(float width, float depth, int cellsX = 1, int cellsZ = 1);
/// Flat convex polygon in the x-z plane facing +y; `points` are (x, z) in order around the rim.
Mesh polygon(const std::vector<Vec2>& points);
/// Upright cylinder (axis y) centred on the origin, with end caps; at least 3 `segments`.
Mesh cylinder(float radius, float height, int segments);
/// Upright open tube (no caps) of `radius` from y = 0 to `height`; seen from outside (or inside
/// when `inward`).
Mesh tube(float radius, float height, int segments, bool inward = false);
/// Solid turned about the y axis from a profile of (radius, y) points listed bottom to top. A point
/// given twice in a row makes a sharp edge there; radius 0 closes an end. u runs once around, v is
/// the height y itself.
Mesh lathe(const std::vector<Vec2>& profile, int segments);
/// Sphere of `radius` centred on the origin; u runs once around the y axis, v from 0 at the bottom
/// pole to 1 at the top.
Mesh sphere(float radius, int segments, int rings);

}  // namespace engine::meshes
