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
//
//   build/bench_hook [--map] [--pins] [--contact] [--repeats N]   (all three when none is named)
//
// Targets checked (exit 0 when all hold): the rule of 31 (a 40 ft pattern's ball leaves the oil
// near board 9), breakpoints at 40-45 ft on house patterns, the bowling congress's pin-carry study
// (entry near 6 degrees at 17.5 carries best; the game's stroker 3-4, tweener 4-6, cranker 6+
// degrees), pocket carry of at least 70 % (professionals carry 70-75 %), flush exit boards 17-21.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/lane/BallTrack.h"
#include "game/lane/LaneAim.h"
#include "game/lane/LaneRoll.h"
#include "game/players/BowlingStyle.h"
#include "game/scenes/BallAsset.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/LaneLab.h"
#include "game/scenes/LaneMaterials.h"
#include "game/scenes/PlayerTemplates.h"

namespace {

using namespace Alleycraft;
constexpr float MPH = 0.44704f;
int failures = 0;

void check(bool ok, const char* what) {
    std::printf("  %-70s %s\n", what, ok ? "met" : "NOT MET");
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

// Two standing pins with a fallen one between them in a row, or across rows with nothing in front.
bool isSplit(const std::vector<int>& standing) {
    if (standing.size() < 2 || std::count(standing.begin(), standing.end(), 1)) return false;
    static const std::vector<std::vector<int>> SPLITS = {
        {7, 10}, {4, 6}, {7, 9},        {8, 10},    {4, 10},    {6, 7},    {4, 9},     {6, 8}, {5, 7}, {5, 10},
        {2, 10}, {3, 7}, {4, 6, 7, 10}, {4, 7, 10}, {6, 7, 10}, {4, 6, 7}, {4, 6, 10}, {2, 7}, {3, 10}};
    for (const auto& s : SPLITS)
        if (std::includes(standing.begin(), standing.end(), s.begin(), s.end()) &&
            !std::count(standing.begin(), standing.end(), 5) && s.size() >= 2) {
            // Every pin of the pattern stands and none between them in front.
            bool front = false;
            for (int p : {2, 3}) front = front || std::count(standing.begin(), standing.end(), p);
            if (!front || s == std::vector<int>{2, 7} || s == std::vector<int>{3, 10} || s == std::vector<int>{2, 10} ||
                s == std::vector<int>{3, 7})
                return true;
        }
    return false;
}

void pinMap(int repeats) {
    std::printf("\npin action from real throws (from board 23 unless the line needs more, aimed by the lane model)\n");
    const float BOARDS[] = {15.0f, 16.0f, 17.0f, 17.5f, 18.0f, 18.5f, 19.0f, 19.5f, 20.0f, 20.5f};
    std::map<std::string, int> light, heavy, nose;
    int pocketStrikes = 0, pocketRolls = 0, noseSplits = 0, noseRolls = 0, noseThree = 0, straightStrikes = 0,
        straightRolls = 0;
    float flushExit = 0;
    int flushN = 0, gutters = 0;
    double slowest = 0;
    std::printf("%-9s", "style");
    for (float b : BOARDS) std::printf(" %6.1f", b);
    std::printf("   (strike %% by entry board)\n");
    for (const Style& s : STYLES) {
        std::printf("%-9s", s.name);
        for (float target : BOARDS) {
            int strikes = 0;
            for (int k = 0; k < repeats; ++k) {
                const float mph = 16.5f + static_cast<float>(k % 4) * 0.4f;
                const BallSpin spin{s.rpm, s.rotation, 12.0f};
                const OilPattern oil = OilPattern::house(40.0f);
                const auto angle = LaneAim::angleFor(oil, 23.0f, target, mph * MPH, spin);
                if (!angle) continue;
                const auto t0 = std::chrono::steady_clock::now();
                const ThrowResult r = LaneLab::throwBall({23.0f, *angle, mph, s.rpm, s.rotation, 12.0f, 40.0f});
                slowest =
                    std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                const TrackMark entry = BallTrack::arrival(r.track, LaneDimensions::HEAD_PIN_Z);
                // A line whose turn lies beyond the lane's edge ends in the gutter: no pin action.
                if (!entry.found || std::fabs(entry.x) > LaneDimensions::LANE_HALF_WIDTH) {
                    ++gutters;
                    continue;
                }
                const std::string leave = leaveName(r.pins.standing);
                strikes += r.pins.standing.empty();
                const bool pocket =
                    entry.board >= 17.0f && entry.board <= 18.0f && entry.heading >= 4.0f && entry.heading <= 6.0f;
                if (pocket) {
                    ++pocketRolls;
                    pocketStrikes += r.pins.standing.empty();
                    const TrackMark exit = BallTrack::crossing(r.track, LaneDimensions::pinSpot(7).z);
                    if (exit.found) flushExit += exit.board, ++flushN;
                }
                if (entry.board <= 16.0f && !r.pins.standing.empty()) ++light[leave];
                if (entry.board >= 18.5f && entry.board <= 19.0f && !r.pins.standing.empty()) ++heavy[leave];
                if (entry.board >= 19.5f && entry.board <= 20.5f) {
                    ++noseRolls;
                    noseSplits += isSplit(r.pins.standing);
                    if (!r.pins.standing.empty()) ++nose[leave];
                    noseThree += std::count(r.pins.standing.begin(), r.pins.standing.end(), 3) > 0;
                }
            }
            std::printf(" %5.0f%%", 100.0 * strikes / std::max(repeats, 1));
        }
        std::printf("\n");
    }
    // Straight balls into the pocket: no revs, aimed at 17.5 from board 10 (about 2 degrees).
    for (int k = 0; k < repeats * 2; ++k) {
        const float mph = 16.5f + static_cast<float>(k % 4) * 0.4f, from = 8.0f + static_cast<float>(k % 5);
        const float angle =
            std::atan2(OilPattern::xOfBoard(from) - OilPattern::xOfBoard(17.5f), LaneDimensions::HEAD_PIN_Z) *
            engine::RAD2DEG;
        const ThrowResult r = LaneLab::throwBall({from, angle, mph, 300.0f, 0.0f, 12.0f, 40.0f});
        ++straightRolls;
        straightStrikes += r.pins.standing.empty();
    }
    std::printf("(%d lines ended in the gutter before the pins and are left out)\n", gutters);
    auto top = [](const std::map<std::string, int>& m, const char* what) {
        std::vector<std::pair<int, std::string>> v;
        int total = 0;
        for (const auto& [k, n] : m) v.push_back({n, k}), total += n;
        std::sort(v.rbegin(), v.rend());
        std::printf("%s leaves (%d):", what, total);
        for (size_t i = 0; i < std::min<size_t>(6, v.size()); ++i)
            std::printf(" %s %d%%", v[i].second.c_str(), 100 * v[i].first / std::max(total, 1));
        std::printf("\n");
    };
    top(light, "light (board 16 and lower)");
    top(heavy, "heavy (board 18.5-19)");
    top(nose, "nose");
    std::printf("targets:\n");
    char line[160];
    std::snprintf(line, sizeof line, "pocket hits (17-18, 4-6 deg) strike at least 70 %% (%d of %d)", pocketStrikes,
                  pocketRolls);
    check(pocketRolls > 0 && pocketStrikes * 10 >= pocketRolls * 7, line);
    std::snprintf(line, sizeof line, "straight balls into the pocket clearly less (%d of %d)", straightStrikes,
                  straightRolls);
    check(straightStrikes * pocketRolls < pocketStrikes * straightRolls, line);
    std::snprintf(line, sizeof line, "a flush pocket hit leaves the deck at boards 17-21 (%.1f)",
                  flushN ? flushExit / flushN : 0.0f);
    check(flushN && flushExit / flushN >= 17.0f && flushExit / flushN <= 21.0f, line);
    std::snprintf(line, sizeof line, "nose hits: more than half split (%d of %d), the 3 rarely stands (%d)", noseSplits,
                  noseRolls, noseThree);
    check(noseRolls && noseSplits * 2 > noseRolls && noseThree * 5 < noseRolls, line);
    std::printf("slowest throw: %.0f ms (goal 60)\n", slowest * 1000.0);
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

}  // namespace

int main(int argc, char** argv) {
    bool map = false, pins = false, con = false;
    int repeats = 8;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--map"))
            map = true;
        else if (!std::strcmp(argv[i], "--pins"))
            pins = true;
        else if (!std::strcmp(argv[i], "--contact"))
            con = true;
        else if (!std::strcmp(argv[i], "--repeats") && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: bench_hook [--map] [--pins] [--contact] [--repeats N]\n");
            return 2;
        }
    }
    if (!map && !pins && !con) map = pins = con = true;
    engine::Log::setEchoToStderr(false);
    if (map) hookMap();
    if (pins) pinMap(repeats);
    if (con) contact();
    return failures ? 1 : 0;
}
