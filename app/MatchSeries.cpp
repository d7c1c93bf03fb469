#include "app/MatchSeries.h"

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/BaseGameManager.h"
#include "game/ui/TouchButton2.h"

namespace app {

namespace {

// What the menu counts as the stored choice: a value outside the choices is the default.
int stored(engine::Engine& engine, const char* key, int def, int count) {
    const int v = engine.settings().getInt(key, def);
    return v >= 0 && v < count ? v : def;
}

// Taps `toggle` until the stored `key` is `wanted` (at most once round the `count` choices).
bool toggleTo(engine::Engine& engine, engine::ScriptedInput& input, const char* toggle, const char* key, int def,
              int count, int wanted, std::string& failure) {
    for (int i = 0; i <= count && stored(engine, key, def, count) != wanted; ++i)
        if (!tapButton(engine, input, toggle, failure)) return false;
    if (stored(engine, key, def, count) == wanted) return true;
    failure = std::string(toggle) + " never made \"" + key + "\" " + std::to_string(wanted);
    return false;
}

}  // namespace

bool tapButton(engine::Engine& engine, engine::ScriptedInput& input, std::string_view name, std::string& failure,
               double waitSeconds) {
    const double until = engine.time().realTime() + waitSeconds;
    const Alleycraft::TouchButton2* button = nullptr;
    while (!(button = Alleycraft::TouchButton2::findOnScreen(engine, name))) {
        if (engine.time().realTime() > until || engine.quitRequested()) {
            failure = "the button \"" + std::string(name) + "\" did not come on screen";
            return false;
        }
        engine.runFrame();
    }
    const engine::Vec2 at = button->zoneCentre();
    const bool touch = engine.input().pointerMode() == engine::PointerMode::Touch;
    if (touch)
        input.touch(0, at, engine::TouchPhase::Began);
    else
        input.press(at);
    input.nextFrame();
    if (touch)
        input.touch(0, at, engine::TouchPhase::Ended);
    else
        input.release(at);
    input.nextFrame();
    // An ordinary button fires a feedback phase (0.125 s of real time) after the press.
    const double fired = engine.time().realTime() + 0.3;
    while (engine.time().realTime() < fired && !engine.quitRequested()) engine.runFrame();
    return true;
}

bool startFromMenu(engine::Engine& engine, engine::ScriptedInput& input, const AutoplaySetup& setup, int alleys,
                   std::string& failure) {
    // A cold start shows the loading canvas first: enter the menu once it is ready.
    const double until = engine.time().realTime() + 30.0;
    while (!Alleycraft::TouchButton2::findOnScreen(engine, "Play")) {
        if (Alleycraft::TouchButton2::findOnScreen(engine, "Enter")) {
            if (!tapButton(engine, input, "Enter", failure)) return false;
            continue;
        }
        if (engine.time().realTime() > until) {
            failure = "the main menu did not come on screen";
            return false;
        }
        engine.runFrame();
    }
    if (!tapButton(engine, input, "AlleySelect", failure) ||
        !toggleTo(engine, input, "AlleyToggle", "Alley", 0, alleys, setup.alley - 1, failure) ||
        !tapButton(engine, input, "AlleyBack", failure))
        return false;
    if (setup.difficulty >= 0 &&
        (!tapButton(engine, input, "Options", failure) ||
         !toggleTo(engine, input, "AIToggle", "AIDifficultyX", 1, 3, setup.difficulty, failure) ||
         !tapButton(engine, input, "OptionsBack", failure)))
        return false;
    if (!tapButton(engine, input, "Play", failure) ||
        !toggleTo(engine, input, "Player2Toggle", "Enemy", 0, 3, setup.opponent, failure) ||
        !tapButton(engine, input, "PlayStart", failure))
        return false;
    if (engine.activeSceneIndex() != setup.alley) {
        failure = "Play did not load alley " + std::to_string(setup.alley);
        return false;
    }
    return true;
}

std::string runSeries(engine::Engine& engine, engine::ScriptedInput& input, const SeriesSetup& setup,
                      const std::function<void(int, const AutoplayReport&)>& onMatch) {
    engine.input().setPointerMode(setup.match.input);
    std::string failure;
    enum class Start { Connect, Menu, Reloaded } start = setup.fromMenu ? Start::Menu : Start::Connect;
    if (setup.fromMenu) {
        engine.loadScene("mainMenu");
        engine.runFrame();
    }
    for (int k = 1; k <= setup.matches; ++k) {
        const std::string which = "match " + std::to_string(k) + ": ";
        AutoplaySetup match = setup.match;
        match.botSeed = setup.match.botSeed + static_cast<std::uint64_t>(k - 1);
        if (start == Start::Menu && !startFromMenu(engine, input, match, setup.alleys, failure)) return which + failure;
        const AutoplayReport report =
            start == Start::Connect ? runAutoplay(engine, input, match) : playMatch(engine, input, match);
        if (onMatch) onMatch(k, report);
        if (!report.finished) return which + report.failure;
        if (k == setup.matches) break;
        // Leave through the results panel: restart after odd matches, the menu after even ones.
        const bool restart = k % 2 == 1;
        if (!tapButton(engine, input, restart ? "Restart" : "Main Menu", failure)) return which + failure;
        if (restart && engine.activeSceneIndex() != setup.match.alley)
            return which + "Restart did not reload the alley";
        if (!restart && engine.activeSceneName() != "mainMenu") return which + "Main Menu did not load the menu";
        start = restart ? Start::Reloaded : Start::Menu;
    }
    return "";
}

}  // namespace app
