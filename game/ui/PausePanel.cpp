#include "game/ui/PausePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenService.h"
#include "game/audio/AudioVolume.h"
#include "game/core/BaseGameManager.h"
#include "game/ui/InterstitialGate.h"

namespace Alleycraft {

namespace {
constexpr float SHOW_SECONDS = 3.0f;
constexpr engine::Vec3 BELOW{0.0f, -1200.0f, 0.0f};  // canvas units: out of view under the rest position
constexpr engine::Vec3 LEAVING_FROM{0.0f, 50.0f, 0.0f};
constexpr engine::Vec2 SHOWN_AT{0.0f, 200.0f};
}  // namespace

PausePanel::PausePanel() {
    subscribeWhileEnabled<BaseGameManager::OnButtonPress>(&PausePanel::onButtonClickCBF);
    subscribeWhileEnabled<BaseGameManager::OnToggleAudio>(&PausePanel::onToggleAudio);
}

void PausePanel::onEnable() {
    HubComponent::onEnable();
    showAudioState();
    engine::Display::of(engine()).setBackButtonCaptured(true);
}

void PausePanel::onDisable() {
    HubComponent::onDisable();
    engine::Display::of(engine()).setBackButtonCaptured(false);
}

void PausePanel::onStart() { RequestInterstitial(); }

void PausePanel::update() {
    if (!input().getKeyDown("escape") && !input().getKeyDown(BACK_KEY)) return;
    if (pausePanelObjcet && pausePanelObjcet->activeSelf())
        closepause();
    else if (!pauseButton || pauseButton->activeInHierarchy())
        startpause();
}

void PausePanel::onButtonClickCBF(const std::string& buttonID) {
    if (buttonID == "AudioToggle") {
        toggleAudio();
    } else if (buttonID == "Pause") {
        togglePause();
    } else if (buttonID == "Startpause") {
        startpause();
    } else if (buttonID == "closepause") {
        closepause();
    } else if (buttonID == "Restart") {
        engine().setTimeScale(1.0f);
    } else if (buttonID == "Main Menu") {
        engine().setTimeScale(1.0f);
        engine::Log::info("나야");
    }
}

void PausePanel::onButtonClick(const std::string& buttonID) {
    onButtonClickCBF(buttonID);
    if (buttonID == "Restart")
        engine().loadScene(engine().activeSceneIndex());
    else if (buttonID == "Main Menu")
        engine().loadScene("mainMenu");
}

void PausePanel::togglePause() {
    engine::Log::info("Wwww");
    const float scale = time().timeScale();
    if (scale == 0.0f)
        engine().setTimeScale(1.0f);
    else if (scale == 1.0f)
        engine().setTimeScale(0.0f);
}

void PausePanel::startpause() {
    if (pausePanelObjcet) pausePanelObjcet->setActive(true);
    engine().setTimeScale(0.0f);
}

void PausePanel::closepause() {
    engine().setTimeScale(1.0f);
    if (pausePanelObjcet) pausePanelObjcet->setActive(false);
}

void PausePanel::onButtonRestart() {
    engine().setTimeScale(1.0f);
    mainmenubtn = false;
    ShowAD();
}

void PausePanel::onButtonMainMenu() {
    engine().setTimeScale(1.0f);
    mainmenubtn = true;
    engine().settings().setInt("LOADINGNumber", 1);
    ShowAD();
}

void PausePanel::toggleAudio() { AudioVolume::toggle(engine()); }

void PausePanel::onToggleAudio() { showAudioState(); }

void PausePanel::showAudioState() {
    // What the player hears: the sound side reads a missing value as full volume.
    if (audioLabel) audioLabel->text = AudioVolume::storedVolume(engine()) > 0.0f ? "Sound: On" : "Sound: Off";
}

void PausePanel::moveDown() {
    engine::ui::slideAndFade(engine::ui::tweens(engine()), canvasGroup, 0.0f, 1.0f, rectTransform, BELOW, SHOWN_AT,
                             fadeTime, engine::ui::Ease::OutElastic);
    invokeAfter(SHOW_SECONDS, [this] { moveUp(); });
}

void PausePanel::moveUp() {
    engine::ui::slideAndFade(engine::ui::tweens(engine()), canvasGroup, 1.0f, 0.0f, rectTransform, LEAVING_FROM,
                             {BELOW.x, BELOW.y}, fadeTime, engine::ui::Ease::InOutQuint);
}

void PausePanel::RequestInterstitial() {
    InterstitialGate::request(
        engine(), interstitial,
        [this](engine::Interstitial& sender, const engine::AdEventArgs& args) { HandleOnAdClosed(sender, args); });
}

void PausePanel::ShowAD() {
    InterstitialGate::pass(
        engine(), interstitial,
        [this] {
            if (myCanvas) myCanvas->sortingOrder = -1;
            if (pausePanelObjcet) pausePanelObjcet->setActive(false);
        },
        [this] { leave(); });
}

void PausePanel::HandleOnAdClosed(engine::Interstitial&, const engine::AdEventArgs&) {
    interstitial.reset();
    leave();
}

void PausePanel::leave() {
    if (mainmenubtn)
        engine().loadScene("mainMenu");
    else
        engine().loadScene(engine().activeSceneIndex());
}

}  // namespace Alleycraft
