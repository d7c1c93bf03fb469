#pragma once
// Every player's row of the score sheet at once. While a ball waits to be thrown, the "tab" key or
// the button "SheetToggle" (a tap on the sheet's band; a press there that drags on, turning the ball,
// is no tap) shows and hides it; it goes as the ball is
// thrown, and at game over it comes into view for good above the results. Each row is captioned with
// the name the turn label uses and filled from the scoreboard: the marks, and the totals that are
// resolved.
//
// Rows are found below `rows` by the scoreboard's label names ("f<n>t<b>", "f<n>s", "Player").

#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/core/HubComponent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace Alleycraft {

class FullSheet : public HubComponent {
public:
    FullSheet();

    /// The sheet's transparency (the own object's group when left null).
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    /// One row object per player index, each holding its caption and frame labels.
    std::vector<engine::GameObject*> rows;
    /// Seconds of the fade in and out.
    float fadeTime = 0.2f;

    void onCreate() override;
    void update() override;

    /// Shows the rows when they are hidden and a ball waits, hides them when shown.
    void toggle();
    bool shown() const { return m_shown; }
    /// Fills every row from the scoreboard.
    void refresh();

    // Hub handlers.
    void onResetPlayer(int pi);
    void onSetActiveBall(engine::Transform& ball);
    void onFireBall();
    void onGameOver(bool vic);
    void onButtonPress(const std::string& buttonID);

    /// The text a row shows in its label `name` ("f<n>t<b>", "f<n>s" or "Player"), for tests.
    std::string rowText(int player, const std::string& name) const;

private:
    void show(bool on);
    engine::ui::Text* rowLabel(int player, const std::string& name) const;
    int playerCount() const;

    bool m_waiting = false;  // a ball waits to be thrown
    bool m_shown = false;
    bool m_gameOver = false;
    bool m_tapPending = false;  // the band was pressed: a tap once the pointer lifts unmoved
    std::vector<std::map<std::string, engine::ui::Text*>> m_labels;
    engine::Color m_ink{0.0f, 0.0f, 0.0f, 1.0f};  // the marks' own colour (a split's count is red)
};

}  // namespace Alleycraft
