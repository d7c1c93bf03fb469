// The ball on the oiled lane. The hook map: rev rate x axis rotation x speed x pattern length, each
// cell a release aimed (by the ball's own lane model) to arrive at the pocket, board 17.5, from the
// 40 ft pattern's usual standing spot (board 23), with where it turned (breakpoint), where it left
// the oil and how it entered: angle and speed lost, and whether it rolled before the pins. Then the
// pin-action map from real balls thrown from the foul line (LaneLab::throwBall): per style, entry
// boards across the pocket, the strike share, the leaves of light, pocket, heavy and nose hits and
// the board a flush ball leaves the deck at. Finally how the lane model compares with Bullet's own
// contact for the same ball on one flat box: where it arrives, and the cost of a step.
// After the map, the game's own releases (the human's styles, the computer's bowlers) on the 40 ft
// pattern, the lines a bowler following the rule of 31 would play, and the speed each release
// must lose, set at release by its spin (the lane keeps its angular momentum about the contact).
// --lone: one rolling ball, then one upright pin, into one lone pin at cut angles from full to thin,
// against the rigid-body impulse of one contact (the struck pin's launch and spin, the striker's
// deflection, the energy kept). --roll X,ANGLE,SPEED: one lab roll and who first knocked each pin.
//
//   build/bench_hook [--map] [--pins] [--arrival] [--contact] [--lone] [--repeats N] [--jobs N]  (all when
//                    none named) [--roll X,ANGLE,SPEED] [--step-mm D] [--iterations N] [--shape spheres|hulls]
//                    [--pair A,B,MU,E[,ROLL]]  (the deck simulated otherwise)
//
// Targets checked (exit 0 when all hold): the rule of 31 (a 40 ft pattern's ball leaves the oil
// near board 9), breakpoints at 40-45 ft on house patterns, the bowling congress's pin-carry study
// (entry near 6 degrees at 17.5 carries best; the game's stroker 3-4, tweener 4-6, cranker 6+
// degrees), pocket carry of at least 70 % (professionals carry 70-75 %), flush exit boards 17-21.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Workers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/history/HistoryFigures.h"
#include "game/lane/BallTrack.h"
#include "game/lane/LaneAim.h"
#include "game/lane/LaneRoll.h"
#include "game/players/BowlingStyle.h"
#include "game/scenes/BallAsset.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/LaneLab.h"
#include "game/scenes/LaneMaterials.h"
#include "game/scenes/PinAsset.h"
#include "game/scenes/PlayerTemplates.h"

