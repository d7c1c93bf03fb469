#pragma once
// The main menu's controller: switches between the menu's panels, keeps three choices in the stored
// settings ("Enemy": opponents, "Alley": the alley, "AIDifficultyX": computer difficulty), cycles the
// graphics quality level, and starts a match by raising the hub's connect.
//
// Button identifiers it acts on (exact, case-sensitive): "SinglePlayer", "Options", "OptionsBack",
// "AlleySelect", "AlleyBack", "AlleyToggle", "Player2Toggle", "AIToggle", "GraphicsToggle",
// "StartGame", "Multiplayer", "LobbyBack", "AudioToggle" (the options' sound row), "Quit", "QuitYes",
// "QuitNo". The menu's ordinary controls call
// the public actions.
//
// A stored choice outside its indicator array (say, after the arrays were shortened) counts as its
// default.

#include <memory>
#include <string>
#include <vector>

#include "game/core/HubComponent.h"

namespace engine {
class GameObject;
class Interstitial;
struct AdEventArgs;
class Texture;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace Alleycraft {

class MainMenuState : public HubComponent {
public:
    /// The stored graphics quality level (0..2), written by the graphics toggle.
    static constexpr const char* QUALITY_KEY = "QualityLevel";
    /// The menu's canvas.
    engine::ui::Canvas* myCanvas = nullptr;
    /// Loading indicator, shown when Play is pressed.
    engine::GameObject* LoadingCircle = nullptr;
    /// The panels: lobby, single-player set-up, alley choice, main, options, opponent choice with Play.
    engine::GameObject* lobbyPanel = nullptr;
    engine::GameObject* configPanel = nullptr;
    engine::GameObject* alleyPanel = nullptr;
    engine::GameObject* mainPanel = nullptr;
    engine::GameObject* optionsPanel = nullptr;
    engine::GameObject* PlayOption = nullptr;
    /// "Quit?" with Yes ("QuitYes") and No ("QuitNo"), over the main panel; absent where the program
    /// cannot end itself (the web page). The main panel's "Quit" and Escape on the main panel show it.
    engine::GameObject* quitPanel = nullptr;
    /// One indicator per computer difficulty; exactly the one at the stored difficulty is shown.
    std::vector<engine::GameObject*> AILevel;
    /// One indicator per opponent choice; exactly the one at the stored choice is shown.
    std::vector<engine::GameObject*> EnemyTextures;
    /// One entry per alley; only its length is used: the number of alleys.
    std::vector<const engine::Texture*> alleySelect;

    MainMenuState();
    ~MainMenuState() override;

    void onStart() override;
    void update() override;

    /// Hub: acts on the identifiers above; any other is ignored.
    void onButtonClickCBF(const std::string& buttonID);

    /// Shows the opponent choice with Play.
    void PlayOptionButton();
    /// Shows the options panel.
    void OptinsPanlelButton();
    void OptionsPanelBack();
    /// Back from the opponent choice, or from the single-player set-up, to the main panel.
    void PlayOptionBack();
    void ConfigPanelBack();
    /// Shows the loading indicator, then starts the match through the interstitial gate: a loaded
    /// advertisement is shown first (the menu makes way) and the match starts when it is closed.
    void PlaystartButton();
    void toggleEnemies();
    void toggleAIDifficulty();
    void toggleQuality();
    /// Raises connect for the stored choices, at once.
    void handleStartGame();
    /// Shows the lobby: two players on this device (there is no online play).
    void handleMultiplayer();
    /// The lobby's Play: a match of two humans on this device (as Who plays? -> 2 Players, without
    /// changing that stored choice), through the interstitial gate.
    void playTwoOnThisDevice();
    void leaveLobby();
    /// The stored alley's scene build number ("Alley" + 1).
    int getLevelToLoad() const;

    /// The advertisement's closed (or failed-to-show) notification: destroys it and starts the match.
    void HandleOnAdClosed(engine::Interstitial& sender, const engine::AdEventArgs& args);

private:
    void updateAI();
    void updateEnemy();
    void updateAlley();
    void toggleAlley();
    // The match start behind the Play control: the one step an advertisement may be put in front of.
    void startFromPlay();
    void startTwoOnThisDevice();
    void RequestInterstitial();
    // A stored index into an array of `size`, or `def` when it lies outside.
    int storedIndex(const char* key, int def, size_t size) const;

    std::unique_ptr<engine::Interstitial> interstitial;
    bool m_twoOnThisDevice = false;  // the gate was passed from the lobby
};

}  // namespace Alleycraft
