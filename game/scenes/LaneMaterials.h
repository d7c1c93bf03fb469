#pragma once
// The surfaces of the lane and how each pair behaves in contact: values of the real materials, not
// values that make the pins fall right (bench_pins checks what they give against real bowling).

#include "engine/physics/PhysicsMaterial.h"

namespace engine {
class Engine;
}

namespace Alleycraft {

struct LaneMaterials {
    /// Collision layers: pins never meet the lane's triggers (only balls matter there, and a pile of
    /// pins inside the pit's volume would cost a deep overlap test per pin and step).
    static constexpr int PIN_LAYER = 1;
    static constexpr int TRIGGER_LAYER = 2;

    static engine::PhysicsMaterial ball();
    static engine::PhysicsMaterial pin();
    static engine::PhysicsMaterial lane();  // approach, lane and pin deck
    static engine::PhysicsMaterial gutter();
    static engine::PhysicsMaterial kickback();
    static engine::PhysicsMaterial pit();      // the floor: dead, so fallen pins settle
    static engine::PhysicsMaterial cushion();  // the hanging curtain at the back: dead and soft
    /// Gives `engine`'s physics the settings of every pair of the surfaces above, and the layers' rule.
    static void apply(engine::Engine& engine);
};

}  // namespace Alleycraft