namespace {

using namespace Alleycraft;
constexpr float MPH = 0.44704f;
int failures = 0;
LaneLabOptions labOptions;  // how the pin deck is simulated (--step-mm, --iterations, --pair)
float pinMapTilt = 12.0f;   // the pin map's axis tilt, degrees (--tilt)

void check(bool ok, const char* what) {
    std::printf("  %-84s %s\n", what, ok ? "met" : "NOT MET");
    failures += !ok;
}

struct Style {
    const char* name;
    float rpm, rotation;
};
constexpr Style STYLES[] = {{"stroker", 250, 35}, {"tweener", 350, 55}, {"tweener+", 400, 60}, {"cranker", 450, 60}};

void hookMap() {
    std::printf("hook map: aimed at board 17.5 from board 23 (rotation 0: straight at the pocket)\n");
    std::printf("%-6s %-5s %-5s %-4s | %-8s %-10s %-9s %-6s %-7s %-5s\n", "rpm", "rot", "mph", "oil", "angle",
                "breakpoint", "exit oil", "entry", "lost", "roll");
    bool breakpointsIn = true, longerLater = true;
    for (float oilFeet : {38.0f, 40.0f, 42.0f, 45.0f}) {
        const OilPattern oil = OilPattern::house(oilFeet);
        for (float rpm : {0.0f, 250.0f, 350.0f, 450.0f})
            for (float rot : {0.0f, 30.0f, 45.0f, 60.0f, 75.0f})
                for (float mph : {15.0f, 17.0f, 19.0f}) {
                    if ((rpm == 0.0f) != (rot == 0.0f)) continue;
                    const BallSpin spin{rpm, rot, 12.0f};
                    const auto angle = LaneAim::angleFor(oil, 23.0f, 17.5f, mph * MPH, spin);
                    if (!angle) {
                        std::printf("%-6.0f %-5.0f %-5.0f %-4.0f | no line from board 23\n", rpm, rot, mph, oilFeet);
                        continue;
                    }
                    const LaneAim::Arrival a = LaneAim::predict(oil, 23.0f, *angle, mph * MPH, spin);
                    // Where the ball crosses the pattern's end, and whether it rolls before the pins.
                    LaneRoll b;
                    b.radius = LaneDimensions::BALL_RADIUS;
                    const float r = *angle * engine::DEG2RAD;
                    const engine::Vec3 h{-std::sin(r), 0, std::cos(r)};
                    b.position = {OilPattern::xOfBoard(23.0f), b.radius, 0};
                    b.velocity = h * (mph * MPH);
                    b.spin = LaneRoll::releaseSpin(h, rpm, rot, 12.0f);
                    float exitOil = 0, rollingAt = -1;
                    while (b.position.z < LaneDimensions::HEAD_PIN_Z) {
                        const float mu = oil.friction(b.position.x, b.position.z);
                        if (b.phase(mu) == LaneRoll::Phase::Roll && rollingAt < 0)
                            rollingAt = b.position.z / OilPattern::FOOT;
                        const float z0 = b.position.z;
                        b.step(1.0f / 240.0f, mu);
                        if (z0 < oilFeet * OilPattern::FOOT && b.position.z >= oilFeet * OilPattern::FOOT)
                            exitOil = OilPattern::boardOf(b.position.x);
                    }
                    char bp[32] = "none";
                    if (a.breakpointFeet > 0) std::snprintf(bp, sizeof bp, "%.1f ft", a.breakpointFeet);
                    char roll[16] = "no";
                    if (rollingAt > 0) std::snprintf(roll, sizeof roll, "%.0f ft", rollingAt);
                    std::printf("%-6.0f %-5.0f %-5.0f %-4.0f | %-8.2f %-10s %-9.1f %-6.1f %-7.1f %-5s\n", rpm, rot, mph,
                                oilFeet, *angle, bp, exitOil, a.angle, mph - a.speed / MPH, roll);
                    if (rpm == 350 && rot == 60 && mph == 17.0f && oilFeet <= 42.0f)
                        breakpointsIn = breakpointsIn && a.breakpointFeet >= 40.0f && a.breakpointFeet <= 45.0f;
                }
    }
    // Longer oil turns later: the same tweener from board 23 at one angle, on each length.
    float last = -1;
    for (float oilFeet : {38.0f, 40.0f, 42.0f, 45.0f}) {
        const LaneAim::Arrival a = LaneAim::predict(OilPattern::house(oilFeet), 23.0f, -3.5f, 17 * MPH, {350, 60, 12});
        longerLater = longerLater && a.breakpointFeet > last;
        last = a.breakpointFeet;
    }

    // The game's own releases at 17 mph on the 40 ft pattern: the human's plainly curved flick of
    // each style (a tenth of the flick: BowlingStyle) from where the ball waits, the cranker's full
    // bow slid in to board 30, and the computer's three bowlers from their spots at their speeds.
    struct Release {
        const char* who;
        float board, mph;
        BallSpin spin;
    };
    std::vector<Release> releases = {
        {"human stroker, plain bow", 20.0f, 17.0f, BowlingStyle::release(1, 0.1f)},
        {"human tweener, plain bow", 20.0f, 17.0f, BowlingStyle::release(2, 0.1f)},
        {"human tweener, full bow", 20.0f, 17.0f, BowlingStyle::release(2, BowlingStyle::FULL_BOW)},
        {"human cranker, full bow, board 30", 30.0f, 17.0f, BowlingStyle::release(3, BowlingStyle::FULL_BOW)},
    };
    const char* LEVELS[] = {"computer easy", "computer medium", "computer hard"};
    for (int d = 0; d < PlayerTemplates::AI_DIFFICULTIES; ++d) {
        const AIBowler& b = PlayerTemplates::difficulty(d).bowler;
        releases.push_back({LEVELS[d], b.startBoard, b.mph, {b.rpm, b.rotation, 12.0f}});
    }
    const OilPattern oil40 = OilPattern::house(40.0f);
    // Where a line leaves the oil and where it rolls from.
    const auto follow = [&](float board, float angle, float mph, const BallSpin& spin, float& exitOil,
                            float& rollingAt) {
        LaneRoll b;
        b.radius = LaneDimensions::BALL_RADIUS;
        const float r = angle * engine::DEG2RAD;
        const engine::Vec3 h{-std::sin(r), 0, std::cos(r)};
        b.position = {OilPattern::xOfBoard(board), b.radius, 0};
        b.velocity = h * (mph * MPH);
        b.spin = LaneRoll::releaseSpin(h, spin.rpm, spin.rotation, spin.tilt);
        exitOil = 0, rollingAt = -1;
        while (b.position.z < LaneDimensions::HEAD_PIN_Z) {
            const float mu = oil40.friction(b.position.x, b.position.z);
            if (b.phase(mu) == LaneRoll::Phase::Roll && rollingAt < 0) rollingAt = b.position.z / OilPattern::FOOT;
            const float z0 = b.position.z;
            b.step(1.0f / 240.0f, mu);
            if (z0 < 40.0f * OilPattern::FOOT && b.position.z >= 40.0f * OilPattern::FOOT)
                exitOil = OilPattern::boardOf(b.position.x);
        }
    };
    // The speed the ball rolls at, from its release alone: friction acts at the contact point, so
    // the angular momentum about it, m R (up x v) + m k^2 w, is the same at release and when rolling
    // (w = up x v / R): v_roll = (R^2 v0 + k^2 (w0 x R up)) / (R^2 + k^2), whatever the oil.
    const auto rollingSpeed = [](float mph, float angle, const BallSpin& spin) {
        const float r = angle * engine::DEG2RAD, R = LaneDimensions::BALL_RADIUS, k = LaneRoll::GYRATION;
        const engine::Vec3 h{-std::sin(r), 0, std::cos(r)};
        const engine::Vec3 w = LaneRoll::releaseSpin(h, spin.rpm, spin.rotation, spin.tilt);
        const engine::Vec3 spun{-R * w.z, 0, R * w.x};  // w x (0, R, 0): where the spin alone would roll it
        const engine::Vec3 v = (h * (mph * MPH * R * R) + spun * (k * k)) * (1.0f / (R * R + k * k));
        return v.length() / MPH;
    };
    std::printf("\nthe game's releases, 40 ft pattern, aimed at board 17.5\n");
    std::printf("%-34s %-5s %-5s %-4s %-4s | %-6s %-9s %-8s %-6s %-6s %-11s %-5s\n", "release", "board", "mph", "rpm",
                "rot", "angle", "exit oil", "turn", "entry", "lost", "(release)", "roll");
    float humanTweener = 0, humanStroker = 0, humanCranker = 0, humanTweenerExit = 0, worstFormula = 0;
    bool humanBreakpoints = true;
    for (const Release& r : releases) {
        BallSpin spin = r.spin;
        const auto angle = LaneAim::hookLine(oil40, r.board, 17.5f, r.mph * MPH, spin);
        if (!angle) {
            std::printf("%-34s no line\n", r.who);
            continue;
        }
        const LaneAim::Arrival a = LaneAim::predict(oil40, r.board, *angle, r.mph * MPH, spin);
        float exitOil, rollingAt;
        follow(r.board, *angle, r.mph, spin, exitOil, rollingAt);
        const float formula = r.mph - rollingSpeed(r.mph, *angle, spin);
        worstFormula = std::max(worstFormula, std::fabs((r.mph - a.speed / MPH) - formula));
        std::printf("%-34s %-5.1f %-5.1f %-4.0f %-4.0f | %-6.2f %-9.1f %-8.1f %-6.1f %-6.2f %-11.2f %-5.0f\n", r.who,
                    r.board, r.mph, spin.rpm, spin.rotation, *angle, exitOil, a.breakpointFeet, a.angle,
                    r.mph - a.speed / MPH, formula, rollingAt);
        if (r.who == releases[0].who) humanStroker = a.angle;
        if (r.who == releases[1].who) {
            humanTweener = a.angle, humanTweenerExit = exitOil;
            humanBreakpoints = a.breakpointFeet >= 40.0f && a.breakpointFeet <= 45.0f;
        }
        if (r.who == releases[3].who) humanCranker = a.angle;
    }
    // The rule of 31 as a bowler plays it: stand where the pocket line leaves the oil at board 9.
    std::printf("\nlines that leave the 40 ft oil at board 9 (the rule of 31), 17 mph, aimed at 17.5\n");
    std::printf("%-5s %-4s | %-6s %-6s %-6s %-6s\n", "rpm", "rot", "stand", "angle", "entry", "lost");
    for (float rpm : {250.0f, 375.0f, 450.0f})
        for (float rot : {45.0f, 60.0f, 75.0f}) {
            const BallSpin spin{rpm, rot, BowlingStyle::TILT};
            float lo = 10.0f, hi = 39.0f, exitOil = 0, rollingAt = 0, angle = 0;
            for (int i = 0; i < 20; ++i) {
                const float mid = 0.5f * (lo + hi);
                const auto a = LaneAim::angleFor(oil40, mid, 17.5f, 17 * MPH, spin);
                if (!a) {
                    hi = mid;
                    continue;
                }
                angle = *a;
                follow(mid, angle, 17.0f, spin, exitOil, rollingAt);
                (exitOil < 9.0f ? lo : hi) = mid;
            }
            if (std::fabs(exitOil - 9.0f) > 0.3f) {
                std::printf("%-5.0f %-4.0f | none on the lane\n", rpm, rot);
                continue;
            }
            const LaneAim::Arrival a = LaneAim::predict(oil40, lo, angle, 17 * MPH, spin);
            std::printf("%-5.0f %-4.0f | %-6.1f %-6.2f %-6.1f %-6.2f\n", rpm, rot, lo, angle, a.angle,
                        17.0f - a.speed / MPH);
        }
    std::printf("targets:\n");
    char line[160];
    std::snprintf(line, sizeof line, "rule of 31: the human tweener's 40 ft line leaves the oil near board 9 (%.1f)",
                  humanTweenerExit);
    check(std::fabs(humanTweenerExit - 9.0f) <= 2.0f, line);
    check(humanBreakpoints, "breakpoint at 40-45 ft (the human tweener, 17 mph, 40 ft)");
    check(breakpointsIn, "breakpoint at 40-45 ft on house patterns of 38-42 ft (tweener, 17 mph)");
    check(longerLater, "longer patterns turn later");
    std::snprintf(line, sizeof line, "the human stroker's plain bow enters at 3-4 deg (%.1f)", humanStroker);
    check(humanStroker >= 3.0f && humanStroker <= 4.0f, line);
    std::snprintf(line, sizeof line, "the human tweener's plain bow enters at 4-6 deg (%.1f)", humanTweener);
    check(humanTweener >= 4.0f && humanTweener <= 6.0f, line);
    std::snprintf(line, sizeof line, "the human cranker's full bow from board 30 enters at 6 deg or more (%.1f)",
                  humanCranker);
    check(humanCranker >= 6.0f, line);
    std::snprintf(line, sizeof line, "speed lost = the release's rolling speed, whatever the oil (worst %.3f mph off)",
                  worstFormula);
    check(worstFormula < 0.05f, line);
}

std::string leaveName(const std::vector<int>& standing) {
    if (standing.empty()) return "strike";
    std::string s;
    for (int p : standing) s += (s.empty() ? "" : "-") + std::to_string(p);
    return s;
}

// One throw of the pin map and what it gave; `mirror` throws the left-hander's mirror image of it.
struct PinThrow {
    int style = -1;  // index into STYLES, -1 a straight ball
    float target = 17.5f, from = 23.0f, mph = 17.0f;
    bool mirror = false;
    float cell = 0;  // the map's board this throw counts under
};

struct PinOutcome {
    float entryBoard = 0, heading = 0, exitBoard = 0;  // boards and heading as a right-hander's
    std::uint16_t standing = 0, ballMet = 0;           // bit n-1 for pin n, as a right-hander's
    std::uint8_t flags = 0;                            // 1 entered the pins on the lane, 2 exit found
    std::int8_t by[10] = {};                           // what first touched each pin (LaneLabResult)
    std::uint32_t micros = 0;
};

// The pin a right-hander's pin is in the mirror image (7-10 become 10-7 and so on).
int mirrorPin(int n) {
    static constexpr int M[11] = {0, 1, 3, 2, 6, 5, 4, 10, 9, 8, 7};
    return M[n];
}

std::uint16_t maskOf(const std::vector<int>& pins, bool mirror) {
    std::uint16_t m = 0;
    for (int p : pins) m = static_cast<std::uint16_t>(m | 1u << ((mirror ? mirrorPin(p) : p) - 1));
    return m;
}

std::vector<int> pinsOf(std::uint16_t mask) {
    std::vector<int> v;
    for (int n = 1; n <= 10; ++n)
        if (mask & 1u << (n - 1)) v.push_back(n);
    return v;
}

PinOutcome runThrow(const PinThrow& t) {
    ThrowArguments a;
    if (t.style >= 0) {
        const Style& s = STYLES[t.style];
        const BallSpin spin{s.rpm, s.rotation, pinMapTilt};
        const auto angle = LaneAim::angleFor(OilPattern::house(40.0f), t.from, t.target, t.mph * MPH, spin);
        if (!angle) return {};
        a = {t.from, *angle, t.mph, s.rpm, s.rotation, pinMapTilt, 40.0f};
    } else {
        // No axis rotation: rolls end over end straight where it is aimed.
        const float angle =
            std::atan2(OilPattern::xOfBoard(t.from) - OilPattern::xOfBoard(t.target), LaneDimensions::HEAD_PIN_Z) *
            engine::RAD2DEG;
        a = {t.from, angle, t.mph, 300.0f, 0.0f, pinMapTilt, 40.0f};
    }
    if (t.mirror) a.board = 40.0f - a.board, a.angle = -a.angle, a.rotation = -a.rotation;
    const auto t0 = std::chrono::steady_clock::now();
    const ThrowResult r = LaneLab::throwBall(a, labOptions);
    PinOutcome o;
    o.micros =
        static_cast<std::uint32_t>(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1e6);
    const TrackMark entry = BallTrack::arrival(r.track, LaneDimensions::HEAD_PIN_Z);
    const float side = t.mirror ? -1.0f : 1.0f;
    // A line whose turn lies beyond the lane's edge ends in the gutter: no pin action.
    if (entry.found && std::fabs(entry.x) <= LaneDimensions::LANE_HALF_WIDTH) {
        o.flags |= 1;
        o.entryBoard = t.mirror ? 40.0f - entry.board : entry.board;
        o.heading = side * entry.heading;
    }
    const TrackMark exit = BallTrack::crossing(r.track, LaneDimensions::pinSpot(7).z);
    if (exit.found) o.flags |= 2, o.exitBoard = t.mirror ? 40.0f - exit.board : exit.board;
    for (int n = 1; n <= 10; ++n) {
        const int hit = r.pins.firstHitBy[n - 1];
        const bool pin = hit >= 1 && hit <= 10;
        o.by[(t.mirror ? mirrorPin(n) : n) - 1] = static_cast<std::int8_t>(pin && t.mirror ? mirrorPin(hit) : hit);
    }
    o.standing = maskOf(r.pins.standing, t.mirror);
    o.ballMet = maskOf(r.pins.ballTouched, t.mirror);
    return o;
}

int jobs = 1;

// Every throw, in `jobs` worker processes (each throw is its own world: the result is the same).
std::vector<PinOutcome> runThrows(const std::vector<PinThrow>& throws) {
    return bench::runInWorkers<PinOutcome>(throws.size(), jobs, [&](std::size_t i) { return runThrow(throws[i]); });
}

void printTop(const std::map<std::string, int>& m, const char* what) {
    std::vector<std::pair<int, std::string>> v;
    int total = 0;
    for (const auto& [k, n] : m) v.push_back({n, k}), total += n;
    std::sort(v.rbegin(), v.rend());
    std::printf("%s leaves (%d):", what, total);
    for (size_t i = 0; i < std::min<size_t>(7, v.size()); ++i)
        std::printf(" %s %d%%", v[i].second.c_str(), 100 * v[i].first / std::max(total, 1));
    std::printf("\n");
}

// The k-th point of an even sequence in [0, 1) along one axis (the plastic number's steps).
float spread(int k, float step) {
    const float x = 0.5f + static_cast<float>(k) * step;
    return x - std::floor(x);
}

// "k of n, p % (lo-hi)": a share with its rough 95 % interval (Wilson's score interval).
std::string shareOf(int k, int n) {
    char s[64];
    if (n <= 0) return "none";
    const double z = 1.96, p = static_cast<double>(k) / n, z2 = z * z / n;
    const double centre = (p + z2 / 2) / (1 + z2), half = z * std::sqrt(p * (1 - p) / n + z2 / (4.0 * n)) / (1 + z2);
    std::snprintf(s, sizeof s, "%d of %d, %.0f %% [%.0f-%.0f]", k, n, 100 * p, 100 * std::max(0.0, centre - half),
                  100 * std::min(1.0, centre + half));
    return s;
}

void pinMap(int repeats) {
    std::printf(
        "\npin action from real throws (from board 23 unless the line needs more, aimed by the lane model;\n"
        "16.5-17.7 mph; each also thrown as a left-hander's mirror image, counted as its right-hander's)\n");
    const float BOARDS[] = {15.0f, 16.0f, 17.0f, 17.5f, 18.0f, 18.5f, 19.0f, 19.5f, 20.0f, 20.5f};
    std::vector<PinThrow> throws;
    for (int mirror = 0; mirror < 2; ++mirror) {
        for (int st = 0; st < static_cast<int>(std::size(STYLES)); ++st)
            for (float target : BOARDS)
                for (int k = 0; k < repeats; ++k) {
                    // Spread inside the cell, a quarter board either way and 16.5-17.7 mph, every throw
                    // its own: an even two-way sequence (the pins are chaotic, so a repeated throw would
                    // only count one path twice).
                    const float u = spread(k, 0.7548777f), v = spread(k, 0.5698403f);
                    throws.push_back({st, target + (u - 0.5f) * 0.5f, 23.0f, 16.5f + v * 1.2f, mirror == 1, target});
                }
        // Straight balls into the pocket: no axis rotation, aimed at 17-18 from boards 8-12 (under 1 degree).
        for (int k = 0; k < repeats * 4; ++k)
            throws.push_back({-1, 17.0f + static_cast<float>(k % 5) * 0.25f, 8.0f + static_cast<float>(k % 7) * 0.7f,
                              16.5f + static_cast<float>(k % 4) * 0.4f, mirror == 1, 0.0f});
    }
    const std::vector<PinOutcome> out = runThrows(throws);

    // Light hits in all, and those from board 15.5 in (thinner ones cut the head pin over 50
    // degrees: it meets the 2 thin and sends it back into the 8, so the 4 and 7 are not driven).
    std::map<std::string, int> light, heavy, nose, lightPocket;
    int lightPocketRolls = 0;
    int pocketStrikes = 0, pocketRolls = 0, noseSplits = 0, noseRolls = 0, noseThree = 0, straightStrikes = 0,
        straightRolls = 0, touch1359 = 0, gutters = 0, heavyRolls = 0, lightRolls = 0;
    int sideStrikes[2] = {}, sideRolls[2] = {};
    std::map<std::string, int> sideLeaves[2];
    float flushExit = 0;
    int flushN = 0;
    // The causes: on nose hits, whether the ball met the 3, by entry angle; on heavy hits leaving the
    // 7, what took the 4 and whether anything touched the 7; on light hits, what stood on the far side.
    int noseSteep = 0, noseSteepThree = 0, noseSteepMissed = 0, noseFlat = 0, noseFlatThree = 0;
    int heavySeven = 0, sevenUntouched = 0, fourByTwo = 0, fourByOne = 0, lightLeft = 0;
    std::map<float, std::map<std::string, int>> byBoard;  // hook balls' leaves by entry board, half boards
    std::uint32_t slowest = 0;
    std::vector<std::uint32_t> times;
    // Strike share per style and aimed board, both hands together.
    std::map<std::pair<int, float>, std::pair<int, int>> cells;
    for (size_t i = 0; i < throws.size(); ++i) {
        const PinThrow& t = throws[i];
        const PinOutcome& o = out[i];
        slowest = std::max(slowest, o.micros);
        times.push_back(o.micros);
        if (!(o.flags & 1)) {
            ++gutters;
            continue;
        }
        const std::vector<int> standing = pinsOf(o.standing);
        const std::string leave = leaveName(standing);
        const bool strike = standing.empty();
        if (t.style < 0) {
            if (o.entryBoard >= 17.0f && o.entryBoard <= 18.0f) ++straightRolls, straightStrikes += strike;
            continue;
        }
        // The two hands compared on hook balls only: a ball with no axis rotation is tilted the same
        // way from either hand.
        ++sideRolls[t.mirror];
        sideStrikes[t.mirror] += strike;
        ++sideLeaves[t.mirror][leave];
        auto& cell = cells[{t.style, t.cell}];
        ++cell.second;
        cell.first += strike;
        const bool pocket = o.entryBoard >= 17.0f && o.entryBoard <= 18.0f && o.heading >= 4.0f && o.heading <= 6.0f;
        if (pocket) {
            ++pocketRolls;
            pocketStrikes += strike;
            if (strike && (o.ballMet & 0x115) == 0x115) ++touch1359;  // pins 1, 3, 5 and 9
            if (o.flags & 2) flushExit += o.exitBoard, ++flushN;
        }
        ++byBoard[std::round(o.entryBoard * 2.0f) / 2.0f][leave];
        // Leaves: what the non-strikes left.
        if (o.entryBoard <= 16.0f && !strike) ++lightRolls, ++light[leave];
        if (o.entryBoard > 15.25f && o.entryBoard <= 16.0f && !strike) ++lightPocketRolls, ++lightPocket[leave];
        if (o.entryBoard >= 18.5f && o.entryBoard <= 19.0f && !strike) {
            ++heavyRolls, ++heavy[leave];
            if (o.standing & 1u << 6) {
                ++heavySeven;
                sevenUntouched += o.by[6] == LaneLabResult::BY_NOTHING;
                fourByTwo += o.by[3] == 2;
                fourByOne += o.by[3] == 1;
            }
        }
        if (o.entryBoard <= 16.0f && !strike && (o.standing & 0x5a)) ++lightLeft;  // the 2, 4, 5 or 7
        if (o.entryBoard >= 19.5f && o.entryBoard <= 20.5f) {
            ++noseRolls;
            noseSplits += isSplit(o.standing);  // the history's rule, as the score sheet counts them
            if (!strike) ++nose[leave];
            const bool three = std::count(standing.begin(), standing.end(), 3) > 0;
            noseThree += three;
            if (o.heading >= 3.0f) {
                ++noseSteep;
                noseSteepThree += three;
                noseSteepMissed += three && !(o.ballMet & 1u << 2);
            } else {
                ++noseFlat;
                noseFlatThree += three;
            }
        }
    }
    std::printf("%-9s", "style");
    for (float b : BOARDS) std::printf(" %6.1f", b);
    std::printf("   (strike %% by aimed board)\n");
    for (int st = 0; st < static_cast<int>(std::size(STYLES)); ++st) {
        std::printf("%-9s", STYLES[st].name);
        for (float b : BOARDS) {
            const auto& c = cells[{st, b}];
            std::printf(" %5.0f%%", 100.0 * c.first / std::max(c.second, 1));
        }
        std::printf("\n");
    }
    std::printf("(%d of %zu lines ended in the gutter before the pins and are left out)\n", gutters, throws.size());
    printTop(light, "light (board 16 and lower)");
    printTop(heavy, "heavy (board 18.5-19)");
    printTop(nose, "nose (board 19.5-20.5)");
    std::printf("leaves by entry board (hook balls, strikes included):\n");
    for (const auto& [board, leaves] : byBoard) {
        char name[32];
        std::snprintf(name, sizeof name, "  board %.1f", board);
        printTop(leaves, name);
    }
    std::printf(
        "nose hits at 3 deg or more: the 3 stood in %d of %d, the ball never touched it in %d of those;\n"
        "  under 3 deg: the 3 stood in %d of %d\n",
        noseSteepThree, noseSteep, noseSteepMissed, noseFlatThree, noseFlat);
    std::printf(
        "heavy hits leaving the 7: %d; nothing touched the 7 in %d; the 4 first hit by the head pin in %d, by the 2 in "
        "%d\n",
        heavySeven, sevenUntouched, fourByOne, fourByTwo);
    std::printf("light hits leaving a pin of the 2, 4, 5 or 7: %d of %d\n", lightLeft, lightRolls);
    // How alike the two hands' leaves are: the share of throws whose leave the other hand had as often.
    int common = 0;
    for (const auto& [leave, n] : sideLeaves[0]) common += std::min(n, sideLeaves[1][leave]);
    std::sort(times.begin(), times.end());
    std::printf("targets (each share: count, then its rough 95 %% interval):\n");
    char line[200];
    std::snprintf(line, sizeof line, "pocket hits (17-18, 4-6 deg) strike at least 70 %% (%s)",
                  shareOf(pocketStrikes, pocketRolls).c_str());
    check(pocketRolls > 0 && pocketStrikes * 10 >= pocketRolls * 7, line);
    std::snprintf(line, sizeof line, "straight balls into the pocket (17-18) clearly less (%s)",
                  shareOf(straightStrikes, straightRolls).c_str());
    // Clearly: at least ten points under the hook balls' pocket carry.
    check(straightRolls && pocketRolls &&
              100.0 * straightStrikes / straightRolls <= 100.0 * pocketStrikes / pocketRolls - 10.0,
          line);
    std::snprintf(line, sizeof line, "the pocket strike touches the 1, 3, 5 and 9 (%s)",
                  shareOf(touch1359, pocketStrikes).c_str());
    check(pocketStrikes && touch1359 * 2 > pocketStrikes, line);
    std::snprintf(line, sizeof line, "a flush pocket hit leaves the deck at boards 17-21 (%.1f, %d balls)",
                  flushN ? flushExit / flushN : 0.0f, flushN);
    check(flushN && flushExit / flushN >= 17.0f && flushExit / flushN <= 21.0f, line);
    std::snprintf(line, sizeof line, "nose hits: more than half split (%s)", shareOf(noseSplits, noseRolls).c_str());
    check(noseRolls && noseSplits * 2 > noseRolls, line);
    std::snprintf(line, sizeof line, "nose hits: the 3 rarely stands, under a fifth (%s)",
                  shareOf(noseThree, noseRolls).c_str());
    check(noseRolls && noseThree * 5 < noseRolls, line);
    const auto count = [](const std::map<std::string, int>& m, std::initializer_list<const char*> leaves) {
        int n = 0;
        for (const char* l : leaves)
            if (auto it = m.find(l); it != m.end()) n += it->second;
        return n;
    };
    const int lightNamed = count(light, {"10", "6-10", "8-10", "5"});
    std::snprintf(line, sizeof line, "light hits leave the 10, 6-10, 8-10 or 5 most of the time (%s)",
                  shareOf(lightNamed, lightRolls).c_str());
    check(lightNamed * 2 > lightRolls, line);
    std::printf("  (of them from board 15.5 to 16: %s)\n",
                shareOf(count(lightPocket, {"10", "6-10", "8-10", "5"}), lightPocketRolls).c_str());
    const int heavyLead = count(heavy, {"4", "4-9"}), seven = count(heavy, {"7"});
    std::snprintf(line, sizeof line, "heavy hits: the 4 and 4-9 lead (%s)", shareOf(heavyLead, heavyRolls).c_str());
    check(heavyLead > seven, line);
    std::snprintf(line, sizeof line, "heavy hits: the 7 alone rare, under 15 %% (%s)",
                  shareOf(seven, heavyRolls).c_str());
    check(seven * 100 < heavyRolls * 15, line);
    std::snprintf(line, sizeof line, "left-hander mirrors: strikes %s against %s, leaves alike in %d %%",
                  shareOf(sideStrikes[1], sideRolls[1]).c_str(), shareOf(sideStrikes[0], sideRolls[0]).c_str(),
                  sideRolls[0] ? 100 * common / sideRolls[0] : 0);
    check(sideRolls[0] && sideRolls[1] &&
              std::abs(100 * sideStrikes[0] / sideRolls[0] - 100 * sideStrikes[1] / sideRolls[1]) <= 10,
          line);
    std::printf("throw CPU time: median %.0f ms, slowest %.0f ms (goal 60; %d jobs at once)\n",
                times.empty() ? 0.0 : times[times.size() / 2] / 1000.0, slowest / 1000.0, jobs);
}

// The ball's state on its last step before the first pin: the spin split into its roll (about the
// horizontal axis across the heading), its axis rotation (about the heading) and about the vertical,
// and the contact's slip.
struct ArrivalSpin {
    float roll = 0, side = 0, vertical = 0, slip = 0, rotationDegrees = 0;
};

ArrivalSpin arrivalSpin(const std::vector<BallTrackPoint>& track) {
    size_t n = 0;
    while (n < track.size() && !track[n].pinsMet) ++n;
    if (n == 0) return {};
    const BallTrackPoint& p = track[n - 1];
    const engine::Vec3 v{p.velocity.x, 0, p.velocity.z};
    const float speed = v.length();
    if (speed <= 0) return {};
    const engine::Vec3 h = v * (1.0f / speed), across{h.z, 0, -h.x};  // up x heading
    ArrivalSpin a;
    a.roll = p.spin.dot(across);
    a.side = p.spin.dot(h);
    a.vertical = p.spin.y;
    a.rotationDegrees = std::atan2(a.side, a.roll) * engine::RAD2DEG;
    LaneRoll b;
    b.velocity = p.velocity;
    b.spin = p.spin;
    b.radius = LaneDimensions::BALL_RADIUS;
    const engine::Vec3 u = b.slip();
    a.slip = std::sqrt(u.x * u.x + u.z * u.z);
    return a;
}

std::string joined(const std::vector<int>& pins) {
    std::string s;
    for (int p : pins) s += (s.empty() ? "" : ",") + std::to_string(p);
    return s.empty() ? "-" : s;
}

// Who first knocked each pin: B the ball, a number the pin, W a wall (kickback, gutter, pit), . none.
std::string chain(const LaneLabResult& r) {
    std::string s;
    for (int i = 0; i < 10; ++i) {
        const int by = r.firstHitBy[i];
        s += (i ? " " : "") + std::to_string(i + 1) + ":";
        s += by == LaneLabResult::BY_BALL      ? "B"
             : by == LaneLabResult::BY_WALL    ? "W"
             : by == LaneLabResult::BY_NOTHING ? "."
                                               : std::to_string(by);
    }
    return s;
}

// One row of the arrival map: how a real throw reached the pins and what it left.
void arrivalRow(const char* name, const ThrowArguments& t) {
    const ThrowResult r = LaneLab::throwBall(t, labOptions);
    const TrackMark entry = BallTrack::arrival(r.track, LaneDimensions::HEAD_PIN_Z);
    const TrackMark exit = BallTrack::crossing(r.track, LaneDimensions::pinSpot(7).z);
    const ArrivalSpin s = arrivalSpin(r.track);
    std::printf("%-9s %4.1f %6.3f | %5.1f %5.1f %5.1f | %6.1f %6.1f %6.1f %5.0f %5.2f | %5.1f %-10s %-12s %s\n", name,
                t.board, t.angle, entry.found ? entry.board : 0.0f, entry.heading, entry.speed / MPH, s.roll, s.side,
                s.vertical, s.rotationDegrees, s.slip, exit.found ? exit.board : 0.0f,
                joined(r.pins.ballTouched).c_str(), leaveName(r.pins.standing).c_str(), chain(r.pins).c_str());
}

// The arrival map: real throws per style across the pocket, and straight balls, with the state each
// reached the pins in (entry board, angle, speed; spin as roll, axis-rotation and vertical parts in
// rad/s, the axis rotation left in degrees, the contact's slip), the board it left the deck at, the
// pins the ball itself touched, the leave and who knocked each pin.
void arrivalMap() {
    std::printf("\narrival map: state at the pins against the leave\n");
    std::printf("%-9s %4s %6s | %5s %5s %5s | %6s %6s %6s %5s %5s | %5s %-10s %-12s %s\n", "style", "from", "aim",
                "board", "angle", "mph", "roll", "side", "vert", "rot", "slip", "exit", "ball met", "leave",
                "first hit by");
    const OilPattern oil = OilPattern::house(40.0f);
    for (const Style& s : STYLES)
        for (float target : {16.0f, 17.0f, 17.5f, 18.0f, 18.5f, 19.0f, 20.0f}) {
            const BallSpin spin{s.rpm, s.rotation, 12.0f};
            const auto angle = LaneAim::angleFor(oil, 23.0f, target, 17 * MPH, spin);
            if (angle) arrivalRow(s.name, {23.0f, *angle, 17.0f, s.rpm, s.rotation, 12.0f, 40.0f});
        }
    for (float target : {16.0f, 17.0f, 17.5f, 18.0f, 18.5f, 19.0f, 20.0f})
        for (float from : {8.0f, 12.0f}) {
            const float angle =
                std::atan2(OilPattern::xOfBoard(from) - OilPattern::xOfBoard(target), LaneDimensions::HEAD_PIN_Z) *
                engine::RAD2DEG;
            arrivalRow(from == 8.0f ? "straight8" : "straight12", {from, angle, 17.0f, 300.0f, 0.0f, 12.0f, 40.0f});
        }
}

// The same spinning ball on one flat 20 m box: by the lane model, and by Bullet's contact (friction
// 0.2 both), to the head pin's row.
void contact() {
    std::printf("\nlane model against Bullet's contact, one flat box, friction 0.2, 17 mph, 350 rpm, 45 deg\n");
    const float speed = 17 * MPH;
    const engine::Vec3 spin = LaneRoll::releaseSpin({0, 0, 1}, 350, 45, 12);
    // The model.
    LaneRoll b;
    b.radius = LaneDimensions::BALL_RADIUS;
    b.position = {0, b.radius, 0};
    b.velocity = {0, 0, speed};
    b.spin = spin;
    int steps = 0;
    const auto m0 = std::chrono::steady_clock::now();
    for (int rep = 0; rep < 1000; ++rep) {
        b.position = {0, b.radius, 0};
        b.velocity = {0, 0, speed};
        b.spin = spin;
        steps = 0;
        while (b.position.z < LaneDimensions::HEAD_PIN_Z) b.step(1.0f / 240.0f, 0.2f), ++steps;
    }
    const double modelStep =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m0).count() / (1000.0 * steps);
    // Bullet.
    engine::Log::setEchoToStderr(false);
    engine::HeadlessPlatform platform;
    engine::Engine e(platform);
    LaneMaterials::apply(e);
    engine::GameObject& floor = e.createObject("Floor");
    floor.transform().setPosition({0, -0.2f, 10});
    floor.addComponent<engine::BoxCollider>(engine::Vec3{4, 0.4f, 24}).material = LaneMaterials::lane();
    engine::GameObject& ball = BallAsset::create(e, nullptr, {0, LaneDimensions::BALL_RADIUS, 0});
    e.runFrame();
    auto& rb = *ball.getComponent<engine::RigidBody>();
    rb.setKinematic(false);
    rb.setVelocity({0, 0, speed});
    rb.setAngularVelocity(spin);
    float highest = 0;
    const auto b0 = std::chrono::steady_clock::now();
    int bulletSteps = 0;
    engine::Physics& physics = engine::Physics::of(e);
    while (ball.transform().position().z < LaneDimensions::HEAD_PIN_Z && bulletSteps < 20000) {
        physics.fixedStep(1.0f / 240.0f);
        ++bulletSteps;
        highest = std::max(highest, ball.transform().position().y - LaneDimensions::BALL_RADIUS);
    }
    const double bulletStep =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count() / bulletSteps;
    const engine::Vec3 v = rb.velocity();
    std::printf("  model:  board %.2f heading %.2f deg speed %.2f mph, %.3f us a step\n",
                OilPattern::boardOf(b.position.x), std::atan2(-b.velocity.x, b.velocity.z) * engine::RAD2DEG,
                b.velocity.length() / MPH, modelStep * 1e6);
    std::printf(
        "  Bullet: board %.2f heading %.2f deg speed %.2f mph, %.3f us a step (the whole world's), highest %.1f mm\n",
        OilPattern::boardOf(ball.transform().position().x), std::atan2(-v.x, v.z) * engine::RAD2DEG, v.length() / MPH,
        bulletStep * 1e6, highest * 1000);
}

