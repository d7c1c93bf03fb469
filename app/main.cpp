// alleycraft: parses the command line, picks a platform backend, starts the engine.

#include <chrono>
#include <cstdio>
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
#include "engine/core/Settings.h"
#include "engine/input/InputScript.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/RenderSettings.h"
#if ALLEYCRAFT_HAVE_SDL
#include "engine/platform/sdl/SdlPlatform.h"
#endif
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"
#endif
#include "game/core/BaseGameManager.h"
#include "game/history/HistoryStore.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/HouseAdsAsset.h"
#include "game/scenes/LaneLab.h"
#include "game/ui/TouchButton2.h"

namespace {

// The hub's trace sink is a plain function: it reads the clock of the one engine through this.
const engine::Engine* g_tracedEngine = nullptr;

// "--trace-events": one line per hub raise, "<game time, s> <raise method>(<arguments>)".
void printTraceLine(std::string_view line) {
    const double now = g_tracedEngine ? g_tracedEngine->time().time() : 0.0;
    std::printf("%.3f %.*s\n", now, static_cast<int>(line.size()), line.data());
}

#if ALLEYCRAFT_HAVE_SDL
// The exit status of a capture run: 0 only when the PNG of frame `frames` was written. A run that
// ended before that frame, or whose file could not be saved, says so: silence would read as success.
int captureStatus(const engine::SdlPlatform& window, bool requested, long long frames, const std::string& file) {
    if (!requested) {
        std::fprintf(stderr, "alleycraft: --screenshot: the run ended before frame %lld; %s was not written\n", frames,
                     file.c_str());
        return 1;
    }
    if (window.pendingCaptures() > 0) {
        std::fprintf(stderr, "alleycraft: --screenshot: the last frame was never drawn; %s was not written\n",
                     file.c_str());
        return 1;
    }
    if (window.failedCaptures() > 0) {
        std::fprintf(stderr, "alleycraft: --screenshot: %s could not be written\n", file.c_str());
        return 1;
    }
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "alleycraft: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::AppOptions& opt = parsed.options;
    if (opt.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if ((opt.fromMenu || opt.matches > 1) && !opt.autoplay) {
        std::fprintf(stderr, "alleycraft: --from-menu and --matches are for --autoplay\n");
        return 2;
    }
    if (opt.stats || !opt.exportHistory.empty()) return app::runHistoryCommands(opt);
    if (opt.oilFeet > 0.0f && opt.throwBall.empty()) {
        std::fprintf(stderr, "alleycraft: --oil goes with --throw\n");
        return 2;
    }
    if (!opt.throwBall.empty()) {
        Alleycraft::ThrowArguments a = *Alleycraft::LaneLab::parseThrow(opt.throwBall);
        if (opt.oilFeet > 0.0f) a.oilFeet = opt.oilFeet;
        std::fputs(Alleycraft::LaneLab::formatThrow(Alleycraft::LaneLab::throwBall(a), a.rotation).c_str(), stdout);
        return 0;
    }
    if (!opt.laneLab.empty()) {
        // The lab builds a fresh headless lane for its one roll: same arguments, same result.
        const Alleycraft::LaneLab::Arguments a = *Alleycraft::LaneLab::parseArguments(opt.laneLab);
        std::fputs(Alleycraft::LaneLab::format(Alleycraft::LaneLab::roll(a.x, a.angle, a.speed)).c_str(), stdout);
        return 0;
    }

    const bool capture = !opt.screenshot.empty();
    if (capture && opt.headless) {
        std::fprintf(stderr,
                     "alleycraft: --screenshot draws frames in a window; it cannot be combined with --headless\n");
        return 2;
    }
    std::unique_ptr<engine::Platform> platform;
#if ALLEYCRAFT_HAVE_SDL
    engine::SdlPlatform* window = nullptr;
    if (!opt.headless) {
        engine::SdlOptions so;
        so.width = opt.windowWidth;
        so.height = opt.windowHeight;
        so.fullscreen = opt.fullscreen;
        // A capture may run without a display, with repeatable 1/60 s frames and no sound.
        so.allowInvisible = capture;
        so.fixedFrameDelta = capture ? 1.0 / 60.0 : 0.0;
        so.audio = !capture;
        std::string error;
        auto sdl = engine::SdlPlatform::create(so, error);
        if (!sdl) {
            std::fprintf(stderr, "alleycraft: %s\n", error.c_str());
            return 1;
        }
        window = sdl.get();
        platform = std::move(sdl);
    }
#endif
    if (!platform) {
        if (!opt.headless) engine::Log::info("alleycraft: this build has no window backend; running headless");
        if (capture) {
            std::fprintf(stderr, "alleycraft: --screenshot needs the window backend, which this build lacks\n");
            return 1;
        }
        platform = std::make_unique<engine::HeadlessPlatform>();
    }
    // On the heap: in a browser the engine outlives main(), which hands it to the page's frame loop.
    auto engineOwner = std::make_unique<engine::Engine>(*platform);
    engine::Engine& engine = *engineOwner;
    if (!opt.recordAudio.empty()) {
        // The engine completes the file as it shuts down, whichever way the run ends.
        std::string error;
        if (!engine::Audio::of(engine).startRecording(opt.recordAudio, error)) {
            std::fprintf(stderr, "alleycraft: cannot record the sound into %s: %s\n", opt.recordAudio.c_str(),
                         error.c_str());
            return 1;
        }
    }
#if ALLEYCRAFT_HAVE_SDL
    // Shadows and bloom cost a software renderer more than a frame's time; the menu can turn them on.
    if (window && window->softwareRenderer()) engine::RenderSettings::of(engine).setQualityLevel(1);
#endif
    // Autoplay keeps its hands off the player's own settings unless a file is named.
    if (!opt.autoplay || !opt.settingsPath.empty())
        engine.setSettings(std::make_unique<engine::Settings>(
            opt.settingsPath.empty() ? engine::Settings::defaultPath(Alleycraft::PRODUCT_NAME)
                                     : std::filesystem::path(opt.settingsPath)));
    // Autoplay keeps matches only in a history named for it; the player's own games always go in theirs.
    if (!opt.autoplay || !opt.historyPath.empty())
        if (const std::filesystem::path history = app::historyPath(opt); !history.empty())
            Alleycraft::HistoryStore::install(engine, history);
    const std::uint64_t seed =
        opt.seed ? *opt.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine.random().seed(seed);
    if (!opt.input.empty())
        engine.input().setPointerMode(opt.input == "touch" ? engine::PointerMode::Touch : engine::PointerMode::Mouse);

    if (opt.traceEvents) {
        g_tracedEngine = &engine;
        Alleycraft::BaseGameManager::setTraceSink(&printTraceLine);
    }

    Alleycraft::registerGameContent(engine);
    // House ads in the window; headless runs and the bot, which must repeat exactly, get none.
    Alleycraft::installAdvertising(engine,
                                   !opt.noAds && !opt.autoplay && std::string_view(platform->name()) != "headless");
    if (opt.alley > Alleycraft::ALLEY_COUNT) {
        std::fprintf(stderr, "alleycraft: there is no alley %d (alleys 1 to %d)\n", opt.alley, Alleycraft::ALLEY_COUNT);
        return 2;
    }
    std::optional<engine::InputScript> script;
    if (!opt.inputScript.empty()) {
        if (opt.autoplay) {
            std::fprintf(stderr,
                         "alleycraft: --input-script plays the input itself; it cannot be combined with --autoplay\n");
            return 2;
        }
        std::string error;
        script = engine::InputScript::load(opt.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "alleycraft: %s\n", error.c_str());
            return 2;
        }
    }
    if (opt.autoplay) {
        app::AutoplaySetup setup;
        setup.opponent = opt.opponent;
        setup.alley = opt.alley > 0 ? opt.alley : 1;
        setup.difficulty = opt.difficulty;
        setup.botSeed = seed ^ 0x9e3779b97f4a7c15ull;  // the bot's hand varies apart from the lane's draws
        setup.input = engine.input().pointerMode();
        if (opt.fromMenu || opt.matches > 1) {
            if (capture) {
                std::fprintf(stderr,
                             "alleycraft: --screenshot captures one match; it cannot be combined with --from-menu or "
                             "--matches\n");
                return 2;
            }
            app::SeriesSetup series;
            series.match = setup;
            series.fromMenu = opt.fromMenu;
            series.matches = opt.matches;
            series.alleys = Alleycraft::ALLEY_COUNT;
            engine::ScriptedInput* hands = nullptr;
#if ALLEYCRAFT_HAVE_SDL
            if (window) hands = &window->scripted();
#endif
            if (!hands) hands = &static_cast<engine::HeadlessPlatform&>(*platform).scripted();
            const std::string failure =
                app::runSeries(engine, *hands, series, [&](int k, const app::AutoplayReport& r) {
                    if (opt.matches > 1) std::printf("match %d of %d\n", k, opt.matches);
                    if (r.finished) std::fputs(app::formatReport(r).c_str(), stdout);
                    std::fflush(stdout);
                });
            Alleycraft::BaseGameManager::setTraceSink(nullptr);
            if (!failure.empty()) {
                std::fprintf(stderr, "alleycraft: autoplay did not finish: %s\n", failure.c_str());
                return 1;
            }
            return 0;
        }
#if ALLEYCRAFT_HAVE_SDL
        if (window) {
            // The bot plays in the window: a demo, or the frames of a capture.
            const auto requested = std::make_shared<bool>(false);
            if (capture) {
                const long long frames = opt.frames > 0 ? opt.frames : 1;
                setup.frameLimit = frames;
                setup.holdResults = true;
                // Runs after this block has ended: everything it needs is held by value or outlives the run.
                setup.beforeFrame = [window, frames, file = opt.screenshot, requested](long long n) {
                    if (n == frames - 1) *requested = window->captureScreenshot(file);
                };
            }
            const app::AutoplayReport shown = app::runAutoplay(engine, window->scripted(), setup);
            Alleycraft::BaseGameManager::setTraceSink(nullptr);
            if (capture) return captureStatus(*window, *requested, opt.frames > 0 ? opt.frames : 1, opt.screenshot);
            if (shown.finished) std::fputs(app::formatReport(shown).c_str(), stdout);
            return 0;
        }
#endif
        setup.frameLimit = opt.frames;
        const app::AutoplayReport report =
            app::runAutoplay(engine, static_cast<engine::HeadlessPlatform&>(*platform), setup);
        Alleycraft::BaseGameManager::setTraceSink(nullptr);
        if (report.cutShort) {
            // The frame count was the caller's own choice: no sheet, since the match has not ended.
            engine::Log::info("alleycraft: autoplay " + report.failure + " (--frames)");
            return 0;
        }
        if (!report.finished) {
            std::fprintf(stderr, "alleycraft: autoplay did not finish: %s\n", report.failure.c_str());
            return 1;
        }
        std::fputs(app::formatReport(report).c_str(), stdout);
        return 0;
    }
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
    engine::ScriptedInput* scripted = nullptr;
#if ALLEYCRAFT_HAVE_SDL
    if (window) scripted = &window->scripted();
#endif
    if (!scripted) scripted = &static_cast<engine::HeadlessPlatform&>(*platform).scripted();
    std::optional<engine::InputScriptPlayer> player;
    if (script)
        player.emplace(std::move(*script), *scripted, [&engine](std::string_view name) -> std::optional<engine::Vec2> {
            if (const auto* b = Alleycraft::TouchButton2::findOnScreen(engine, name)) return b->zoneCentre();
            return std::nullopt;
        });
    // A headless run with a script ends a second after its last input has been played.
    const bool endWithScript = player && opt.headless && opt.frames < 0 && !capture;
    const long long frames = capture ? (opt.frames > 0 ? opt.frames : 1) : opt.frames;
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from its own callback.
    if (!capture && !player && frames < 0) engine::web::runMainLoop(std::move(platform), std::move(engineOwner));
#endif
    int status = 0;
    bool captureRequested = false;
    for (long long n = 0; frames < 0 || n < frames; ++n) {
        if (player) {
            if (!player->step(engine.time().realTime(), engine.input().pointerMode())) {
                std::fprintf(stderr, "alleycraft: %s\n", player->error().c_str());
                Alleycraft::BaseGameManager::setTraceSink(nullptr);
                return 2;
            }
            if (endWithScript && player->finished() && engine.time().realTime() >= player->lastTime() + 1.0) break;
        }
        // The capture is taken as the last frame is drawn.
        if (capture && n == frames - 1) captureRequested = platform->captureScreenshot(opt.screenshot);
        if (!engine.runFrame()) break;
    }
#if ALLEYCRAFT_HAVE_SDL
    if (capture) status = captureStatus(*window, captureRequested, frames, opt.screenshot);
#endif
    Alleycraft::BaseGameManager::setTraceSink(nullptr);
    return status;
}
