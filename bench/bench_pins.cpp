// The pin-action map: rolls the lab's ball into fresh racks over a grid of lines, entry angles and
// speeds (jittered repeats, both sides of the head pin), prints the strike table and the leaves, and
// checks them against real bowling. With --converge it maps the same grid at several sub-step
// lengths (the most bodies about to touch may close in one sub-step, in mm: halving it doubles the
// sub-steps) and prints how carry moves from one to the next, beside what sampling alone would move
// it. Every roll is its own world, so the result does not depend on --jobs.
//
//   build/bench_pins [--jobs 6] [--repeats 8] [--step-mm D] [--iterations N] [--shape spheres|hulls]
//                    [--pair pin,pin,0.15,0.7 ...]  (a pair of surfaces meeting otherwise)
//   build/bench_pins --converge 8,4,2 [--jobs 6] [--repeats 8]
//
// Exit code 0 when every target holds (map), or when the last halving moves pocket carry by no more
// than 5 points (converge).

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Workers.h"
#include "engine/core/Log.h"
#include "game/scenes/LaneLab.h"

namespace {

using namespace Alleycraft;

constexpr float BOARD = 0.0270f;  // 39 boards across a 41.5 in lane
constexpr float LINES[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f};
constexpr float ANGLES[] = {0.0f, 2.0f, 4.0f, 6.0f, 8.0f};  // degrees towards the head pin
constexpr float SPEEDS[] = {7.0f, 8.0f};                    // m/s
constexpr int NL = std::size(LINES), NA = std::size(ANGLES), NS = std::size(SPEEDS);
// Jitter inside a cell: the map is of regions, not of exact lines.
constexpr float JITTER_BOARDS = 0.5f, JITTER_DEGREES = 1.0f, JITTER_SPEED = 0.5f;

struct Roll {
    int line, angle, speed, repeat, side;  // side 0: right of the head pin (the 1-3 pocket), 1: left
};

struct Outcome {
    std::uint16_t standing = 0;  // bit n-1 for pin n, numbered as seen from the right side
    bool leftPit = false;
    std::uint32_t micros = 0;  // time the roll took
};

std::uint64_t mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
// Uniform in [-0.5, 0.5), the same for both sides of a cell's repeat.
float jitter(const Roll& r, int which) {
    const std::uint64_t key =
        ((((static_cast<std::uint64_t>(r.line) * 16 + r.angle) * 16 + r.speed) * 64 + r.repeat) << 2) |
        static_cast<std::uint64_t>(which);
    return static_cast<float>(mix(key) >> 11) / 9007199254740992.0f - 0.5f;
}

// Pin numbers seen from the other side of the head pin.
int mirrored(int pin) {
    static constexpr int M[11] = {0, 1, 3, 2, 6, 5, 4, 10, 9, 8, 7};
    return M[pin];
}

// The lab's arguments for a roll: where it crosses the head pin's row (m), its angle, its speed.
struct Throw {
    float x, angle, speed;
};
Throw throwOf(const Roll& r) {
    const float boards = LINES[r.line] + JITTER_BOARDS * jitter(r, 0);
    const float angle = ANGLES[r.angle] + JITTER_DEGREES * jitter(r, 1);
    const float speed = SPEEDS[r.speed] + JITTER_SPEED * jitter(r, 2);
    const float sign = r.side == 0 ? 1.0f : -1.0f;
    return {sign * boards * BOARD, -sign * angle, speed};
}

Outcome run(const Roll& r, const LaneLabOptions& o) {
    const Throw t = throwOf(r);
    const auto t0 = std::chrono::steady_clock::now();
    const LaneLabResult res = LaneLab::roll(t.x, t.angle, t.speed, o);
    Outcome out;
    out.micros = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
    for (int pin : res.standing) out.standing |= static_cast<std::uint16_t>(1u << ((r.side ? mirrored(pin) : pin) - 1));
    out.leftPit = res.ballLeftPit;
    return out;
}

std::vector<Roll> grid(int repeats) {
    std::vector<Roll> rolls;
    for (int side = 0; side < 2; ++side)
        for (int l = 0; l < NL; ++l)
            for (int a = 0; a < NA; ++a)
                for (int s = 0; s < NS; ++s)
                    for (int k = 0; k < repeats; ++k) rolls.push_back({l, a, s, k, side});
    return rolls;
}

// Rolls everything in `jobs` processes; results in the order of `rolls`.
std::vector<Outcome> runAll(const std::vector<Roll>& rolls, const LaneLabOptions& o, int jobs) {
    return bench::runInWorkers<Outcome>(rolls.size(), jobs, [&](std::size_t i) { return run(rolls[i], o); });
}

std::string leaveName(std::uint16_t standing) {
    if (!standing) return "strike";
    std::string s;
    for (int p = 1; p <= 10; ++p)
        if (standing & (1u << (p - 1))) {
            if (!s.empty()) s += '-';
            s += std::to_string(p);
        }
    return s;
}

// A split, as the rules define it: the head pin down, and the pins left standing either in two or
// more groups with a pin down between them (neighbours are 12 in apart, or one behind the other two
// rows apart), or with a pin down immediately ahead of and between two of them (the 5-6, the 9-10
// with the 6 gone).
bool isSplit(std::uint16_t standing) {
    if (!standing || (standing & 1u)) return false;
    static const int ROW[11] = {0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    static const int COL[11] = {0, 0, -1, 1, -2, 0, 2, -3, -1, 1, 3};
    auto up = [&](int p) { return (standing & (1u << (p - 1))) != 0; };
    auto pinAt = [](int row, int col) {
        for (int p = 1; p <= 10; ++p)
            if (ROW[p] == row && COL[p] == col) return p;
        return 0;
    };
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            if (up(a) && up(b) && ROW[a] == ROW[b] && std::abs(COL[a] - COL[b]) == 2) {
                const int ahead = pinAt(ROW[a] - 1, (COL[a] + COL[b]) / 2);
                if (ahead && !up(ahead)) return true;
            }
    auto near = [](int a, int b) {
        const int dr = std::abs(ROW[a] - ROW[b]), dc = std::abs(COL[a] - COL[b]);
        return (dr == 0 && dc == 2) || (dr == 1 && dc == 1) || (dr == 2 && dc == 0);
    };
    int first = 0;
    for (int p = 1; p <= 10; ++p)
        if (up(p)) {
            first = p;
            break;
        }
    std::uint16_t reached = static_cast<std::uint16_t>(1u << (first - 1)), frontier = reached;
    while (frontier) {
        std::uint16_t next = 0;
        for (int a = 1; a <= 10; ++a)
            if (frontier & (1u << (a - 1)))
                for (int b = 1; b <= 10; ++b)
                    if (up(b) && !(reached & (1u << (b - 1))) && near(a, b))
                        next |= static_cast<std::uint16_t>(1u << (b - 1));
        reached |= next;
        frontier = next;
    }
    return reached != standing;
}

struct Map {
    int repeats;
    std::vector<Roll> rolls;
    std::vector<Outcome> outcomes;
    // Strikes and rolls per (side, line, angle), speeds pooled.
    int strikes[2][NL][NA] = {}, count[2][NL][NA] = {};
    int leftPit = 0;
    double msPerRoll = 0;
    Map(int r, const LaneLabOptions& o, int jobs) : repeats(r), rolls(grid(r)), outcomes(runAll(rolls, o, jobs)) {
        std::vector<std::uint32_t> times;
        for (const Outcome& k : outcomes) times.push_back(k.micros);
        std::sort(times.begin(), times.end());
        msPerRoll = times.empty() ? 0 : times[times.size() / 2] / 1000.0;
        for (size_t i = 0; i < rolls.size(); ++i) {
            const Roll& k = rolls[i];
            ++count[k.side][k.line][k.angle];
            strikes[k.side][k.line][k.angle] += outcomes[i].standing == 0;
            leftPit += outcomes[i].leftPit;
        }
    }
    double pct(int side, int l, int a) const { return 100.0 * strikes[side][l][a] / std::max(count[side][l][a], 1); }
    // Strike share over lines [lo, hi] boards and angles [alo, ahi] degrees, both sides or one.
    double carry(float lo, float hi, float alo, float ahi, int side = -1) const {
        int s = 0, n = 0;
        for (int sd = 0; sd < 2; ++sd)
            for (int l = 0; l < NL; ++l)
                for (int a = 0; a < NA; ++a)
                    if ((side < 0 || side == sd) && LINES[l] >= lo - 1e-4f && LINES[l] <= hi + 1e-4f &&
                        ANGLES[a] >= alo - 1e-4f && ANGLES[a] <= ahi + 1e-4f) {
                        s += strikes[sd][l][a];
                        n += count[sd][l][a];
                    }
        return 100.0 * s / std::max(n, 1);
    }
    // Leaves (as seen from the right side) of the rolls in a region, most frequent first.
    std::vector<std::pair<int, std::uint16_t>> leaves(float lo, float hi, float alo, float ahi) const {
        std::map<std::uint16_t, int> m;
        for (size_t i = 0; i < rolls.size(); ++i) {
            const Roll& k = rolls[i];
            if (LINES[k.line] >= lo - 1e-4f && LINES[k.line] <= hi + 1e-4f && ANGLES[k.angle] >= alo - 1e-4f &&
                ANGLES[k.angle] <= ahi + 1e-4f)
                ++m[outcomes[i].standing];
        }
        std::vector<std::pair<int, std::uint16_t>> v;
        for (auto [leave, n] : m) v.push_back({n, leave});
        std::sort(v.begin(), v.end(),
                  [](auto a, auto b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        return v;
    }
};

// Mean difference between neighbouring cells against what sampling alone gives (1: pure noise).
double roughness(const Map& m, bool mirror) {
    double seen = 0, noise = 0;
    auto add = [&](int s1, int l1, int a1, int s2, int l2, int a2) {
        const double n1 = m.count[s1][l1][a1], n2 = m.count[s2][l2][a2];
        const double p1 = m.strikes[s1][l1][a1] / n1, p2 = m.strikes[s2][l2][a2] / n2;
        const double p = (m.strikes[s1][l1][a1] + m.strikes[s2][l2][a2]) / (n1 + n2);
        seen += std::fabs(p1 - p2);
        noise += std::sqrt(2.0 / engine::PI) * std::sqrt(p * (1 - p) * (1 / n1 + 1 / n2));
    };
    for (int a = 0; a < NA; ++a)
        for (int l = 0; l < NL; ++l) {
            if (mirror)
                add(0, l, a, 1, l, a);
            else
                for (int sd = 0; sd < 2; ++sd)
                    if (l + 1 < NL) add(sd, l, a, sd, l + 1, a);
        }
    return noise > 0 ? seen / std::max(noise, 1e-9) : 0.0;
}

// Mean distance of each cell from the midpoint of its two neighbours along the line, against what
// sampling alone gives (1: as smooth as the sampling lets it show). Unlike the neighbour-to-neighbour
// ratio, a carry that rises steadily across a pocket's edge does not count as rough.
double jaggedness(const Map& m) {
    double seen = 0, noise = 0;
    for (int sd = 0; sd < 2; ++sd)
        for (int a = 0; a < NA; ++a)
            for (int l = 1; l + 1 < NL; ++l) {
                double p[3], var[3];
                for (int k = 0; k < 3; ++k) {
                    const double n = m.count[sd][l - 1 + k][a];
                    p[k] = m.strikes[sd][l - 1 + k][a] / n;
                    var[k] = n;
                }
                // The variance of each cell from the pooled share of the three.
                const double pooled = (p[0] + p[1] + p[2]) / 3;
                const double v = pooled * (1 - pooled);
                seen += std::fabs(p[1] - 0.5 * (p[0] + p[2]));
                noise += std::sqrt(2.0 / engine::PI) * std::sqrt(v / var[1] + 0.25 * (v / var[0] + v / var[2]));
            }
    return noise > 0 ? seen / std::max(noise, 1e-9) : 0.0;
}

void printTable(const Map& m, int side) {
    std::printf("\n%s of the head pin: strikes %% (%d rolls a cell: %d speeds x %d repeats)\n",
                side == 0 ? "Right (1-3 pocket)" : "Left (1-2 pocket), mirrored", m.count[side][0][0], NS, m.repeats);
    std::printf("  boards |");
    for (float a : ANGLES) std::printf("  %4.0f deg", a);
    std::printf("\n");
    for (int l = 0; l < NL; ++l) {
        std::printf("  %6.1f |", LINES[l]);
        for (int a = 0; a < NA; ++a) std::printf("  %7.0f ", m.pct(side, l, a));
        std::printf("\n");
    }
}

double shareOf(const std::vector<std::pair<int, std::uint16_t>>& v, bool (*pick)(std::uint16_t), bool strikesCount) {
    int yes = 0, n = 0;
    for (auto [k, leave] : v) {
        if (!leave && !strikesCount) continue;
        n += k;
        if (pick(leave)) yes += k;
    }
    return 100.0 * yes / std::max(n, 1);
}

void printLeaves(const char* title, const std::vector<std::pair<int, std::uint16_t>>& v) {
    int n = 0;
    for (auto [k, leave] : v) n += k;
    std::printf("  %-34s", title);
    int shown = 0;
    for (auto [k, leave] : v) {
        if (shown++ == 7) break;
        std::printf(" %s %.0f%%", leaveName(leave).c_str(), 100.0 * k / std::max(n, 1));
    }
    std::printf("\n");
}

bool lightLeave(std::uint16_t s) {
    const std::string n = leaveName(s);
    return n == "10" || n == "6-10" || n == "8-10" || n == "5";
}
bool heavyLeave(std::uint16_t s) {
    const std::string n = leaveName(s);
    return n == "4" || n == "4-9" || n == "8-10";
}
bool splitLeave(std::uint16_t s) { return isSplit(s); }

int mapMode(const LaneLabOptions& o, int repeats, int jobs) {
    const auto t0 = std::chrono::steady_clock::now();
    const Map m(repeats, o, jobs);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    printTable(m, 0);
    printTable(m, 1);

    std::printf("\nLeaves (left side mirrored into right-side numbers), 4-6 deg unless said:\n");
    // Strikes peak 2-2.5 boards off the head pin, where the pocket is (board 17.5 of a right-hander's
    // lane): a heavy hit is a board and a half high of it, a light one a board and a half light.
    const auto nose = m.leaves(-0.5f, 0.5f, 0, 8), heavy = m.leaves(1.0f, 1.0f, 4, 6),
               pocket = m.leaves(1.5f, 3.5f, 4, 6), light = m.leaves(4.0f, 4.0f, 4, 6);
    printLeaves("nose (-0.5..0.5 boards, any angle)", nose);
    for (auto [lo, hi, title] : {std::tuple{0, 2, "  nose, 0-2 deg"}, std::tuple{4, 8, "  nose, 4-8 deg"}}) {
        const auto v = m.leaves(-0.5f, 0.5f, static_cast<float>(lo), static_cast<float>(hi));
        printLeaves(title, v);
        std::printf("  %-34s %.0f%% of the leaves\n", "    of them splits", shareOf(v, splitLeave, false));
    }
    printLeaves("heavy (1 board)", heavy);
    printLeaves("pocket (1.5..3.5 boards)", pocket);
    printLeaves("light (4 boards)", light);
    std::printf("\nLeaves by line, 4-6 deg:\n");
    for (float l : LINES) {
        char title[32];
        std::snprintf(title, sizeof title, "%+.1f boards", l);
        printLeaves(title, m.leaves(l, l, 4, 6));
    }

    // The best band of +-1 board for straight balls and for angled ones.
    auto bestBand = [&](float alo, float ahi) {
        double best = 0;
        float at = 0;
        for (float c = LINES[0] + 1.0f; c <= LINES[NL - 1] - 1.0f + 1e-4f; c += 0.5f) {
            const double v = m.carry(c - 1.0f, c + 1.0f, alo, ahi);
            if (v > best) best = v, at = c;
        }
        return std::pair{best, at};
    };
    const auto [straight, straightAt] = bestBand(0, 2);
    const auto [angled, angledAt] = bestBand(4, 6);
    const double pocketCarry = m.carry(1.5f, 3.5f, 4, 6);
    const double pocketRight = m.carry(1.5f, 3.5f, 4, 6, 0), pocketLeft = m.carry(1.5f, 3.5f, 4, 6, 1);
    const double noseSplits = shareOf(nose, splitLeave, false);
    const double lightShare = shareOf(light, lightLeave, false), heavyShare = shareOf(heavy, heavyLeave, false);
    const double rough = roughness(m, false), mirror = roughness(m, true), jagged = jaggedness(m);

    struct Target {
        const char* what;
        double value;
        bool met;
    };
    const Target targets[] = {
        {"pocket 1.5-3.5 boards, 4-6 deg: strikes % (>= 70)", pocketCarry, pocketCarry >= 70},
        {"  right side alone", pocketRight, pocketRight >= 65},
        {"  left side alone", pocketLeft, pocketLeft >= 65},
        {"best straight band (<= 2 deg, +-1 board): strikes %", straight, angled - straight >= 15},
        {"best angled band (4-6 deg, +-1 board): strikes % (15 more)", angled, angled - straight >= 15},
        {"nose hits: splits % of the leaves (> 50)", noseSplits, noseSplits > 50},
        {"light hits: 10, 6-10, 8-10 or 5, % of the leaves (> 50)", lightShare, lightShare > 50},
        {"heavy hits: 4, 4-9 or 8-10, % of the leaves (> 50)", heavyShare, heavyShare > 50},
        {"cells off their neighbours' midpoint / sampling noise (<= 1.5)", jagged, jagged <= 1.5},
        {"  (neighbouring cells / sampling noise, slopes included)", rough, true},
        {"left against right / sampling noise (<= 1.5)", mirror, mirror <= 1.5},
        {"balls back out of the pit (0)", static_cast<double>(m.leftPit), m.leftPit == 0},
    };
    std::printf("\nTargets (straight best at %.1f boards, angled best at %.1f):\n", straightAt, angledAt);
    bool all = true;
    for (const Target& t : targets) {
        std::printf("  %-60s %6.1f  %s\n", t.what, t.value, t.met ? "ok" : "MISSED");
        all = all && t.met;
    }
    for (size_t i = 0; i < m.rolls.size(); ++i)
        if (m.outcomes[i].leftPit) {
            const Throw t = throwOf(m.rolls[i]);
            std::printf("  the ball came back out of the pit: --lane-lab %.9g,%.9g,%.9g\n", t.x, t.angle, t.speed);
        }
    std::printf("\n%zu rolls in %.1f s with %d processes (median roll %.1f ms)\n", m.rolls.size(), secs, jobs,
                m.msPerRoll);
    return all ? 0 : 1;
}

int convergeMode(LaneLabOptions o, const std::vector<float>& steps, int repeats, int jobs) {
    std::printf(
        "step mm | roll ms | pocket 1.5-3.5 b 4-6 deg | nose splits | all cells | mean |cell change| to the next "
        "(sampling alone)\n");
    std::vector<Map> maps;
    for (float mm : steps) {
        o.contactStepDistance = mm / 1000.0f;
        maps.emplace_back(repeats, o, jobs);
    }
    bool ok = true;
    for (size_t i = 0; i < maps.size(); ++i) {
        const Map& m = maps[i];
        const auto nose = m.leaves(-0.5f, 0.5f, 0, 8);
        std::printf("%7.2f | %7.1f | %24.1f | %11.1f | %9.1f |", steps[i], m.msPerRoll, m.carry(1.5f, 3.5f, 4, 6),
                    shareOf(nose, splitLeave, false), m.carry(-10, 10, 0, 10));
        if (i + 1 < maps.size()) {
            const Map& n = maps[i + 1];
            double d = 0, noise = 0;
            int cells = 0;
            for (int sd = 0; sd < 2; ++sd)
                for (int l = 0; l < NL; ++l)
                    for (int a = 0; a < NA; ++a, ++cells) {
                        d += std::fabs(m.pct(sd, l, a) - n.pct(sd, l, a));
                        // Two independent samples of one cell differ by this much on average.
                        const double n1 = m.count[sd][l][a], n2 = n.count[sd][l][a];
                        const double p = (m.strikes[sd][l][a] + n.strikes[sd][l][a]) / (n1 + n2);
                        noise += 100.0 * std::sqrt(2.0 / engine::PI) * std::sqrt(p * (1 - p) * (1 / n1 + 1 / n2));
                    }
            const double pocketMove = std::fabs(m.carry(1.5f, 3.5f, 4, 6) - n.carry(1.5f, 3.5f, 4, 6));
            std::printf(" %.1f points (%.1f; pocket moves %.1f)", d / cells, noise / cells, pocketMove);
            if (i + 2 == maps.size()) ok = pocketMove <= 5.0;
        }
        std::printf("\n");
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    LaneLabOptions o;
    int repeats = 8, jobs = 6;
    std::vector<float> converge;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--jobs" && v)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--repeats" && v)
            repeats = std::max(1, std::atoi(argv[++i]));
        else if (const int read = bench::readLabOption(argc, argv, i, o); read < 0)
            return 2;
        else if (read)
            continue;
        else if (a == "--shape" && v)
            o.shape = std::string(argv[++i]) == "hulls" ? PinShape::Hulls : PinShape::Spheres;
        else if (a == "--converge" && v) {
            std::string list = argv[++i];
            for (size_t p = 0; p < list.size();) {
                converge.push_back(static_cast<float>(std::atof(list.c_str() + p)));
                const size_t c = list.find(',', p);
                p = c == std::string::npos ? list.size() : c + 1;
            }
        } else {
            std::fprintf(stderr,
                         "usage: bench_pins [--jobs N] [--repeats N] [--step-mm D] [--iterations N] "
                         "[--shape spheres|hulls] [--pair A,B,MU,E[,ROLL]] [--converge D,D,...]\n");
            return 2;
        }
    }
    return converge.empty() ? mapMode(o, repeats, jobs) : convergeMode(o, converge, repeats, jobs);
}