// A 3x3 matrix, rows, for the impulse formulas of one contact.
struct M3 {
    engine::Vec3 r[3];
    engine::Vec3 operator*(engine::Vec3 v) const { return {r[0].dot(v), r[1].dot(v), r[2].dot(v)}; }
};
M3 operator+(const M3& a, const M3& b) { return {{a.r[0] + b.r[0], a.r[1] + b.r[1], a.r[2] + b.r[2]}}; }
// [a]x diag(inv) [a]x, negated: what a lever `a` on a body with inverse principal moments `inv` adds
// to the contact's inverse mass.
M3 leverTerm(engine::Vec3 a, engine::Vec3 inv) {
    M3 m;
    for (int c = 0; c < 3; ++c) {
        engine::Vec3 e{c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f};
        const engine::Vec3 t = a.cross(e);
        const engine::Vec3 w{t.x * inv.x, t.y * inv.y, t.z * inv.z};
        const engine::Vec3 col = w.cross(a);
        m.r[0] = m.r[0] + engine::Vec3{c == 0 ? col.x : 0, c == 1 ? col.x : 0, c == 2 ? col.x : 0};
        m.r[1] = m.r[1] + engine::Vec3{c == 0 ? col.y : 0, c == 1 ? col.y : 0, c == 2 ? col.y : 0};
        m.r[2] = m.r[2] + engine::Vec3{c == 0 ? col.z : 0, c == 1 ? col.z : 0, c == 2 ? col.z : 0};
    }
    return m;
}
engine::Vec3 solve(const M3& m, engine::Vec3 b) {
    const engine::Vec3 c0{m.r[0].x, m.r[1].x, m.r[2].x}, c1{m.r[0].y, m.r[1].y, m.r[2].y},
        c2{m.r[0].z, m.r[1].z, m.r[2].z};
    const float det = c0.dot(c1.cross(c2));
    return {b.dot(c1.cross(c2)) / det, c0.dot(b.cross(c2)) / det, c0.dot(c1.cross(b)) / det};
}

