#include "game/scenes/LaneAsset.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animation.h"
#include "game/lane/BowlingPitTrigger.h"
#include "game/lane/LaneOil.h"
#include "game/lane/PinSetter.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/LaneMaterials.h"

namespace Alleycraft {

using engine::Vec3;
using D = LaneDimensions;

namespace {

// A static box between two corners (world), under `parent`.
engine::GameObject& box(engine::Engine& e, engine::GameObject& parent, std::string name, Vec3 lo, Vec3 hi,
                        const engine::PhysicsMaterial& material, bool trigger = false) {
    engine::GameObject& o = e.createObject(std::move(name), &parent);
    o.transform().setPosition((lo + hi) * 0.5f);
    auto& c = o.addComponent<engine::BoxCollider>(hi - lo);
    c.material = material;
    c.isTrigger = trigger;
    return o;
}

engine::GameObject& trigger(engine::Engine& e, engine::GameObject& parent, std::string name, std::string id, Vec3 lo,
                            Vec3 hi) {
    engine::GameObject& o = box(e, parent, std::move(name), lo, hi, {}, true);
    o.getComponent<engine::BoxCollider>()->layer = LaneMaterials::TRIGGER_LAYER;
    o.addComponent<BowlingPitTrigger>().triggerID = std::move(id);
    return o;
}

engine::AnimationClip clip(std::string name, std::initializer_list<std::pair<float, Vec3>> keys) {
    engine::AnimationClip c{std::move(name), {}};
    for (const auto& [t, p] : keys) c.keys.push_back({t, p, {}});
    return c;
}

}  // namespace

engine::GameObject& LaneAsset::build(engine::Engine& e) {
    LaneMaterials::apply(e);
    engine::GameObject& root = e.createObject("Lane");
    root.addComponent<LaneOil>();
    const float bottom = -0.4f;  // everything solid reaches down past the pit floor: nothing slips under

    box(e, root, "Approach", {-1.0f, bottom, D::FOUL_LINE_Z - D::APPROACH_LENGTH}, {1.0f, 0.0f, D::FOUL_LINE_Z},
        LaneMaterials::lane());
    // The surface is cut in two under the lane: contact points on one 19 m box come out too coarse for
    // pins. The gutters are cut where the ball meets the pins: only a ball in the gutter before that
    // is a gutter ball.
    box(e, root, "LaneBed", {-D::LANE_HALF_WIDTH, bottom, D::FOUL_LINE_Z},
        {D::LANE_HALF_WIDTH, 0.0f, D::PIN_DECK_START_Z}, LaneMaterials::lane());
    box(e, root, "PinDeck", {-D::LANE_HALF_WIDTH, bottom, D::PIN_DECK_START_Z},
        {D::LANE_HALF_WIDTH, 0.0f, D::DECK_END_Z}, LaneMaterials::lane());
    for (int side : {-1, 1}) {
        const std::string suffix = side < 0 ? "Left" : "Right";
        const float lo = std::min(side * D::LANE_HALF_WIDTH, side * D::GUTTER_OUTER_X);
        const float hi = std::max(side * D::LANE_HALF_WIDTH, side * D::GUTTER_OUTER_X);
        box(e, root, "Gutter" + suffix, {lo, bottom, D::FOUL_LINE_Z}, {hi, -D::GUTTER_DEPTH, D::GUTTER_BALL_END_Z},
            LaneMaterials::gutter())
            .setTag("Gutter");
        box(e, root, "DeckGutter" + suffix, {lo, bottom, D::GUTTER_BALL_END_Z}, {hi, -D::GUTTER_DEPTH, D::DECK_END_Z},
            LaneMaterials::gutter());
        const float kx = side * D::KICKBACK_X;
        box(e, root, std::string("Kickback") + suffix, {kx - 0.015f, bottom, D::KICKBACK_START_Z},
            {kx + 0.015f, 0.8f, D::PIT_END_Z}, LaneMaterials::kickback());
    }
    // Floor and cushion both reach down to the bottom: a pin driven into the pit's back corner (the
    // sweep bar at the quick pace throws them hard) meets solid there, not a seam to slip under.
    box(e, root, "PitFloor", {-D::GUTTER_OUTER_X, bottom, D::DECK_END_Z},
        {D::GUTTER_OUTER_X, D::PIT_FLOOR_Y, D::PIT_END_Z}, LaneMaterials::pit());
    box(e, root, "PitCushion", {-D::GUTTER_OUTER_X, bottom, D::PIT_END_Z},
        {D::GUTTER_OUTER_X, 1.0f, D::PIT_END_Z + 0.1f}, LaneMaterials::cushion());

    // The pit trigger fills the pit below the deck; the slow trigger spans lane and gutters.
    trigger(e, root, "BowlingPit", "bowlingPit", {-D::GUTTER_OUTER_X, D::PIT_FLOOR_Y, D::DECK_END_Z + 0.02f},
            {D::GUTTER_OUTER_X, -0.03f, D::PIT_END_Z});
    trigger(e, root, "SlowZone", SLOW_TRIGGER_ID, {-D::GUTTER_OUTER_X, -D::GUTTER_DEPTH, D::SLOW_TRIGGER_Z - 0.1f},
            {D::GUTTER_OUTER_X, 0.4f, D::SLOW_TRIGGER_Z + 0.1f});

    // The setter: its table comes down over the rack and rises again. For a sweep it grips the
    // standing pins by their tops and lifts them clear while the sweep bar drops in front of the
    // pins, pushes everything lying on the deck into the pit and comes back along the deck; then the
    // table sets the pins down again and rises. The bar is a kinematic body: it really pushes.
    engine::GameObject& setter = e.createObject("PinSetter", &root);
    setter.transform().setPosition({0.0f, 0.0f, D::HEAD_PIN_Z});
    auto& machine = setter.addComponent<PinSetter>();
    machine.gripHeight = SWEEP_GRIP_Y;
    engine::GameObject& table = e.createObject("Assembly", &setter);
    table.transform().setLocalPosition({0.0f, 1.0f, 0.45f});
    auto& tableAnim = table.addComponent<engine::Animation>();
    const rules::SetterTiming& at = rules::SETTER_TIMING;
    tableAnim.clips.push_back(clip("setPins", {{0.0f, {0, 1.0f, 0.45f}},
                                               {at.tableDown, {0, D::PIN_HEIGHT + 0.05f, 0.45f}},
                                               {at.tableUp, {0, D::PIN_HEIGHT + 0.05f, 0.45f}},
                                               {at.setEnd, {0, 1.0f, 0.45f}}}));
    const float lifted = SWEEP_GRIP_Y + SWEEP_LIFT;
    tableAnim.clips.push_back(clip(PinSetter::SWEEP_CLIP, {{0.0f, {0, 1.0f, 0.45f}},
                                                           {at.gripped, {0, SWEEP_GRIP_Y, 0.45f}},
                                                           {at.lifted, {0, lifted, 0.45f}},
                                                           {at.lowering, {0, lifted, 0.45f}},
                                                           {at.setDown, {0, SWEEP_GRIP_Y, 0.45f}},
                                                           {at.sweepEnd, {0, 1.0f, 0.45f}}}));
    engine::GameObject& bar = e.createObject("Sweeper", &setter);
    const float front = SWEEP_FRONT_Z - D::HEAD_PIN_Z, back = SWEEP_BACK_Z - D::HEAD_PIN_Z;
    bar.transform().setLocalPosition({0.0f, 0.8f, front});
    auto& barAnim = bar.addComponent<engine::Animation>();
    barAnim.animatePhysics = true;
    barAnim.clips.push_back(clip("sweep", {{0.0f, {0, 0.8f, front}},
                                           {at.barDown, {0, SWEEP_BAR_Y, front}},
                                           {at.barBack, {0, SWEEP_BAR_Y, back}},
                                           {at.barFront, {0, SWEEP_BAR_Y, front}},
                                           {at.barUp, {0, 0.8f, front}}}));
    // Its lower edge is at the object's origin; as wide as lane and gutters, a little thicker than it
    // looks so that no pin slips through it in a step.
    auto& barShape = bar.addComponent<engine::BoxCollider>(Vec3{2.0f * D::GUTTER_OUTER_X, SWEEP_BAR_HEIGHT, 0.05f});
    barShape.center = {0.0f, SWEEP_BAR_HEIGHT * 0.5f, 0.0f};
    barShape.material = LaneMaterials::kickback();
    auto& barBody = bar.addComponent<engine::RigidBody>();
    barBody.mass = 20.0f;
    barBody.setKinematic(true);
    barBody.kinematicMovesPush = true;
    machine.assembly = &tableAnim;
    machine.sweeper = &barAnim;
    return root;
}

}  // namespace Alleycraft
