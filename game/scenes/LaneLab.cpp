#include "game/scenes/LaneLab.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/core/HubComponent.h"
#include "game/lane/Ball.h"
#include "game/lane/Pin.h"
#include "game/scenes/BallAsset.h"
#include "game/scenes/LaneAsset.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/PinAsset.h"

namespace Alleycraft {

using engine::Vec3;

namespace {

// Hears the hub for one roll: the pins' reports and the ball's arrival.
class LabWatch : public HubComponent {
public:
    int reports = 0;
    double arrivedAt = -1.0;  // game time of the first arrival, or -1
    LabWatch() {
        subscribeWhileEnabled<BaseGameManager::OnPinDown>(&LabWatch::onPinDown);
        subscribeWhileEnabled<BaseGameManager::OnBallHitBowlingPit>(&LabWatch::onBallHitBowlingPit);
    }
    void onPinDown() { ++reports; }
    void onBallHitBowlingPit(const std::string& id) {
        if (arrivedAt < 0.0 && id.find("Pit") != std::string::npos) arrivedAt = time().time();
    }
};

struct Lab {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    LabWatch* watch = nullptr;
    explicit Lab(const LaneLabOptions& o) {
        engine::Physics& physics = engine::Physics::of(engine);
        if (o.contactStepDistance > 0.0f) physics.setContactStepDistance(o.contactStepDistance);
        if (o.solverIterations > 0) physics.setSolverIterations(o.solverIterations);
        LaneAsset::build(engine);
        for (const LaneLabOptions::Pair& p : o.pairs) physics.setPairMaterial(p.a, p.b, p.combined);
        PinAsset::registerTemplates(engine, o.shape);
        engine.instantiate("Pins1");
        watch = &engine.createObject("LabWatch").addComponent<LabWatch>();
    }
    LaneLabResult result() const {
        LaneLabResult r;
        for (const Pin* p : engine.findObjectsOfType<Pin>())
            if (!p->isDown()) r.standing.push_back(std::stoi(p->gameObject().name().substr(3)));
        std::sort(r.standing.begin(), r.standing.end());
        r.down = watch->reports;
        r.reachedPit = watch->arrivedAt >= 0.0;
        r.seconds = engine.time().time();
        return r;
    }
};

}  // namespace

LaneLabResult LaneLab::roll(float x, float angleDegrees, float speed, const LaneLabOptions& options) {
    Lab lab(options);
    const float a = angleDegrees * engine::DEG2RAD;
    const Vec3 dir{std::sin(a), 0.0f, std::cos(a)};
    const float r = LaneDimensions::BALL_RADIUS;
    const Vec3 atHeadRow{x, r, LaneDimensions::HEAD_PIN_Z};
    engine::GameObject& ballObject = BallAsset::create(lab.engine, nullptr, atHeadRow - dir * START_DISTANCE);
    Ball& ball = *ballObject.getComponent<Ball>();
    ball.angVel = {};
    ball.forceMode = engine::ForceMode::VelocityChange;
    lab.engine.runFrame();  // the ball starts and joins the world

    ball.fireBall({});
    auto& rb = *ballObject.getComponent<engine::RigidBody>();
    const Vec3 v = dir * speed;
    rb.setVelocity(v);
    rb.setAngularVelocity({v.z / r, 0.0f, -v.x / r});  // rolling: the contact point is at rest
    const double start = lab.engine.time().time();
    bool cameBack = false;
    while (lab.engine.time().time() - start < GIVE_UP_SECONDS) {
        lab.engine.runFrame();
        const double arrived = lab.watch->arrivedAt;
        // Once in the pit the ball stays below the deck and behind its end.
        const Vec3 p = ballObject.transform().position();
        if (arrived >= 0.0 && p.z < LaneDimensions::DECK_END_Z && p.y > 0.0f) cameBack = true;
        if (arrived >= 0.0 && lab.engine.time().time() >= arrived + SETTLE_SECONDS - 1e-6) break;
    }
    LaneLabResult result = lab.result();
    result.ballLeftPit = cameBack;
    return result;
}

LaneLabResult LaneLab::leaveStanding(float seconds, const LaneLabOptions& options) {
    Lab lab(options);
    lab.engine.advance(seconds);
    return lab.result();
}

std::string LaneLab::format(const LaneLabResult& r) {
    std::string out = "standing: ";
    for (size_t i = 0; i < r.standing.size(); ++i) {
        if (i) out += '-';
        out += std::to_string(r.standing[i]);
    }
    if (r.standing.empty()) out += '-';
    out += "\ndown: ";
    out += std::to_string(r.down);
    out += '\n';
    return out;
}

std::optional<LaneLab::Arguments> LaneLab::parseArguments(std::string_view text) {
    float v[3];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc() || !std::isfinite(v[i])) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    if (p != end || !(v[2] > 0.0f) || v[2] > MAX_SPEED) return std::nullopt;
    return Arguments{v[0], v[1], v[2]};
}

}  // namespace Alleycraft