// One rolling ball into one lone pin, both floating (no deck, no gravity): the pin's launch and the
// ball's deflection from Bullet against the rigid-body impulse of one contact with the pair's e and
// mu, at cut angles from full to thin.
// One ball (rolling) or one upright pin (sliding, no spin) into one lone pin, all floating (no deck,
// no gravity): the struck pin's launch and the striker's deflection from Bullet against the
// rigid-body impulse of one contact with the pair's e and mu, at cut angles from full to thin.
void loneHits(bool pinOnPin) {
    const char* other = pinOnPin ? "pin" : "ball";
    // LaneMaterials' pairs, or --pair.
    float e = 0.7f, mu = pinOnPin ? 0.25f : 0.1f;
    for (const LaneLabOptions::Pair& p : labOptions.pairs)
        if ((p.a == other && p.b == "pin") || (p.a == "pin" && p.b == other))
            e = p.combined.restitution, mu = p.combined.friction;
    std::printf("\nlone pin: %s, 7.5 m/s, floating bodies, Bullet against one impulse (e %.2f, mu %.2f)\n",
                pinOnPin ? "upright pin, no spin" : "rolling ball", e, mu);
    std::printf("%-5s | %-22s | %-22s | %-32s | %-9s\n", "cut", "pin launch deg / m/s", "striker deflect deg / m/s",
                "pin spin x,y,z rad/s", "KE kept");
    const float R = LaneDimensions::BALL_RADIUS, speed = 7.5f, mp = PinAsset::MASS;
    const float hc = PinAsset::centerOfMassHeight();
    const engine::Vec3 Ip = PinAsset::inertia();
    const float ms = pinOnPin ? mp : BallAsset::MASS;
    const float kb = BallAsset::MASS * LaneRoll::GYRATION * LaneRoll::GYRATION;
    const engine::Vec3 Is = pinOnPin ? Ip : engine::Vec3{kb, kb, kb};
    // Where the striker first touches the profile: for the ball the largest reach
    // r(h) + sqrt(R^2 - (h - R)^2), for a pin the two bellies.
    const auto& prof = PinAsset::profile();
    const auto radiusAt = [&](float h) {
        for (size_t k = 1; k < prof.size(); ++k)
            if (h <= prof[k].x) {
                const float t = (h - prof[k - 1].x) / (prof[k].x - prof[k - 1].x);
                return 0.5f * (prof[k - 1].y + t * (prof[k].y - prof[k - 1].y));
            }
        return 0.0f;
    };
    float reach = 0, hStar = 0, rStar = 0;
    for (int i = 0; i <= 2000; ++i) {
        const float h = (pinOnPin ? LaneDimensions::PIN_HEIGHT : 2 * R) * static_cast<float>(i) / 2000;
        const float r = radiusAt(h);
        const float d = pinOnPin ? r : std::sqrt(std::max(0.0f, R * R - (h - R) * (h - R)));
        if (r + d > reach) reach = r + d, hStar = h, rStar = r;
    }
    for (float cut : {0.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f}) {
        const float b = reach * std::sin(cut * engine::DEG2RAD);
        // The prediction. The striker's centre of mass at the touch, the point and the normal (from
        // the struck pin towards the striker).
        const float zc = -std::sqrt(reach * reach - b * b);
        const engine::Vec3 radial = engine::Vec3{b, 0, zc} * (1.0f / reach);
        const engine::Vec3 point = radial * rStar + engine::Vec3{0, hStar, 0};
        const engine::Vec3 centre = pinOnPin ? engine::Vec3{b, hc, zc} : engine::Vec3{b, R, zc};
        const engine::Vec3 n = pinOnPin ? radial : (centre - point) * (1.0f / R);
        const engine::Vec3 vs{0, 0, speed}, ws = pinOnPin ? engine::Vec3{} : engine::Vec3{speed / R, 0, 0};
        const engine::Vec3 rs = point - centre, rp = point - engine::Vec3{0, hc, 0};
        const engine::Vec3 u = vs + ws.cross(rs);
        const float un = u.dot(n);
        const engine::Vec3 ipInv{1 / Ip.x, 1 / Ip.y, 1 / Ip.z}, isInv{1 / Is.x, 1 / Is.y, 1 / Is.z};
        M3 K = leverTerm(rs, isInv) + leverTerm(rp, ipInv);
        for (int i = 0; i < 3; ++i) {
            float* row = &K.r[i].x;
            row[i] += 1 / ms + 1 / mp;
        }
        engine::Vec3 J = solve(K, (u * -1.0f) - n * (e * un));
        const float jn = J.dot(n);
        const engine::Vec3 jt = J - n * jn;
        if (jt.length() > mu * jn) {
            const engine::Vec3 ut = u - n * un, t = ut * (1.0f / ut.length());
            const engine::Vec3 dir = n - t * mu;
            J = dir * (-(1 + e) * un / n.dot(K * dir));
        }
        const auto turn = [](engine::Vec3 tq, engine::Vec3 inv) {
            return engine::Vec3{tq.x * inv.x, tq.y * inv.y, tq.z * inv.z};
        };
        const engine::Vec3 vp = J * (-1 / mp), vs2 = vs + J * (1 / ms);
        const engine::Vec3 wp = turn(rp.cross(J * -1.0f), ipInv), ws2 = ws + turn(rs.cross(J), isInv);
        const auto energy = [&](engine::Vec3 v1, engine::Vec3 w1, engine::Vec3 v2, engine::Vec3 w2) {
            return 0.5f * ms * v1.dot(v1) + 0.5f * (Is.x * w1.x * w1.x + Is.y * w1.y * w1.y + Is.z * w1.z * w1.z) +
                   0.5f * mp * v2.dot(v2) + 0.5f * (Ip.x * w2.x * w2.x + Ip.y * w2.y * w2.y + Ip.z * w2.z * w2.z);
        };
        const float e0 = energy(vs, ws, {}, {});
        // Bullet.
        engine::HeadlessPlatform platform;
        engine::Engine world(platform);
        engine::Physics& physics = engine::Physics::of(world);
        LaneMaterials::apply(world);
        for (const LaneLabOptions::Pair& p : labOptions.pairs) physics.setPairMaterial(p.a, p.b, p.combined);
        if (labOptions.contactStepDistance > 0) physics.setContactStepDistance(labOptions.contactStepDistance);
        if (labOptions.solverIterations > 0) physics.setSolverIterations(labOptions.solverIterations);
        engine::GameObject& pin = PinAsset::create(world, nullptr, 1, {0, 0, 0}, 0.0f, labOptions.shape);
        pin.getComponent<engine::RigidBody>()->useGravity = false;
        const engine::Vec3 start{b, 0, zc - 0.1f};
        engine::GameObject& striker = pinOnPin ? PinAsset::create(world, nullptr, 2, start, 0.0f, labOptions.shape)
                                               : BallAsset::create(world, nullptr, start + engine::Vec3{0, R, 0});
        auto& srb = *striker.getComponent<engine::RigidBody>();
        srb.useGravity = false;
        world.runFrame();
        srb.setKinematic(false);
        srb.setVelocity(vs);
        srb.setAngularVelocity(ws);
        auto& prb = *pin.getComponent<engine::RigidBody>();
        // To the end of the step the pin first moves in (a bounce met inside a step is paid by its
        // next sub-step): two floating pins spun by the hit would meet again head to head.
        for (int i = 0, after = -1; i < 80 && after < 0; ++i) {
            physics.fixedStep(1.0f / 240.0f);
            if (after >= 0 || prb.velocity().length() > 0.0f) ++after;
        }
        const engine::Vec3 pv = prb.velocity(), pw = prb.angularVelocity(), sv = srb.velocity(),
                           sw = srb.angularVelocity();
        const auto angle = [](engine::Vec3 v) { return std::atan2(v.x, v.z) * engine::RAD2DEG; };
        std::printf(
            "%-5.0f | %6.1f %5.2f  %6.1f %5.2f | %6.1f %5.2f  %6.1f %5.2f | %5.1f %5.1f %5.1f  %5.1f %5.1f %5.1f | "
            "%4.2f "
            "%4.2f\n",
            cut, angle(vp), vp.length(), angle(pv), pv.length(), angle(vs2), vs2.length(), angle(sv), sv.length(), wp.x,
            wp.y, wp.z, pw.x, pw.y, pw.z, energy(vs2, ws2, vp, wp) / e0, energy(sv, sw, pv, pw) / e0);
    }
    std::printf("  (each pair: the impulse's figure, then Bullet's; contact %.1f mm up, pin radius %.1f mm there)\n",
                hStar * 1000, rStar * 1000);
}

}  // namespace

