#pragma once
// Everything the game puts into an engine: the scene build list (0 "mainMenu", then the alleys
// "alley1" .. "alley<ALLEY_COUNT>" at build numbers 1 .., then the practice lane) and the object
// templates loaded by name.

namespace engine {
class Engine;
}

namespace Alleycraft {

/// The product's name, as its folders know it (the settings are kept in .config/<PRODUCT_NAME>).
inline constexpr const char* PRODUCT_NAME = "alleycraft";
/// Number of alley scenes (build numbers 1 .. ALLEY_COUNT).
inline constexpr int ALLEY_COUNT = 3;
/// The practice lane's scene: a lane without a match.
inline constexpr const char* PRACTICE_SCENE = "practice";

/// Registers the game's scenes and templates with `engine` (call once, before the first load).
void registerGameContent(engine::Engine& engine);

}  // namespace Alleycraft
