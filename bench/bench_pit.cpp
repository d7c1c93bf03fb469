// What the pit gives back. Real balls from the foul line (LaneLab::throwBall, settled in full: the
// pit + 3 s), each body watched at every physics step from the throw. Once a body is in the pit
// (wholly below the deck's surface, or its centre of mass below the surface and wholly beyond the
// deck's end) its touches with anything not in the pit are counted, and whether its centre ever comes
// back over the deck. What it touches carries the pit's touch on to what that touches in turn, so a
// pin still up when the pit's touch reaches it, by any chain, is one whose fate the pit could share.
// The throws: the pin map's cells (four styles x ten boards into the pins, from board 23, both hands)
// and random lines (boards 3-37, angles -6..6, 12-21 mph, 0-500 rpm, rotation -75..75).
//
//   build/bench_pit [--repeats N] [--lines N] [--jobs N]
//
// Exit 0 when no body came back out of the pit over the deck and no pin a body in the pit touched
// was standing at the end.
//
//   build/bench_pit --printout N [--jobs N]
//
// N random lines thrown twice, ended as --throw ends them (once what it prints is final) and settled
// in full: exit 0 when every printout is the same both ways.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Workers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "game/lane/Ball.h"
#include "game/lane/LaneAim.h"
#include "game/lane/OilPattern.h"
#include "game/lane/Pin.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/LaneLab.h"
#include "game/scenes/PinAsset.h"

namespace {

using namespace Alleycraft;
using engine::Vec3;
using D = LaneDimensions;

// What one throw did in the pit.
struct PitOutcome {
    std::uint8_t entered = 0;          // bodies that came into the pit
    std::uint8_t cameBack = 0;         // of them, bodies whose centre came back over the deck
    std::uint8_t deckTouches = 0;      // pairs: a body in the pit and one whose centre was over the deck
    std::uint8_t notDownTouches = 0;   // pairs: a body in the pit and a pin not (yet) reported down
    std::uint8_t ballTouches = 0;      // pairs: a body in the pit and the ball, not in the pit
    std::uint8_t touchedStood = 0;     // pins a body in the pit touched that stood at the end
    std::uint8_t reachedStanding = 0;  // pins the pit's touch reached, through any chain, while not down
    std::uint8_t reachedStood = 0;     // of them, pins still standing at the end
    std::uint8_t outInPit = 0;         // pins the pit had taken out of the simulation at the end
};

struct Watched {
    engine::GameObject* object = nullptr;
    engine::RigidBody* body = nullptr;
    const Pin* pin = nullptr;  // null for the ball
    int number = 0;            // the pin's, 0 for the ball
    bool inPit = false, back = false, touched = false, reached = false, reachedStanding = false;
};

// Wholly below the deck's surface, or the centre below it and wholly beyond the deck's end. A pin's
// points lie within its belly's radius of its axis, crown to base; a ball's within its radius of its
// centre.
bool inPit(const Watched& w) {
    float top = 0, front = 0;
    if (w.pin) {
        constexpr float BELLY = 0.0606f;
        const Vec3 crown = w.object->transform().position();
        const Vec3 base = crown - w.object->transform().rotation() * Vec3::up() * D::PIN_HEIGHT;
        top = std::max(crown.y, base.y) + BELLY;
        front = std::min(crown.z, base.z) - BELLY;
    } else {
        const Vec3 c = w.object->transform().position();
        top = c.y + D::BALL_RADIUS;
        front = c.z - D::BALL_RADIUS;
    }
    return top < 0.0f || (w.body->worldCenterOfMass().y < 0.0f && front > D::DECK_END_Z);
}

// Looks at every body each physics step, and hears the touches its PitTouch components pass on.
class PitStudy : public engine::Component {
public:
    explicit PitStudy(std::vector<Watched>& watched, PitOutcome& outcome) : bodies(watched), out(outcome) {}
    std::vector<Watched>& bodies;
    PitOutcome& out;

