#include "game/scenes/LaneMaterials.h"

#include "engine/physics/Physics.h"

namespace Alleycraft {

using engine::PhysicsMaterial;

PhysicsMaterial LaneMaterials::ball() { return {"ball", 0.2f, 0.0f, 0.1f}; }
PhysicsMaterial LaneMaterials::pin() { return {"pin", 0.25f, 0.0f, 0.7f}; }
PhysicsMaterial LaneMaterials::lane() { return {"lane", 0.3f, 0.001f, 0.25f}; }
PhysicsMaterial LaneMaterials::gutter() { return {"gutter", 0.3f, 0.001f, 0.2f}; }
PhysicsMaterial LaneMaterials::kickback() { return {"kickback", 0.2f, 0.0f, 0.45f}; }
PhysicsMaterial LaneMaterials::pit() { return {"pit", 1.0f, 0.3f, 0.0f}; }
// Pressed 10 cm in by a ball and pin at pit speed it holds them (about 55 J), damped past the point
// of springing back: a pin caught between the ball and the curtain takes the ball's speed into the
// curtain instead of throwing the ball back at the deck, as a rigid wall behind it would.
PhysicsMaterial LaneMaterials::cushion() { return {"pit", 1.0f, 0.3f, 0.0f, 10000.0f, 800.0f}; }

void LaneMaterials::apply(engine::Engine& engine) {
    engine::Physics& p = engine::Physics::of(engine);
    // Friction and bounce per pair, from what the surfaces are rather than from the carry they give.
    // Ball on pin: a polished urethane or resin cover on the pin's coat slides at about 0.1; pin on
    // pin, coat on coat (ionomer or nylon on itself), at about 0.25; both are hard plastic over hard
    // maple and bounce at about 0.7. Pin on deck: the coated base on the deck's laminate, about 0.2,
    // a dead knock (0.25). bench_pins --pair shows how carry leans on each (pin-pin and ball-pin
    // friction most, restitution hardly).
    // Pin-deck rolling friction stays far below the ~5 mm lever a pin tipped near 10 degrees has, or
    // tilted pins would be held up. The pit is a dead cushion.
    p.setPairMaterial("ball", "pin", {"", 0.1f, 0.0f, 0.7f});
    p.setPairMaterial("pin", "pin", {"", 0.25f, 0.0f, 0.7f});
    p.setPairMaterial("pin", "lane", {"", 0.2f, 0.001f, 0.25f});
    p.setPairMaterial("pin", "gutter", {"", 0.3f, 0.001f, 0.2f});
    p.setPairMaterial("pin", "kickback", {"", 0.2f, 0.0f, 0.45f});
    p.setPairMaterial("ball", "lane", {"", 0.2f, 0.0f, 0.1f});
    p.setPairMaterial("ball", "gutter", {"", 0.2f, 0.0f, 0.1f});
    p.setPairMaterial("ball", "kickback", {"", 0.2f, 0.0f, 0.3f});
    p.setPairMaterial("pin", "pit", {"", 1.0f, 0.3f, 0.0f});
    p.setPairMaterial("ball", "pit", {"", 1.0f, 0.3f, 0.0f});
    p.ignoreLayerCollision(PIN_LAYER, TRIGGER_LAYER);
}

}  // namespace Alleycraft
