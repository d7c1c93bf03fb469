// The soak: many matches in one process through the series machinery behind --matches, over every
// opponent choice, difficulty and alley, each started from the main menu's buttons and left through
// the results panel (Restart, then Main Menu). Every match must reach game over with totals that
// agree with its rolls by the ten-pin rules, and the resident memory after the last match must stay
// within 5 % of what it was after the first tenth of them.
//
//   soak [--matches N] [--seed S]      (default 200 matches)
//
// Prints one line per match and a summary; exit code 0 when every check held, 1 otherwise.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/MatchSeries.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/scenes/GameContent.h"

namespace {

long long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Running totals after each frame by the ten-pin rules, or why the rolls are not one whole game.
std::vector<int> tenPinTotals(const std::vector<int>& rolls, std::string& fault) {
    std::vector<int> totals;
    auto at = [&](size_t i) { return i < rolls.size() ? rolls[i] : -1; };
    size_t i = 0;
    size_t extra = 0;  // the tenth frame's bonus balls
    int total = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        const std::string where = "frame " + std::to_string(frame);
        const int first = at(i), second = at(i + 1);
        if (first < 0 || first > 10) return fault = where + " has no first ball", totals;
        if (first == 10) {
            if (at(i + 1) < 0 || at(i + 2) < 0) return fault = "the strike in " + where + " lacks its bonus", totals;
            total += 10 + at(i + 1) + at(i + 2);
            i += 1;
            extra = 2;
        } else {
            if (second < 0 || first + second > 10)
                return fault = where + " has balls " + std::to_string(first) + " and " + std::to_string(second), totals;
            total += first + second;
            extra = 0;
            if (first + second == 10) {
                if (at(i + 2) < 0) return fault = "the spare in " + where + " lacks its bonus", totals;
                total += at(i + 2);
                extra = 1;
            }
            i += 2;
        }
        totals.push_back(total);
    }
    if (rolls.size() != i + extra)
        fault = std::to_string(rolls.size()) + " balls where a game of these frames has " + std::to_string(i + extra);
    return totals;
}

std::string joined(const std::vector<int>& v) {
    std::string s;
    for (int x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    int matches = 200;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        bool ok = false;
        if (name == "--matches")
            ok = std::from_chars(value.begin(), value.end(), matches).ec == std::errc() && matches > 0;
        if (name == "--seed") ok = std::from_chars(value.begin(), value.end(), seed).ec == std::errc();
        if (!ok) {
            std::fprintf(stderr, "usage: soak [--matches N] [--seed S]\n");
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: soak [--matches N] [--seed S]\n");
        return 2;
    }
    engine::Log::setEchoToStderr(false);  // thousands of balls: only the table is wanted

    char pattern[] = "/tmp/alleycraft-soak-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::filesystem::path folder = pattern;
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.setSettings(std::make_unique<engine::Settings>(folder / "settings.json"));
    engine.random().seed(seed);
    Alleycraft::registerGameContent(engine);

    // Blocks of four matches, each with one choice of opponents, difficulty and alley: started from
    // the menu, then Restart, Main Menu, Restart between them.
    constexpr int BLOCK = 4;
    // After a tenth of the matches (every alley, opponent choice and cache has been met by then),
    // but never before the tenth match of a short run.
    const int baselineMatch = std::max(std::min(10, (matches + 1) / 2), matches / 10);
    long long baseline = 0, last = 0;
    int played = 0, faults = 0;
    for (int block = 0; played < matches; ++block) {
        app::SeriesSetup series;
        series.fromMenu = true;
        series.matches = std::min(BLOCK, matches - played);
        series.alleys = Alleycraft::ALLEY_COUNT;
        series.match.opponent = block % 3;
        series.match.difficulty = (block / 3) % 3;
        series.match.alley = 1 + (block / 9) % Alleycraft::ALLEY_COUNT;
        series.match.botSeed = seed * 1000 + static_cast<std::uint64_t>(played);
        const std::string failure =
            app::runSeries(engine, platform.scripted(), series, [&](int, const app::AutoplayReport& r) {
                ++played;
                std::string fault = r.finished ? "" : "no game over: " + r.failure;
                const size_t expected = series.match.opponent == 0 ? 1u : 2u;
                if (fault.empty() && r.players.size() != expected)
                    fault = std::to_string(r.players.size()) + " players, not " + std::to_string(expected);
                std::string line;
                for (size_t p = 0; fault.empty() && p < r.players.size(); ++p) {
                    const app::PlayerResult& pr = r.players[p];
                    std::string why;
                    const std::vector<int> totals = tenPinTotals(pr.rolls, why);
                    if (!why.empty())
                        fault = "player " + std::to_string(p + 1) + ": " + why + " (rolls " + joined(pr.rolls) + ")";
                    else if (totals != pr.frames || pr.total != totals.back())
                        fault = "player " + std::to_string(p + 1) + ": the sheet shows " + joined(pr.frames) +
                                " but the rolls " + joined(pr.rolls) + " make " + joined(totals);
                    line += " " + std::to_string(pr.total);
                }
                last = residentKiB();
                if (played == baselineMatch) baseline = last;
                std::printf("match %3d  opponent %d  difficulty %d  alley %d  totals%s  resident %lld KiB%s%s\n",
                            played, series.match.opponent, series.match.difficulty, series.match.alley, line.c_str(),
                            last, fault.empty() ? "" : "  FAULT: ", fault.c_str());
                std::fflush(stdout);
                if (!fault.empty()) ++faults;
            });
        if (!failure.empty()) {
            std::printf("series stopped: %s\n", failure.c_str());
            ++faults;
            break;
        }
    }
    std::filesystem::remove_all(folder);

    const double growth =
        baseline > 0 ? 100.0 * static_cast<double>(last - baseline) / static_cast<double>(baseline) : 0.0;
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back in its quarantine: resident memory says nothing here.
    const bool judged = false;
#else
    const bool judged = true;
#endif
    const bool memoryHeld = !judged || played < matches || growth <= 5.0;
    std::printf("resident memory: %lld KiB after match %d, %lld KiB after match %d (%+.1f %%, at most +5 %%%s)\n",
                baseline, baselineMatch, last, played, growth, judged ? "" : "; not judged under AddressSanitizer");
    // One check per match, and the memory check.
    std::printf("%d passed, %d failed\n", played - faults + (memoryHeld ? 1 : 0), faults + (memoryHeld ? 0 : 1));
    return faults == 0 && memoryHeld && played == matches ? 0 : 1;
}
