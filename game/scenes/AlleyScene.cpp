#include "game/scenes/AlleyScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraFOY.h"
#include "game/camera/CameraResolution.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/ThrowReplay.h"
#include "game/core/DummyScene.h"
#include "game/core/GameScript.h"
#include "game/history/MatchRecorder.h"
#include "game/lane/LaneOil.h"
#include "game/players/FlickScript.h"
#include "game/scenes/BallTrackMarks.h"
#include "game/scenes/LaneAsset.h"
#include "game/scenes/LaneVisuals.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/OilSheen.h"
#include "game/scenes/PausePanelAsset.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scenes/SoundAssets.h"
#include "game/scenes/StatsPanelAsset.h"
#include "game/scoring/ResultsState.h"
#include "game/setup/NetworkSpawnPlayer.h"
#include "game/ui/BottomBanner.h"
#include "game/ui/HurryTap.h"
#include "game/ui/TestGUI.h"

namespace Alleycraft {

namespace {

// The camera rig: a follow target on the lane's centre line at the players' start, the camera an
// offset child behind and above the ball.
void buildCameraRig(engine::Engine& engine, float startZ) {
    engine::GameObject& target = engine.createObject("CameraTarget");
    target.transform().setPosition({0.0f, 0.0f, startZ});
    FollowCamera& follow = target.addComponent<FollowCamera>();
    // Far enough that the pins stay in view below the camera.
    follow.maxZ = 15.5f;

    engine::GameObject& cameraObject = engine.createObject("Main Camera", &target);
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setLocalPosition({0.0f, AlleyScene::CAMERA_HEIGHT, -AlleyScene::CAMERA_BACK});
    cameraObject.transform().setLocalRotation(engine::Quat::angleAxis(AlleyScene::CAMERA_PITCH, engine::Vec3::right()));
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.fieldOfView = AlleyScene::CAMERA_FOV;
    // The picture fills every screen: narrower than 16:9 the camera opens its view just enough to
    // keep the lane's width (CameraResolution::fillScreen), so every ratio starts from one value.
    auto& foy = cameraObject.addComponent<CameraFOY>();
    foy.cameraFOY16by9 = foy.cameraFOY3by2 = foy.camera4by3 = AlleyScene::CAMERA_FOV;
    cameraObject.addComponent<CameraResolution>().fillScreen = true;
}

void buildFlickScript(engine::Engine& engine) {
    // A twitch is no throw: the gesture must travel a twentieth of the screen's height.
    FlickScript& flick = engine.createObject("FlickScript").addComponent<FlickScript>();
    flick.referenceHeight = AlleyScene::FLICK_REFERENCE_HEIGHT;
    flick.comfortZone = AlleyScene::FLICK_COMFORT_ZONE;
}

}  // namespace

void AlleyScene::build(engine::Engine& engine, int alley) {
    engine::GameObject& lane = LaneAsset::build(engine);
    lane.getComponent<LaneOil>()->pattern = LaneOil::patternOfAlley(alley);
    lane.addComponent<OilSheen>();
    engine.createObject("GameScript").addComponent<GameScript>();
    MatchRecorder& recorder = engine.createObject("MatchRecorder").addComponent<MatchRecorder>();
    const ScoreSheet sheet = buildScoreSheet(engine);
    if (sheet.results && sheet.results->gameoverPanel)
        recorder.recordLabel = &buildRecordNotice(*sheet.results->gameoverPanel);
    buildPlayHud(engine, sheet.titleCard);
    const PauseControls pause = buildPauseControls(engine);
    // The pause button goes with the match: the results panel takes its place.
    if (sheet.results) sheet.results->pauseButton = pause.pauseButton;
    engine.createObject("BottomBanner").addComponent<BottomBanner>();
    buildFlickScript(engine);
    engine.createObject("HurryTap").addComponent<HurryTap>();
    buildPassCard(engine);
    SoundAssets::addSoundCues(engine);

    // The follow target starts where the players' balls wait.
    NetworkSpawnPlayer& spawner = engine.createObject("NetworkSpawnPlayer").addComponent<NetworkSpawnPlayer>();
    buildCameraRig(engine, spawner.spawnLoc.z);
    // After the sheet: the strike it announces finds this throw complete.
    ThrowReplay& replay = engine.createObject("ThrowReplay").addComponent<ThrowReplay>();
    if (sheet.results) replay.resultsPanel = sheet.results->gameoverPanel;
    replay.bestBallButton = sheet.bestBallButton;
    replay.resultsCanvas = sheet.canvas;
    if (pause.keysPanel) replay.keysPanel = &pause.keysPanel->gameObject();
    dressAlley(engine, alley);
}

std::vector<float> AlleyScene::fontSizes() {
    engine::HeadlessPlatform scratchScreen;
    engine::Engine scratch(scratchScreen);
    buildPlayHud(scratch, buildScoreSheet(scratch).titleCard);
    buildPauseControls(scratch);
    std::vector<float> sizes;
    for (engine::GameObject* o : scratch.objects())
        for (const engine::ui::Text* t : o->getComponents<engine::ui::Text>())
            if (std::find(sizes.begin(), sizes.end(), t->fontSize) == sizes.end()) sizes.push_back(t->fontSize);
    return sizes;
}

void AlleyScene::buildPractice(engine::Engine& engine, int look) {
    engine::GameObject& lane = LaneAsset::build(engine);
    lane.getComponent<LaneOil>()->pattern = LaneOil::patternOfAlley(look);
    lane.addComponent<OilSheen>();
    lane.addComponent<BallTrackMarks>();
    engine.createObject("DummyScene").addComponent<DummyScene>();
    buildFlickScript(engine);
    engine.createObject("HurryTap").addComponent<HurryTap>();
    SoundAssets::addSoundCues(engine);
    const engine::Vec3 start = NetworkSpawnPlayer{}.spawnLoc;
    engine.instantiate("HumanPlayer1", start);
    engine.instantiate("Pins1", engine::Vec3::zero());
    buildCameraRig(engine, start.z);
    buildPracticeOverlay(engine);
    // A refused flick says why here too.
    buildPracticeHint(engine);
    dressAlley(engine, look);
}

}  // namespace Alleycraft
