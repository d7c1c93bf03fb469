// alleycraft: parses the command line, picks a platform backend, starts the engine.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/HistoryCommands.h"
#include "app/MatchSeries.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryUse.h"
#include "engine/core/OwnedFile.h"
#include "engine/core/Settings.h"
#include "engine/input/InputScript.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/RenderSettings.h"
#if ALLEYCRAFT_HAVE_SDL
#include "engine/platform/sdl/SdlPlatform.h"
#else
#include <unistd.h>
namespace engine {
class SdlPlatform;
}
#endif
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"
#endif
#include "game/core/BaseGameManager.h"
#include "game/core/LaneFlow.h"
#include "game/history/HistoryStore.h"
#include "game/scenes/AppIcon.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/HouseAdsAsset.h"
#include "game/scenes/LaneLab.h"
#include "game/ui/MainMenuState.h"
#include "game/ui/TouchButton2.h"

namespace {

// The hub's trace sink is a plain function: it reads the clock of the one engine through this.
const engine::Engine* g_tracedEngine = nullptr;

// "--trace-events": one line per hub raise, "<game time, s> <raise method>(<arguments>)".
void printTraceLine(std::string_view line) {
    const double now = g_tracedEngine ? g_tracedEngine->time().time() : 0.0;
    std::printf("%.3f %.*s\n", now, static_cast<int>(line.size()), line.data());
}

/// Says what went wrong and gives the exit status: 1 for a run that could not go on, 2 for a command
/// line that does not make sense.
int fail(int status, const std::string& message) {
    std::fprintf(stderr, "alleycraft: %s\n", message.c_str());
    return status;
}

/// The platform and the engine of a run. main() keeps them until the trace sink is cleared; the
/// engine is on the heap because in a browser it outlives main(), which hands it to the page's loop.
struct Session {
    std::unique_ptr<engine::Platform> platform;
    engine::SdlPlatform* window = nullptr;  // the platform, when it is the SDL window
    std::unique_ptr<engine::Engine> engine;
};

/// The frames of a capture run (--frames N, default 1).
long long captureFrames(const app::AppOptions& opt) { return opt.frames > 0 ? opt.frames : 1; }

// --- the window: what only a build with the SDL backend has -----------------------------------------
#if ALLEYCRAFT_HAVE_SDL
/// Opens the window into `s`; false (with the message given) when it cannot be opened.
bool openWindow(const app::AppOptions& opt, Session& s) {
    engine::SdlOptions so;
    so.width = opt.windowWidth;
    so.height = opt.windowHeight;
    so.fullscreen = opt.fullscreen;
    // The game's own icon, as the page's manifest has it, for the task bar.
    so.iconSize = 64;
    so.iconRgba = Alleycraft::drawAppIcon(so.iconSize);
    for (int i = 0; i < 4; ++i) so.safeInsets[i] = opt.safeInsets[i];
    // A capture may run without a display, with repeatable frames (1/60 s, or --game-speed's N/60 s)
    // and no sound.
    const bool capture = !opt.screenshot.empty();
    so.allowInvisible = capture;
    so.fixedFrameDelta = capture || opt.gameSpeed > 0 ? std::max(opt.gameSpeed, 1) / 60.0 : 0.0;
    so.audio = !capture;
    std::string error;
    auto sdl = engine::SdlPlatform::create(so, error);
    if (!sdl) {
        fail(1, error);
        return false;
    }
    s.window = sdl.get();
    s.platform = std::move(sdl);
    return true;
}

bool softwareRenderer(const Session& s) { return s.window && s.window->softwareRenderer(); }

/// The input the bot or a script plays into the platform.
engine::ScriptedInput& hands(Session& s) {
    if (s.window) return s.window->scripted();
    return static_cast<engine::HeadlessPlatform&>(*s.platform).scripted();
}

// The exit status of a capture run: 0 only when the PNG of frame `frames` was written. A run that
// ended before that frame, or whose file could not be saved, says so: silence would read as success.
int captureStatus(const Session& s, bool requested, long long frames, const std::string& file) {
    if (!requested)
        return fail(
            1, "--screenshot: the run ended before frame " + std::to_string(frames) + "; " + file + " was not written");
    if (s.window->pendingCaptures() > 0)
        return fail(1, "--screenshot: the last frame was never drawn; " + file + " was not written");
    if (s.window->failedCaptures() > 0) return fail(1, "--screenshot: " + file + " could not be written");
    return 0;
}
#else
#if defined(ALLEYCRAFT_WINDOW_PROGRAM)
/// A run that opens the window becomes the window program beside this one (same arguments, same
/// process): the headless commands never load the window's libraries. Returns only when it could not.
int startWindowProgram(char** argv) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return fail(1, std::string("cannot find this program's folder: ") + std::strerror(errno));
    std::string path(self, static_cast<size_t>(n));
    path = path.substr(0, path.rfind('/') + 1) + ALLEYCRAFT_WINDOW_PROGRAM;
    // argv[0] as given, so the process reads the same from outside (ps, pgrep -f).
    execv(path.c_str(), argv);
    return fail(1, "the window program " + path + " could not be started (" + std::strerror(errno) +
                       "); --headless runs without it");
}
#endif
// No window: every run is headless, and openPlatform refuses a capture before it could start.
bool openWindow(const app::AppOptions&, Session&) { return true; }
bool softwareRenderer(const Session&) { return false; }
engine::ScriptedInput& hands(Session& s) { return static_cast<engine::HeadlessPlatform&>(*s.platform).scripted(); }
int captureStatus(const Session&, bool, long long, const std::string& file) {
    return fail(1, "--screenshot: " + file + " was not written");
}
#endif