int main(int argc, char** argv) {
    bool map = false, pins = false, con = false, arrival = false, lone = false;
    int repeats = 8;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--map"))
            map = true;
        else if (!std::strcmp(argv[i], "--pins"))
            pins = true;
        else if (!std::strcmp(argv[i], "--contact"))
            con = true;
        else if (!std::strcmp(argv[i], "--lone"))
            lone = true;
        else if (!std::strcmp(argv[i], "--shape") && i + 1 < argc)
            labOptions.shape = !std::strcmp(argv[++i], "hulls") ? PinShape::Hulls : PinShape::Spheres;
        else if (!std::strcmp(argv[i], "--roll") && i + 1 < argc) {
            // X,ANGLE,SPEED: one lab roll (a rolling ball, no hook) and who knocked each pin.
            float x = 0, a = 0, v = 0;
            if (std::sscanf(argv[++i], "%f,%f,%f", &x, &a, &v) != 3) return 2;
            engine::Log::setEchoToStderr(false);
            const LaneLabResult r = LaneLab::roll(x, a, v, labOptions);
            std::printf("standing %s, ball met %s, first hit by %s\n", leaveName(r.standing).c_str(),
                        joined(r.ballTouched).c_str(), chain(r).c_str());
            return 0;
        } else if (!std::strcmp(argv[i], "--arrival"))
            arrival = true;
        else if (!std::strcmp(argv[i], "--repeats") && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--tilt") && i + 1 < argc)
            pinMapTilt = static_cast<float>(std::atof(argv[++i]));
        else if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (const int read = bench::readLabOption(argc, argv, i, labOptions); read < 0)
            return 2;
        else if (!read) {
            std::fprintf(stderr,
                         "usage: bench_hook [--map] [--pins] [--arrival] [--contact] [--lone] [--roll X,ANGLE,SPEED] "
                         "[--repeats N] [--jobs N] [--tilt T] [--step-mm D] [--iterations N] [--shape spheres|hulls] "
                         "[--pair A,B,MU,E[,ROLL]]\n");
            return 2;
        }
    }
    if (!map && !pins && !con && !arrival && !lone) map = pins = con = arrival = lone = true;
    engine::Log::setEchoToStderr(false);
    if (map) hookMap();
    if (pins) pinMap(repeats);
    if (arrival) arrivalMap();
    if (con) contact();
    if (lone) loneHits(false), loneHits(true);
    return failures ? 1 : 0;
}
