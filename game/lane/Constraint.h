#pragma once
// Clamps its object's world position per axis once per frame, after every other update.

#include "engine/core/Component.h"

namespace Alleycraft {

class Constraint : public engine::Component {
public:
    bool constraintX = false;
    bool constraintY = false;
    bool constraintZ = false;
    engine::Vec2 xAxis{-10.0f, 10.0f};  // (lowest, highest) x, world units
    engine::Vec2 yAxis{0.0f, 40.0f};    // (lowest, highest) y, world units
    engine::Vec2 zAxis{0.0f, 40.0f};    // (lowest, highest) z, world units

    void lateUpdate() override;
};

}  // namespace Alleycraft
