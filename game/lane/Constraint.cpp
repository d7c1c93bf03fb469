#include "game/lane/Constraint.h"

#include "engine/core/GameObject.h"

namespace Alleycraft {

namespace {
float clampAxis(float v, engine::Vec2 range) {
    if (v < range.x) return range.x;
    if (v > range.y) return range.y;
    return v;
}
}  // namespace

void Constraint::lateUpdate() {
    engine::Vec3 p = transform().position();
    if (constraintX) p.x = clampAxis(p.x, xAxis);
    if (constraintY) p.y = clampAxis(p.y, yAxis);
    if (constraintZ) p.z = clampAxis(p.z, zAxis);
    transform().setPosition(p);
}

}  // namespace Alleycraft