// --- the steps of a run ----------------------------------------------------------------------------

/// Commands that print their answer and end without starting the engine: the help, the history's
/// figures, one real ball, one lab roll. Null when the run is a game.
std::optional<int> runCommand(const app::AppOptions& opt) {
    if (opt.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (opt.stats || !opt.exportHistory.empty()) return app::runHistoryCommands(opt);
    if (!opt.throwBall.empty()) {
        Alleycraft::ThrowArguments a = *Alleycraft::LaneLab::parseThrow(opt.throwBall);
        if (opt.oilFeet > 0.0f) a.oilFeet = opt.oilFeet;
        Alleycraft::LaneLabOptions printout;
        printout.endWhenPrintoutFinal = true;
        std::fputs(Alleycraft::LaneLab::formatThrow(Alleycraft::LaneLab::throwBall(a, printout), a.rotation).c_str(),
                   stdout);
        return 0;
    }
    if (!opt.laneLab.empty()) {
        // The lab builds a fresh headless lane for its one roll: same arguments, same result.
        const Alleycraft::LaneLab::Arguments a = *Alleycraft::LaneLab::parseArguments(opt.laneLab);
        std::fputs(Alleycraft::LaneLab::format(Alleycraft::LaneLab::roll(a.x, a.angle, a.speed)).c_str(), stdout);
        return 0;
    }
    return std::nullopt;
}

/// The window unless --headless, else (or in a build without one) the headless platform. 0 when the
/// platform is open, else the exit status.
int openPlatform(const app::AppOptions& opt, Session& s) {
    if (!opt.headless && !openWindow(opt, s)) return 1;
    if (s.platform) return 0;
    if (!opt.headless) engine::Log::info("alleycraft: this build has no window backend; running headless");
    if (!opt.screenshot.empty()) return fail(1, "--screenshot needs the window backend, which this build lacks");
    s.platform = std::make_unique<engine::HeadlessPlatform>(1920, 1080, std::max(opt.gameSpeed, 1) / 60.0);
    return 0;
}

/// Sets the engine up as the options ask: sound recording, quality, settings, history, the random
/// seed, the gesture stream, the event trace, then the game's content. 0, or the exit status.
int startEngine(const app::AppOptions& opt, Session& s, std::uint64_t seed) {
    s.engine = std::make_unique<engine::Engine>(*s.platform);
    engine::Engine& engine = *s.engine;
    if (!opt.recordAudio.empty()) {
        // The engine completes the file as it shuts down, whichever way the run ends.
        std::string error;
        if (!engine::Audio::of(engine).startRecording(opt.recordAudio, error))
            return fail(1, "cannot record the sound into " + opt.recordAudio + ": " + error);
    }
    // Shadows and bloom cost a software renderer more than a frame's time; the menu can turn them on.
    if (softwareRenderer(s)) engine::RenderSettings::of(engine).setQualityLevel(1);
    // Autoplay keeps its hands off the player's own settings unless a file is named.
    if (!opt.autoplay || !opt.settingsPath.empty())
        engine.setSettings(std::make_unique<engine::Settings>(
            opt.settingsPath.empty() ? engine::Settings::defaultPath(Alleycraft::PRODUCT_NAME)
                                     : std::filesystem::path(opt.settingsPath)));
    // The graphics level the menu last chose, over the machine's default.
    if (const int q = engine.settings().getInt(Alleycraft::MainMenuState::QUALITY_KEY, -1); q >= 0 && q <= 2)
        engine::RenderSettings::of(engine).setQualityLevel(q);
    // Autoplay keeps matches only in a history named for it; the player's own games always go in theirs.
    if (!opt.autoplay || !opt.historyPath.empty())
        if (const std::filesystem::path history = app::historyPath(opt); !history.empty()) {
            // A settings path the store would not touch vouches for no folder: nothing goes beside it.
            if (opt.historyPath.empty() && engine.settings().refused())
                engine::Log::warning("HISTORY: no history is kept this run: the settings file " +
                                     engine::files::quoted(engine.settings().path()) +
                                     " is not the game's to touch, so nothing is written beside it "
                                     "(--history PATH keeps one elsewhere)");
            else
                Alleycraft::HistoryStore::install(engine, history);
        }
    engine.random().seed(seed);
    if (!opt.input.empty())
        engine.input().setPointerMode(opt.input == "touch" ? engine::PointerMode::Touch : engine::PointerMode::Mouse);
    if (opt.traceEvents) {
        g_tracedEngine = &engine;
        Alleycraft::BaseGameManager::setTraceSink(&printTraceLine);
    }

    Alleycraft::registerGameContent(engine);
    // The pace is a stored choice like the menu's: --pace makes it for this run and the next.
    if (opt.pace >= 0) engine.settings().setInt(Alleycraft::LaneFlow::PACE_KEY, opt.pace);
    // House ads in the window; headless runs and the bot, which must repeat exactly, get none.
    Alleycraft::installAdvertising(engine,
                                   !opt.noAds && !opt.autoplay && std::string_view(s.platform->name()) != "headless");
    if (opt.alley > Alleycraft::ALLEY_COUNT)
        return fail(2, "there is no alley " + std::to_string(opt.alley) + " (alleys 1 to " +
                           std::to_string(Alleycraft::ALLEY_COUNT) + ")");
    return 0;
}

#ifdef __EMSCRIPTEN__
/// Hands the game to the browser's frame callback for good (the page runs the frames from there).
[[noreturn]] void keepPlayingOnThePage(Session& s) {
    // The page's tests read where every button is from this report.
    engine::web::setReport([e = s.engine.get()] { return Alleycraft::TouchButton2::describeOnScreen(*e); });
    engine::web::runMainLoop(std::move(s.platform), std::move(s.engine));
}
#endif

/// --autoplay --from-menu or --matches N: matches in a row, each sheet printed as it ends.
int autoplaySeries(const app::AppOptions& opt, Session& s, const app::AutoplaySetup& match) {
    app::SeriesSetup series;
    series.match = match;
    series.fromMenu = opt.fromMenu;
    series.matches = opt.matches;
    series.alleys = Alleycraft::ALLEY_COUNT;
    const std::string failure = app::runSeries(*s.engine, hands(s), series, [&](int k, const app::AutoplayReport& r) {
        if (opt.matches > 1) std::printf("match %d of %d\n", k, opt.matches);
        if (r.finished) std::fputs(app::formatReport(r).c_str(), stdout);
        std::fflush(stdout);
        // Whether matches in a row leave memory behind (on the web page: the heap, which never shrinks).
        if (const engine::MemoryUse m = engine::memoryUse(); m.inUseBytes >= 0.0) {
            char line[160];
            std::snprintf(line, sizeof line, "alleycraft: memory after match %d of %d: %.1f MB in use, %.1f MB held", k,
                          opt.matches, m.inUseBytes / 1048576.0, m.heldBytes / 1048576.0);
            engine::Log::info(line);
        }
    });
    if (!failure.empty()) return fail(1, "autoplay did not finish: " + failure);
    return 0;
}

/// What an autoplay run prints at its end: the match's score sheet, or the practice lane's racks.
std::string sheetOf(const app::AppOptions& opt, const app::AutoplayReport& report) {
    return opt.practice ? app::formatPracticeReport(report) : app::formatReport(report);
}

/// --autoplay in the window: a demo, or the frames of a capture.
int autoplayInWindow(const app::AppOptions& opt, Session& s, app::AutoplaySetup setup) {
    const bool capture = !opt.screenshot.empty();
    const long long frames = captureFrames(opt);
    const auto requested = std::make_shared<bool>(false);
    if (capture) {
        setup.frameLimit = frames;
        setup.holdResults = true;
        setup.tapBestBall = opt.bestBall;
        // Runs after this function has ended: everything it needs is held by value or outlives the run.
        setup.beforeFrame = [platform = s.platform.get(), frames, file = opt.screenshot, requested](long long n) {
            if (n == frames - 1) *requested = platform->captureScreenshot(file);
        };
    }
    const app::AutoplayReport shown = app::runAutoplay(*s.engine, hands(s), setup);
    if (capture) return captureStatus(s, *requested, frames, opt.screenshot);
    if (shown.finished) std::fputs(sheetOf(opt, shown).c_str(), stdout);
#ifdef __EMSCRIPTEN__
    if (shown.finished) keepPlayingOnThePage(s);
#endif
    return 0;
}

/// --autoplay headless: one match, its sheet printed (or the practice lane's racks).
int autoplayHeadless(const app::AppOptions& opt, Session& s, app::AutoplaySetup setup) {
    setup.frameLimit = opt.frames;
    const app::AutoplayReport report =
        app::runAutoplay(*s.engine, static_cast<engine::HeadlessPlatform&>(*s.platform), setup);
    if (report.cutShort) {
        // The frame count was the caller's own choice: no sheet, since the match has not ended.
        engine::Log::info("alleycraft: autoplay " + report.failure + " (--frames)");
        return 0;
    }
    if (!report.finished) return fail(1, "autoplay did not finish: " + report.failure);
    std::fputs(sheetOf(opt, report).c_str(), stdout);
    return 0;
}

int autoplay(const app::AppOptions& opt, Session& s, std::uint64_t seed) {
    app::AutoplaySetup setup;
    setup.opponent = opt.opponent;
    setup.alley = opt.alley > 0 ? opt.alley : 1;
    setup.difficulty = opt.difficulty;
    setup.botSeed = app::botSeedFor(seed);
    setup.input = s.engine->input().pointerMode();
    setup.practice = opt.practice;
    if (opt.fromMenu || opt.matches > 1) {
        const int status = autoplaySeries(opt, s, setup);
#ifdef __EMSCRIPTEN__
        // On the page the last match's results stay up and live (their buttons answer) rather than
        // the program ending on a still picture of them.
        if (status == 0) keepPlayingOnThePage(s);
#endif
        return status;
    }
    if (s.window) return autoplayInWindow(opt, s, setup);
    return autoplayHeadless(opt, s, setup);
}

/// A game for a person (or an input script): the menu, or straight into a match or the practice
/// lane, frame after frame until the window closes, the frames run out or the script has ended.
int play(const app::AppOptions& opt, Session& s, std::optional<engine::InputScript> script) {
    engine::Engine& engine = *s.engine;
    engine.loadScene(0);
    if (opt.alley > 0 || opt.practice) {
        // Straight into a match, as if the menu had started it, or onto the practice lane.
        if (opt.difficulty >= 0) engine.settings().setInt("AIDifficultyX", opt.difficulty);
        engine.runFrame();
        if (opt.practice)
            engine.loadScene(Alleycraft::PRACTICE_SCENE);
        else
            Alleycraft::BaseGameManager::connect(true, opt.alley, opt.opponent == 2 ? 2 : 1, opt.opponent == 1 ? 1 : 0);
    }
    std::optional<engine::InputScriptPlayer> player;
    if (script)
        player.emplace(std::move(*script), hands(s), [&engine](std::string_view name) -> std::optional<engine::Vec2> {
            if (const auto* b = Alleycraft::TouchButton2::findOnScreen(engine, name)) return b->zoneCentre();
            // The advertisements' own controls ("CloseAd", "AdAction") answer to their names too.
            if (const auto* ads = engine.subsystem<engine::HouseAdService>())
                for (const engine::HouseAdService::Control& c : ads->controls())
                    if (c.name == name)
                        return engine::Vec2{c.zone.x + c.zone.width * 0.5f, c.zone.y + c.zone.height * 0.5f};
            return std::nullopt;
        });
    const bool capture = !opt.screenshot.empty();
    // A headless run with a script ends a second after its last input has been played.
    const bool endWithScript = player && opt.headless && opt.frames < 0 && !capture;
    const long long frames = capture ? captureFrames(opt) : opt.frames;
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from its own callback.
    if (!capture && !player && frames < 0) keepPlayingOnThePage(s);
#endif
    bool captureRequested = false;
    for (long long n = 0; frames < 0 || n < frames; ++n) {
        if (player) {
            if (!player->step(engine.time().realTime(), engine.input().pointerMode())) return fail(2, player->error());
            if (endWithScript && player->finished() && engine.time().realTime() >= player->lastTime() + 1.0) break;
        }
        // The capture is taken as the last frame is drawn.
        if (capture && n == frames - 1) captureRequested = s.platform->captureScreenshot(opt.screenshot);
        if (!engine.runFrame()) break;
    }
    return capture ? captureStatus(s, captureRequested, frames, opt.screenshot) : 0;
}

/// The whole run, from the command line to the last frame; the exit status.
int run(int argc, char** argv, Session& s) {
    // The table of options decides what is well formed and which options go together.
    const app::ParseResult parsed = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(2, parsed.error);
    const app::AppOptions& opt = parsed.options;
    if (const std::optional<int> done = runCommand(opt)) return *done;
#if defined(ALLEYCRAFT_WINDOW_PROGRAM)
    if (!opt.headless) return startWindowProgram(argv);
#endif

    if (const int status = openPlatform(opt, s)) return status;
    const std::uint64_t seed =
        opt.seed ? *opt.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (const int status = startEngine(opt, s, seed)) return status;
    std::optional<engine::InputScript> script;
    if (!opt.inputScript.empty()) {
        std::string error;
        script = engine::InputScript::load(opt.inputScript, error);
        if (!script) return fail(2, error);
    }
    if (opt.autoplay) return autoplay(opt, s, seed);
    return play(opt, s, std::move(script));
}

}  // namespace

int main(int argc, char** argv) {
    Session session;
    int status = run(argc, argv, session);
    // Cleared before the engine goes, which the sink reads, and whichever way the run ended.
    Alleycraft::BaseGameManager::setTraceSink(nullptr);
    // A recording is completed here rather than as the engine goes, so that a failed write (a full
    // disk) ends the run with status 1.
    if (session.engine) {
        std::string error;
        if (!engine::Audio::of(*session.engine).finishRecording(error)) status = fail(1, error);
    }
    return status;
}
