#include "game/ui/MainMenuState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/AdService.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AudioVolume.h"
#include "game/core/BaseGameManager.h"
#include "game/ui/AdLink.h"
#include "game/ui/InterstitialGate.h"
#include "game/ui/PausePanel.h"
#include "game/ui/TouchButton2.h"

namespace Alleycraft {

namespace {
void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
// Shows `on` and hides `off`, in that order.
void swapPanels(engine::GameObject* on, engine::GameObject* off) {
    show(on, true);
    show(off, false);
}
}  // namespace

MainMenuState::~MainMenuState() = default;

MainMenuState::MainMenuState() {
    subscribeWhileEnabled<BaseGameManager::OnButtonPress>(&MainMenuState::onButtonClickCBF);
}

void MainMenuState::onStart() {
    updateAI();
    updateEnemy();
    updateAlley();
    // An advertisement's call to action led here: Choose Alley, with its alley picked.
    if (AdLink::takeAlleyChoice(engine())) swapPanels(alleyPanel, mainPanel);
    RequestInterstitial();
}

void MainMenuState::onButtonClickCBF(const std::string& buttonID) {
    if (buttonID == "SinglePlayer") {
        swapPanels(configPanel, mainPanel);
    } else if (buttonID == "Options") {
        swapPanels(optionsPanel, mainPanel);
    } else if (buttonID == "OptionsBack") {
        engine::Log::info("optionsBack");
        swapPanels(mainPanel, optionsPanel);
    } else if (buttonID == "AlleySelect") {
        swapPanels(alleyPanel, mainPanel);
    } else if (buttonID == "AlleyBack") {
        swapPanels(mainPanel, alleyPanel);
    } else if (buttonID == "AlleyToggle") {
        toggleAlley();
    } else if (buttonID == "Player2Toggle") {
        toggleEnemies();
    } else if (buttonID == "AIToggle") {
        toggleAIDifficulty();
    } else if (buttonID == "GraphicsToggle") {
        toggleQuality();
    } else if (buttonID == "StartGame") {
        handleStartGame();
    } else if (buttonID == "Multiplayer") {
        handleMultiplayer();
    } else if (buttonID == "LobbyBack") {
        leaveLobby();
    } else if (buttonID == "Quit") {
        if (quitPanel) swapPanels(quitPanel, mainPanel);
    } else if (buttonID == "QuitYes") {
        if (quitPanel && quitPanel->activeInHierarchy()) engine().quit();
    } else if (buttonID == "QuitNo") {
        if (quitPanel) swapPanels(mainPanel, quitPanel);
    } else if (buttonID == "AudioToggle") {
        AudioVolume::toggle(engine());  // the options' sound row, as in the pause panel
    }
}

void MainMenuState::update() {
    // The Back button of the panel shown, if it has one.
    const char* back = nullptr;
    for (const char* b : {"PlayBack", "OptionsBack", "AlleyBack", "ConfigBack", "LobbyBack", "StatsBack"})
        if (TouchButton2::findOnScreen(engine(), b)) back = b;
    // A phone's back button on such a panel leads back to the main one, not out of the game; on the
    // main panel it leaves as usual.
    engine::Display& display = engine::Display::of(engine());
    if (display.backButtonCaptured() != (back != nullptr)) display.setBackButtonCaptured(back != nullptr);
    const bool phoneBack = input().getKeyDown(PausePanel::BACK_KEY);
    if (!input().getKeyDown("escape") && !phoneBack) return;
    // Over a full-screen advertisement, Escape is the card's own (it closes it).
    if (TouchButton2::findOnScreen(engine(), "CloseAd")) return;
    // On any other panel Escape goes back, as its Back button does (the same press, so its log line
    // and its click too).
    if (back) {
        BaseGameManager::buttonPress(back);
        return;
    }
    if (phoneBack) return;
    // Escape on the main panel asks before the program ends; again, it takes the question back.
    if (!quitPanel || !mainPanel) return;
    if (mainPanel->activeInHierarchy())
        swapPanels(quitPanel, mainPanel);
    else if (quitPanel->activeInHierarchy())
        swapPanels(mainPanel, quitPanel);
}

void MainMenuState::PlayOptionButton() {
    swapPanels(PlayOption, mainPanel);
    updateEnemy();
}

void MainMenuState::OptinsPanlelButton() {
    swapPanels(optionsPanel, mainPanel);
    updateAI();
}

void MainMenuState::OptionsPanelBack() { swapPanels(mainPanel, optionsPanel); }

void MainMenuState::PlayOptionBack() { swapPanels(mainPanel, PlayOption); }

void MainMenuState::ConfigPanelBack() { swapPanels(mainPanel, configPanel); }

void MainMenuState::PlaystartButton() {
    show(LoadingCircle, true);
    startFromPlay();
}

void MainMenuState::startFromPlay() {
    InterstitialGate::pass(
        engine(), interstitial,
        [this] {
            if (myCanvas) myCanvas->sortingOrder = -1;
            show(PlayOption, false);
        },
        [this] { handleStartGame(); });
}

void MainMenuState::RequestInterstitial() {
    InterstitialGate::request(
        engine(), interstitial,
        [this](engine::Interstitial& sender, const engine::AdEventArgs& args) { HandleOnAdClosed(sender, args); });
}

void MainMenuState::HandleOnAdClosed(engine::Interstitial&, const engine::AdEventArgs&) {
    interstitial.reset();
    if (m_twoOnThisDevice)
        startTwoOnThisDevice();
    else
        handleStartGame();
}

int MainMenuState::storedIndex(const char* key, int def, size_t size) const {
    const int v = engine().settings().getInt(key, def);
    return v >= 0 && static_cast<size_t>(v) < size ? v : def;
}

void MainMenuState::updateAI() {
    for (size_t i = 0; i < AILevel.size() && i < 3; ++i) show(AILevel[i], false);
    const int d = storedIndex("AIDifficultyX", 1, AILevel.size());
    if (static_cast<size_t>(d) < AILevel.size()) show(AILevel[static_cast<size_t>(d)], true);
}

void MainMenuState::updateEnemy() {
    for (size_t i = 0; i < EnemyTextures.size() && i < 3; ++i) show(EnemyTextures[i], false);
    const int e = storedIndex("Enemy", 0, EnemyTextures.size());
    if (static_cast<size_t>(e) < EnemyTextures.size()) show(EnemyTextures[static_cast<size_t>(e)], true);
}

void MainMenuState::updateAlley() { (void)engine().settings().getInt("Alley", 0); }

void MainMenuState::toggleEnemies() {
    if (EnemyTextures.empty()) return;
    int e = storedIndex("Enemy", 0, EnemyTextures.size());
    show(EnemyTextures[static_cast<size_t>(e)], false);
    e = static_cast<size_t>(e + 1) < EnemyTextures.size() ? e + 1 : 0;
    engine().settings().setInt("Enemy", e);
    show(EnemyTextures[static_cast<size_t>(e)], true);
}

void MainMenuState::toggleAIDifficulty() {
    if (AILevel.empty()) return;
    int d = storedIndex("AIDifficultyX", 1, AILevel.size());
    show(AILevel[static_cast<size_t>(d)], false);
    d = static_cast<size_t>(d + 1) < AILevel.size() ? d + 1 : 0;
    engine().settings().setInt("AIDifficultyX", d);
    show(AILevel[static_cast<size_t>(d)], true);
    updateAI();
}

void MainMenuState::toggleAlley() {
    const int a = engine().settings().getInt("Alley", 0);
    engine().settings().setInt("Alley", a + 1 >= 0 && static_cast<size_t>(a + 1) < alleySelect.size() ? a + 1 : 0);
    updateAlley();
}

void MainMenuState::toggleQuality() {
    engine::RenderSettings& render = engine::RenderSettings::of(engine());
    const int old = render.qualityLevel();
    int next = old;
    if (old == 0)
        next = 1;
    else if (old == 1)
        next = 2;
    else if (old == 2)
        next = 0;
    render.setQualityLevel(next);
    // Kept for the next start (app start-up applies it).
    engine().settings().setInt(QUALITY_KEY, next);
    engine::Log::info("toggleQuality" + std::to_string(next) + " oldquality " + std::to_string(old));
}

void MainMenuState::handleStartGame() {
    const int e = engine().settings().getInt("Enemy", 0);
    BaseGameManager::connect(true, getLevelToLoad(), e == 2 ? 2 : 1, e == 1 ? 1 : 0);
}

void MainMenuState::handleMultiplayer() {
    // The lobby is for two players on this device: there is no online play to connect to, and
    // starting a solo match from it would be a lie.
    swapPanels(lobbyPanel, mainPanel);
}

void MainMenuState::playTwoOnThisDevice() {
    show(LoadingCircle, true);
    m_twoOnThisDevice = true;  // what the advertisement's closing starts, if one is shown
    InterstitialGate::pass(
        engine(), interstitial,
        [this] {
            if (myCanvas) myCanvas->sortingOrder = -1;
            show(lobbyPanel, false);
        },
        [this] { startTwoOnThisDevice(); });
}

void MainMenuState::startTwoOnThisDevice() { BaseGameManager::connect(true, getLevelToLoad(), 2, 0); }

void MainMenuState::leaveLobby() {
    swapPanels(mainPanel, lobbyPanel);
    BaseGameManager::disconnect();
}

int MainMenuState::getLevelToLoad() const {
    // An alley that is no longer there (a stored number beyond the list) counts as the first.
    const int a =
        alleySelect.empty() ? engine().settings().getInt("Alley", 0) : storedIndex("Alley", 0, alleySelect.size());
    return a + 1;
}

}  // namespace Alleycraft
