// alleycraft: parses the command line, picks a platform backend, starts the engine.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/GameContent.h"

namespace {

// The hub's trace sink is a plain function: it reads the clock of the one engine through this.
const engine::Engine* g_tracedEngine = nullptr;

// "--trace-events": one line per hub raise, "<game time, s> <raise method>(<arguments>)".
void printTraceLine(std::string_view line) {
    const double now = g_tracedEngine ? g_tracedEngine->time().time() : 0.0;
    std::printf("%.3f %.*s\n", now, static_cast<int>(line.size()), line.data());
}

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

    if (!opt.headless) engine::Log::info("alleycraft: this build has no window backend yet; running headless");
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    engine.setSettings(std::make_unique<engine::Settings>(
        opt.settingsPath.empty() ? engine::Settings::defaultPath() : std::filesystem::path(opt.settingsPath)));
    engine.random().seed(opt.seed ? *opt.seed
                                  : static_cast<std::uint64_t>(
                                        std::chrono::steady_clock::now().time_since_epoch().count()));

    if (opt.traceEvents) {
        g_tracedEngine = &engine;
        Alleycraft::BaseGameManager::setTraceSink(&printTraceLine);
    }

    Alleycraft::registerGameContent(engine);
    engine.loadScene(0);
    engine.run(opt.frames);
    Alleycraft::BaseGameManager::setTraceSink(nullptr);
    return 0;
}
