#pragma once
// Where the game's own advertisements lead when the player takes their call to action. A link is a
// short text the advertisement carries ("alley:2"); following it does what the call to action says.
//
// "alley:N": the main menu opens on Choose Alley with alley N picked (stored as the "Alley" choice),
// from wherever the player was; the menu skips its loading screen.

#include <string>

namespace engine {
class Engine;
}

namespace Alleycraft {

struct AdLink {
    /// The link of the advertisement for alley `alley` (counted from 1).
    static std::string toAlley(int alley);
    /// Follows `link`. False, with a warning in the log, for a link the game does not know (nothing
    /// happens then).
    static bool follow(engine::Engine& engine, const std::string& link);
    /// Whether a followed link asked the menu to open on Choose Alley; the request is taken (once).
    static bool takeAlleyChoice(engine::Engine& engine);
};

}  // namespace Alleycraft
