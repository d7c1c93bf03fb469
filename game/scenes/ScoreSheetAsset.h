#pragma once
// The match's screen-space UI as a scene asset: the score sheet (a ten-pin sheet of ten frames, two
// mark boxes per frame and three in the tenth, a running total under each frame, the player
// caption), every player's rows at once (shown on request and at game over), the title banner, and
// the results panel with its "Restart" and "Main Menu" buttons.
// Laid out at 1920 x 1080 canvas units.

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace Alleycraft {

class Scoreboard;
class TitleCard;
class ResultsState;
class FadeOutTexture;
class FullSheet;

/// Units above the results panel's bottom edge where the second player's name sits under their total,
/// and the record notice's first line beside it (see buildRecordNotice).
constexpr float RESULTS_NAME_ROW = 232.0f;

/// What buildScoreSheet made, for the scene that holds it (it may wire the pause button later).
struct ScoreSheet {
    engine::ui::Canvas* canvas = nullptr;
    Scoreboard* scoreboard = nullptr;
    TitleCard* titleCard = nullptr;
    ResultsState* results = nullptr;
    FadeOutTexture* fades = nullptr;
    FullSheet* fullSheet = nullptr;
    engine::GameObject* bestBallButton = nullptr;  // on the results panel: "Best Ball" shows it again
};

/// Builds the canvas "ScoreCanvas" with the sheet, the banner and the results panel in `engine`'s
/// current scene (or live at once outside a scene build).
ScoreSheet buildScoreSheet(engine::Engine& engine);

}  // namespace Alleycraft
