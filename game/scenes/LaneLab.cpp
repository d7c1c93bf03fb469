#include "game/scenes/LaneLab.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/core/HubComponent.h"
#include "game/lane/Ball.h"
#include "game/lane/LaneOil.h"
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

// Sits on one pin for one roll: what first touched it, and whether the ball did.
class LabPinWatch : public engine::Component {
public:
    int number = 0;
    LaneLabResult* out = nullptr;
    void onCollisionEnter(const engine::Collision& c) override {
        const std::string& name = c.gameObject->name();
        if (name == "PinDeck" || name == "LaneBed") return;
        const Pin* other = c.gameObject->getComponent<Pin>();
        const bool ball = c.gameObject->getComponent<Ball>() != nullptr;
        int& first = out->firstHitBy[number - 1];
        if (first == LaneLabResult::BY_NOTHING)
            first = ball ? LaneLabResult::BY_BALL : other ? std::stoi(name.substr(3)) : LaneLabResult::BY_WALL;
        // Met on the deck: the ball lands on pins that went into the pit before it, too.
        if (ball && (c.point.z <= LaneDimensions::DECK_END_Z || c.point.y >= 0.0f) &&
            !std::count(out->ballTouched.begin(), out->ballTouched.end(), number))
            out->ballTouched.push_back(number);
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
        for (Pin* p : engine.findObjectsOfType<Pin>()) {
            auto& w = p->gameObject().addComponent<LabPinWatch>();
            w.number = std::stoi(p->gameObject().name().substr(3));
            w.out = &touches;
        }
    }
    LaneLabResult touches;  // filled by the pins' watches as the roll goes
    /// After the ball's arrival: whether the standing pins and the down count are final (see
    /// LaneLabOptions::endWhenPrintoutFinal). Called once a frame.
    bool pinsFinal() {
        if (watch->reports == PIN_COUNT) return true;
        // Still: nothing that could still reach a standing pin moves. The last pins to settle are
        // often far from any that stand: tumbling in the pit behind its dead cushion, or rocking in
        // a gutter on the far side.
        std::vector<Vec3> standing;
        for (const Pin* p : engine.findObjectsOfType<Pin>())
            if (!p->isDown())
                if (const auto* rb = p->gameObject().getComponent<engine::RigidBody>())
                    standing.push_back(rb->worldCenterOfMass());
        bool still = true;
        for (const engine::RigidBody* rb : engine.findObjectsOfType<engine::RigidBody>())
            if (!rb->isKinematic() && !rb->isSleeping() && !outOfPlay(*rb, standing)) still = false;
        stillFrames = still ? stillFrames + 1 : 0;
        // A pin tilted past its wobble limit is reported after that many more frames at rest.
        int wobbleFrames = 0;
        for (const Pin* p : engine.findObjectsOfType<Pin>()) wobbleFrames = std::max(wobbleFrames, p->pinWobbleFrames);
        return stillFrames > wobbleFrames + 1;
    }
    /// Whether a moving body can no longer touch a pin that stands. No point of a pin is farther than
    /// its crown, 0.233 m, from its centre of mass (a ball: its radius).
    static bool outOfPlay(const engine::RigidBody& rb, const std::vector<Vec3>& standing) {
        constexpr float REACH = 0.233f;
        const Vec3 c = rb.worldCenterOfMass();
        // Dropped into the pit beyond a pin's reach of the deck's end: the drop and the dead
        // cushion keep it there.
        if (c.y < 0.0f && c.z > LaneDimensions::DECK_END_Z + REACH) return true;
        // Slow and well clear of every standing pin: it stops long before it could cross the gap.
        constexpr float SLOW = 0.25f, CLEAR = 2 * REACH + 0.25f;
        if (rb.velocity().length() > SLOW) return false;
        for (const Vec3& s : standing)
            if (engine::distance(c, s) < CLEAR) return false;
        return true;
    }
    static constexpr int PIN_COUNT = 10;
    int stillFrames = 0;  // frames in a row in which nothing in play moved
    LaneLabResult result() const {
        LaneLabResult r = touches;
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

ThrowResult LaneLab::throwBall(const ThrowArguments& t, const LaneLabOptions& options) {
    Lab lab(options);
    if (LaneOil* oil = lab.engine.findObjectOfType<LaneOil>()) oil->pattern = OilPattern::house(t.oilFeet);
    const float r = LaneDimensions::BALL_RADIUS;
    engine::GameObject& ballObject =
        BallAsset::create(lab.engine, nullptr, {OilPattern::xOfBoard(t.board), r, LaneDimensions::FOUL_LINE_Z});
    Ball& ball = *ballObject.getComponent<Ball>();
    ball.angVel = {};
    ball.forceMode = engine::ForceMode::VelocityChange;
    ball.spin = {t.rpm, t.rotation, t.tilt};
    if (options.beforeThrow) options.beforeThrow(lab.engine);
    lab.engine.runFrame();  // the ball starts and joins the world

    const float a = t.angle * engine::DEG2RAD;
    ball.fireBall(Vec3{-std::sin(a), 0.0f, std::cos(a)} * (t.mph * MPS_PER_MPH));
    const double start = lab.engine.time().time();
    while (lab.engine.time().time() - start < GIVE_UP_SECONDS) {
        lab.engine.runFrame();
        const double arrived = lab.watch->arrivedAt;
        if (arrived >= 0.0 && lab.engine.time().time() >= arrived + SETTLE_SECONDS - 1e-6) break;
        if (options.endWhenPrintoutFinal && arrived >= 0.0 && lab.pinsFinal()) break;
    }
    ThrowResult result;
    result.pins = lab.result();
    result.track = ball.track();
    return result;
}

std::string LaneLab::formatThrow(const ThrowResult& r, float rotation) {
    std::string out;
    char line[160];
    for (int feet = 0; feet <= 60; feet += 5) {
        const TrackMark m = BallTrack::crossing(r.track, static_cast<float>(feet) * OilPattern::FOOT);
        if (!m.found) {
            std::snprintf(line, sizeof line, "at %d ft: not reached\n", feet);
        } else {
            std::snprintf(line, sizeof line, "at %d ft: board %.1f height %.1f mm speed %.1f mph heading %.1f %s\n",
                          feet, m.board, m.height * 1000.0f, m.speed / MPS_PER_MPH, m.heading,
                          LaneRoll::phaseName(m.phase));
        }
        out += line;
    }
    const TrackMark bp = BallTrack::breakpoint(r.track, rotation);
    if (bp.found)
        std::snprintf(line, sizeof line, "breakpoint: board %.1f at %.1f ft\n", bp.board, bp.feet);
    else
        std::snprintf(line, sizeof line, "breakpoint: none\n");
    out += line;
    const TrackMark entry = BallTrack::arrival(r.track, LaneDimensions::HEAD_PIN_Z);
    if (entry.found)
        std::snprintf(line, sizeof line, "entry: board %.1f angle %.1f speed %.1f mph\n", entry.board, entry.heading,
                      entry.speed / MPS_PER_MPH);
    else
        std::snprintf(line, sizeof line, "entry: none\n");
    out += line;
    const TrackMark exit = BallTrack::crossing(r.track, LaneDimensions::pinSpot(7).z);
    if (exit.found)
        std::snprintf(line, sizeof line, "exit: board %.1f\n", exit.board);
    else
        std::snprintf(line, sizeof line, "exit: none\n");
    out += line;
    return out + format(r.pins);
}

namespace {

// Numbers separated by commas: `count` of them, or `count` + `optional`.
bool readNumbers(std::string_view text, float* v, int count, int optional, int& read) {
    const char* p = text.data();
    const char* end = text.data() + text.size();
    read = 0;
    while (true) {
        // from_chars takes no leading '+'; a number must be all of its field.
        auto [next, ec] = std::from_chars(p, end, v[read]);
        if (ec != std::errc() || !std::isfinite(v[read])) return false;
        ++read;
        p = next;
        if (p == end) break;
        if (*p != ',' || read == count + optional) return false;
        ++p;
    }
    return read >= count;
}

bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }

}  // namespace

std::optional<ThrowArguments> LaneLab::parseThrow(std::string_view text) {
    float v[6];
    int n = 0;
    if (!readNumbers(text, v, 5, 1, n)) return std::nullopt;
    ThrowArguments a;
    a.board = v[0];
    a.angle = v[1];
    a.mph = v[2];
    a.rpm = v[3];
    a.rotation = v[4];
    if (n == 6) a.tilt = v[5];
    if (!within(a.board, 1, 39) || !within(a.angle, -10, 10) || !within(a.mph, 5, 30) || !within(a.rpm, 0, 600) ||
        !within(a.rotation, -90, 90) || !within(a.tilt, 0, 45))
        return std::nullopt;
    return a;
}

std::optional<float> LaneLab::parseOil(std::string_view text) {
    float v[1];
    int n = 0;
    if (!readNumbers(text, v, 1, 0, n) || !within(v[0], 30, 60)) return std::nullopt;
    return v[0];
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
