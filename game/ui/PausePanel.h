#pragma once
// The in-match pause controller: pauses and resumes play through the time scale (0 paused, 1
// running), shows and hides the pause panel, toggles the sound through the stored "AudioVolume" and
// the hub's toggleAudio, and leaves the match by reloading the alley or loading "mainMenu". Its two
// leaving actions pass the screen's interstitial gate. Escape on the keyboard opens and closes the
// panel. Touch buttons keep working while paused: they run on real time.
//
// Identifiers heard on the hub's onButtonPress: "AudioToggle", "Pause" (flips the time scale only),
// "Startpause" (open), "closepause" (close), "Restart" and "Main Menu" (the results panel's buttons:
// here they only set the time scale back to 1).

#include <memory>
#include <string>

#include "engine/platform/AdService.h"
#include "game/core/HubComponent.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Alleycraft {

class PausePanel : public HubComponent {
public:
    PausePanel();

    /// Transparency of the sliding panel; may be absent.
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    /// The panel's canvas, put under everything while an advertisement is shown; may be absent.
    engine::ui::Canvas* myCanvas = nullptr;
    /// The sliding panel; may be absent.
    engine::ui::RectTransform* rectTransform = nullptr;
    /// The pause panel, shown while paused; may be absent.
    engine::GameObject* pausePanelObjcet = nullptr;
    /// Seconds of each slide and fade (game time).
    float fadeTime = 1.0f;
    /// The key a phone's (or the browser's) back action sends.
    static constexpr const char* BACK_KEY = "ac back";

    /// The alley's pause button: Escape opens the panel only while it is shown (not after the
    /// match); may be absent.
    engine::GameObject* pauseButton = nullptr;
    /// Shows the sound's state ("Sound: On" / "Sound: Off"); may be absent.
    engine::ui::Text* audioLabel = nullptr;

    /// While the panel's controller is enabled (a match), the device's back action stays in the game
    /// and works as Escape: it opens the panel (and closes it again) instead of leaving the game.
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void update() override;

    /// Hub: acts on the identifiers above; others are ignored.
    void onButtonClickCBF(const std::string& buttonID);
    /// As onButtonClickCBF, but "Restart" also reloads the alley and "Main Menu" also loads the main
    /// menu, without an advertisement.
    void onButtonClick(const std::string& buttonID);

    /// Logs "Wwww"; a time scale of 0 becomes 1 and 1 becomes 0; any other is left alone.
    void togglePause();
    /// Shows the pause panel and pauses.
    void startpause();
    /// Resumes and hides the pause panel.
    void closepause();
    /// Resumes and reloads this alley, through the interstitial gate.
    void onButtonRestart();
    /// Resumes, stores "LOADINGNumber" = 1 (the menu skips its loading screen) and loads the main
    /// menu, through the interstitial gate.
    void onButtonMainMenu();
    /// Slides the panel in, fading in, and out again 3 s (game time) later.
    void moveDown();
    /// Slides the panel out, fading out.
    void moveUp();

    /// The advertisement's closed (or failed-to-show) notification: destroys it and leaves the match.
    void HandleOnAdClosed(engine::Interstitial& sender, const engine::AdEventArgs& args);

private:
    void toggleAudio();
    void onToggleAudio();
    void showAudioState();
    void ShowAD();
    void RequestInterstitial();
    void leave();

    std::unique_ptr<engine::Interstitial> interstitial;
    bool mainmenubtn = false;
};

}  // namespace Alleycraft