    void fixedUpdate() override {
        out.outInPit = 0;
        for (Watched& w : bodies) {
            out.outInPit += w.pin && w.pin->isOutInPit();
            if (!w.inPit && inPit(w)) {
                w.inPit = w.reached = true;
                ++out.entered;
            }
            if (w.inPit && !w.back && w.body->worldCenterOfMass().z < D::DECK_END_Z) {
                w.back = true;
                ++out.cameBack;
            }
        }
    }
    int indexOf(const engine::GameObject* o) const {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].object == o) return static_cast<int>(i);
        return -1;
    }
    void touch(size_t a, size_t b) {
        Watched &x = bodies[a], &y = bodies[b];
        if (x.inPit && !y.inPit) {
            const auto once = [&](int kind, std::uint8_t& n) {
                if (std::find(seen.begin(), seen.end(), Seen{kind, a, b}) == seen.end())
                    seen.push_back({kind, a, b}), ++n;
            };
            if (y.body->worldCenterOfMass().z < D::DECK_END_Z) once(0, out.deckTouches);
            if (y.pin && !y.pin->isDown()) once(1, out.notDownTouches);
            if (!y.pin) once(2, out.ballTouches);
            y.touched = true;
        }
        if (x.reached && !y.reached) {
            y.reached = true;
            if (y.pin && !y.pin->isDown()) y.reachedStanding = true, ++out.reachedStanding;
        }
    }

private:
    struct Seen {
        int kind;
        size_t a, b;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
};

class PitTouch : public engine::Component {
public:
    PitStudy* study = nullptr;
    void onCollisionEnter(const engine::Collision& c) override { seen(c); }
    void onCollisionStay(const engine::Collision& c) override { seen(c); }

private:
    void seen(const engine::Collision& c) {
        const int self = study->indexOf(&gameObject()), other = study->indexOf(c.gameObject);
        if (self >= 0 && other >= 0) study->touch(static_cast<size_t>(self), static_cast<size_t>(other));
    }
};

PitOutcome watchThrow(const ThrowArguments& a) {
    PitOutcome out;
    std::vector<Watched> bodies;  // outlives the lab's world
    LaneLabOptions o;
    o.beforeThrow = [&](engine::Engine& e) {
        auto& study = e.createObject("PitStudy").addComponent<PitStudy>(bodies, out);
        for (engine::RigidBody* rb : e.findObjectsOfType<engine::RigidBody>()) {
            engine::GameObject& g = rb->gameObject();
            const Pin* pin = g.getComponent<Pin>();
            if (!pin && !g.getComponent<Ball>()) continue;
            bodies.push_back({&g, rb, pin, pin ? std::atoi(g.name().c_str() + 3) : 0});
            g.addComponent<PitTouch>().study = &study;
        }
    };
    const ThrowResult r = LaneLab::throwBall(a, o);
    for (const Watched& w : bodies) {
        const bool stood = w.number && std::count(r.pins.standing.begin(), r.pins.standing.end(), w.number);
        out.touchedStood += w.touched && stood;
        out.reachedStood += w.reachedStanding && stood;
    }
    return out;
}

struct Style {
    float rpm, rotation;
};
constexpr Style STYLES[] = {{250, 35}, {350, 55}, {400, 60}, {450, 60}};

// The k-th point of an even sequence in [0, 1).
float spread(int k, float step) {
    const float x = 0.5f + static_cast<float>(k) * step;
    return x - std::floor(x);
}

std::vector<ThrowArguments> throwsToWatch(int repeats, int lines) {
    std::vector<ThrowArguments> v;
    const float BOARDS[] = {15.0f, 16.0f, 17.0f, 17.5f, 18.0f, 18.5f, 19.0f, 19.5f, 20.0f, 20.5f};
    for (int mirror = 0; mirror < 2; ++mirror)
        for (const Style& s : STYLES)
            for (float target : BOARDS)
                for (int k = 0; k < repeats; ++k) {
                    const float board = target + (spread(k, 0.7548777f) - 0.5f) * 0.5f;
                    const float mph = 16.5f + spread(k, 0.5698403f) * 1.2f;
                    const auto angle = LaneAim::angleFor(OilPattern::house(40.0f), 23.0f, board, mph * 0.44704f,
                                                         {s.rpm, s.rotation, 12.0f});
                    if (!angle) continue;
                    ThrowArguments a{23.0f, *angle, mph, s.rpm, s.rotation, 12.0f, 40.0f};
                    if (mirror) a.board = 40.0f - a.board, a.angle = -a.angle, a.rotation = -a.rotation;
                    v.push_back(a);
                }
    std::uint64_t seed = 0x9e3779b97f4a7c15ull;
    const auto uniform = [&](float lo, float hi) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(seed >> 40) / static_cast<float>(1 << 24);
    };
    for (int k = 0; k < lines; ++k) {
        ThrowArguments a;
        a.board = uniform(3, 37);
        a.angle = uniform(-6, 6);
        a.mph = uniform(12, 21);
        a.rpm = uniform(0, 500);
        a.rotation = uniform(-75, 75);
        v.push_back(a);
    }
    return v;
}

