#pragma once
// Autoplay over the game's own screens: a series of matches in one process, started from the main
// menu by pressing its buttons (by name, through the buttons' real zone test) until the stored
// choices are the ones asked for, and left through the results panel's buttons: "Restart" after
// odd matches, "Main Menu" (then the menu again) after even ones.

#include <functional>
#include <string>
#include <string_view>

#include "app/Autoplay.h"

namespace engine {
class Engine;
class ScriptedInput;
}  // namespace engine

namespace app {

struct SeriesSetup {
    AutoplaySetup match;    // opponents, alley and difficulty asked for, the bot and its limits
    bool fromMenu = false;  // the first match too is started with the menu's buttons
    int matches = 1;
    int alleys = 1;  // alley scenes the menu offers
};

/// Taps the on-screen button `name` at the centre of its zone (a finger or the mouse, as the
/// engine's input reads), once it is on screen, and runs frames until the press has fired.
/// Returns false, with `failure` saying why, when it does not come on screen within `waitSeconds`.
bool tapButton(engine::Engine& engine, engine::ScriptedInput& input, std::string_view name, std::string& failure,
               double waitSeconds = 30.0);

/// From the main menu (loaded and on screen, or its loading canvas): enters it when needed, makes
/// the stored opponents, alley and (when asked) difficulty those of `setup`, then presses Play.
bool startFromMenu(engine::Engine& engine, engine::ScriptedInput& input, const AutoplaySetup& setup, int alleys,
                   std::string& failure);

/// Plays the series; `onMatch(k, report)` hears each match (k from 1) as it ends. Returns an empty
/// string, or why the series stopped.
std::string runSeries(engine::Engine& engine, engine::ScriptedInput& input, const SeriesSetup& setup,
                      const std::function<void(int, const AutoplayReport&)>& onMatch);

}  // namespace app