// A printout's fingerprint (FNV-1a), and the game time its throw took.
struct Printout {
    std::uint64_t hash = 1469598103934665603ull;
    double seconds = 0.0;
};

Printout printout(const ThrowArguments& a, bool early) {
    LaneLabOptions o;
    o.endWhenPrintoutFinal = early;
    const ThrowResult r = LaneLab::throwBall(a, o);
    Printout p;
    for (const char c : LaneLab::formatThrow(r, a.rotation))
        p.hash = (p.hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    p.seconds = r.pins.seconds;
    return p;
}

int comparePrintouts(int lines, int jobs) {
    const std::vector<ThrowArguments> throws = throwsToWatch(0, lines);
    const std::vector<Printout> early =
        bench::runInWorkers<Printout>(throws.size(), jobs, [&](std::size_t i) { return printout(throws[i], true); });
    const std::vector<Printout> full =
        bench::runInWorkers<Printout>(throws.size(), jobs, [&](std::size_t i) { return printout(throws[i], false); });
    int differ = 0;
    double saved = 0.0;
    for (size_t i = 0; i < throws.size(); ++i) {
        saved += full[i].seconds - early[i].seconds;
        if (early[i].hash == full[i].hash) continue;
        if (++differ <= 10) {
            const ThrowArguments& a = throws[i];
            std::printf("  differs: --throw %.2f,%.2f,%.2f,%.0f,%.0f\n", a.board, a.angle, a.mph, a.rpm, a.rotation);
        }
    }
    std::printf(
        "%zu random lines: %d printouts differ between the early end and the full settle; the early end "
        "saves %.2f game seconds a throw\n",
        throws.size(), differ, throws.empty() ? 0.0 : saved / static_cast<double>(throws.size()));
    return differ ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = 8, lines = 300, jobs = 1, printouts = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--repeats") && i + 1 < argc)
            repeats = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--lines") && i + 1 < argc)
            lines = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--printout") && i + 1 < argc)
            printouts = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_pit [--repeats N] [--lines N] [--jobs N] | --printout N [--jobs N]\n");
            return 2;
        }
    }
    engine::Log::setEchoToStderr(false);
    if (printouts) return comparePrintouts(printouts, jobs);
    const std::vector<ThrowArguments> throws = throwsToWatch(repeats, lines);
    const std::vector<PitOutcome> outcomes =
        bench::runInWorkers<PitOutcome>(throws.size(), jobs, [&](std::size_t i) { return watchThrow(throws[i]); });
    long entered = 0, back = 0, deck = 0, notDown = 0, ball = 0, touchedStood = 0, reached = 0, reachedStood = 0,
         out = 0, withOut = 0;
    for (const PitOutcome& p : outcomes) {
        entered += p.entered, back += p.cameBack, deck += p.deckTouches, notDown += p.notDownTouches;
        ball += p.ballTouches, touchedStood += p.touchedStood, reached += p.reachedStanding;
        reachedStood += p.reachedStood, out += p.outInPit, withOut += p.outInPit > 0;
    }
    std::printf("%zu throws (%d repeats of the pin map's cells, %d random lines), each to the pit + 3 s\n",
                throws.size(), repeats, lines);
    std::printf("bodies into the pit: %ld; came back over the deck: %ld\n", entered, back);
    std::printf("touches of a body in the pit with: a body over the deck %ld, a pin not yet down %ld, the ball %ld\n",
                deck, notDown, ball);
    std::printf("pins taken out of the simulation in the pit, at the end: %ld in %ld throws\n", out, withOut);
    std::printf("pins a body in the pit touched that stood at the end: %ld\n", touchedStood);
    std::printf("pins not down that the pit's touch reached through a chain: %ld, that stood at the end: %ld\n",
                reached, reachedStood);
    return back || touchedStood ? 1 : 0;
}
