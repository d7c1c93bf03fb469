#include "game/camera/ThrowReplay.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/lane/Ball.h"
#include "game/lane/Pin.h"
#include "game/players/AIPlayer.h"
#include "game/scenes/LaneDimensions.h"

namespace Alleycraft {

namespace {
// A throw is kept for at most this long after its launch (the pit's wait and the scoring come sooner).
constexpr double LONGEST_THROW = 15.0;
// The ball meets the head pin once its centre is this far short of the pin's spot.
constexpr float MEETS_HEAD_PIN = 0.2f;
}  // namespace

ThrowReplay::ThrowReplay() {
    subscribeWhileEnabled<BaseGameManager::OnFireBall>(&ThrowReplay::onFireBall);
    subscribeWhileEnabled<BaseGameManager::OnSetScore>(&ThrowReplay::onSetScore);
    subscribeWhileEnabled<BaseGameManager::OnStrikeUI>(&ThrowReplay::onStrike);
    subscribeWhileEnabled<BaseGameManager::OnButtonPress>(&ThrowReplay::onButtonPress);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&ThrowReplay::onGameOver);
}

void ThrowReplay::onStart() {
    engine::GameObject& o = engine().createObject("ReplayCamera");
    o.transform().setPosition(cameraAt);
    o.transform().setRotation(engine::Quat::lookRotation(lookAt - cameraAt));
    m_camera = &o.addComponent<engine::Camera>();
    m_camera->fieldOfView = fieldOfView;
    m_camera->nearClip = 0.05f;
    m_camera->setEnabled(false);
    if (bestBallButton) bestBallButton->setActive(false);
}

void ThrowReplay::onFireBall() {
    if (m_playing) finish();
    m_frames.clear();
    m_ball = nullptr;
    for (Ball* b : engine().findObjectsOfType<Ball>())
        if (b->gameObject().activeInHierarchy()) m_ball = &b->gameObject();
    m_pins.fill(nullptr);
    for (Pin* p : engine().findObjectsOfType<Pin>()) {
        const std::string& name = p->gameObject().name();
        const int n = name.rfind("Pin", 0) == 0 ? std::atoi(name.c_str() + 3) : 0;
        if (n >= 1 && n <= 10) m_pins[static_cast<std::size_t>(n - 1)] = &p->gameObject();
    }
    m_recording = m_ball != nullptr;
    m_launchTime = time().time();
    if (m_recording) capture();
}

namespace {
bool computersTurn(engine::Engine& engine, int player) {
    for (const AIPlayer* ai : engine.findObjectsOfType<AIPlayer>())
        if (ai->playerIndex == player) return true;
    return false;
}
}  // namespace

void ThrowReplay::onSetScore(int, int, int score, bool, int playerIndex) {
    m_recording = false;
    if (m_frames.empty() || !m_ball || playerIndex < 0 || computersTurn(engine(), playerIndex)) return;
    // The strike's replay (announced before the score reaches here) may have made this clip already.
    if (m_shown != &m_last) m_last = clipOf(m_frames);
    m_last.player = playerIndex;
    m_last.pins = score;
    if (m_best.empty() || score > m_best.pins || (score == m_best.pins && m_last.pinAction > m_best.pinAction))
        m_best = m_last;
}

void ThrowReplay::onStrike() {
    m_recording = false;
    // The strike is announced while the one who bowled it still has the turn.
    const GameScript* match = engine().findObjectOfType<GameScript>();
    if (computersTurn(engine(), match ? match->currentTurn() : 0)) return;  // the computer's are not shown again
    play();
}

void ThrowReplay::onButtonPress(const std::string& buttonID) {
    if (buttonID == "Best Ball") playBest();
}

void ThrowReplay::onGameOver(bool) {
    if (bestBallButton) bestBallButton->setActive(!m_best.empty());
}

void ThrowReplay::capture() {
    ReplayFrame f;
    f.time = time().time() - m_launchTime;
    f.ball = {m_ball->transform().position(), m_ball->transform().rotation()};
    for (std::size_t i = 0; i < m_pins.size(); ++i)
        if (m_pins[i]) f.pins[i] = {m_pins[i]->transform().position(), m_pins[i]->transform().rotation()};
    m_frames.push_back(f);
}

const ReplayFrame& ReplayClip::frameAt(double t) const {
    auto it =
        std::upper_bound(frames.begin(), frames.end(), t, [](double v, const ReplayFrame& f) { return v < f.time; });
    return it == frames.begin() ? frames.front() : *std::prev(it);
}

const ReplayFrame& ThrowReplay::frameAt(double t) const { return (m_shown ? *m_shown : m_last).frameAt(t); }

ReplayClip ThrowReplay::clipOf(const std::vector<ReplayFrame>& frames) const {
    ReplayClip clip;
    if (frames.empty()) return clip;
    double impact = frames.back().time;
    for (const ReplayFrame& f : frames)
        if (f.ball.position.z >= LaneDimensions::HEAD_PIN_Z - MEETS_HEAD_PIN) {
            impact = f.time;
            break;
        }
    clip.from = std::max(0.0, impact - leadSeconds);
    const double to = clip.from + static_cast<double>(replaySeconds * playbackRate);
    // From the frame shown first (the last at or before the start) to the first one past the end.
    auto first = std::upper_bound(frames.begin(), frames.end(), clip.from,
                                  [](double v, const ReplayFrame& f) { return v < f.time; });
    if (first != frames.begin()) --first;
    auto last = std::upper_bound(first, frames.end(), to, [](double v, const ReplayFrame& f) { return v < f.time; });
    if (last != frames.end()) ++last;
    clip.frames.assign(first, last);
    for (std::size_t i = 1; i < clip.frames.size(); ++i)
        for (std::size_t p = 0; p < clip.frames[i].pins.size(); ++p)
            clip.pinAction += (clip.frames[i].pins[p].position - clip.frames[i - 1].pins[p].position).length();
    if (m_ball)
        for (const engine::MeshRenderer* r : m_ball->getComponents<engine::MeshRenderer>())
            clip.ballLook.push_back({r->mesh, r->material, r->offset});
    return clip;
}

engine::GameObject* ThrowReplay::pinStandIn(int n) const {
    return n >= 1 && n <= 10 ? m_pinStandIns[static_cast<std::size_t>(n - 1)] : nullptr;
}

engine::GameObject* ThrowReplay::standIn(const char* name, engine::GameObject& original) {
    engine::GameObject& o = engine().createObject(name);
    for (engine::MeshRenderer* r : original.getComponents<engine::MeshRenderer>()) {
        auto& copy = o.addComponent<engine::MeshRenderer>(r->mesh, r->material);
        copy.offset = r->offset;
    }
    return &o;
}

void ThrowReplay::dress(engine::GameObject& o, const std::vector<ReplayLook>& look) {
    // The ball of the clip: in a match of two the best ball may be the other player's.
    std::vector<engine::MeshRenderer*> renderers = o.getComponents<engine::MeshRenderer>();
    for (std::size_t i = 0; i < std::max(renderers.size(), look.size()); ++i) {
        if (i >= renderers.size()) renderers.push_back(&o.addComponent<engine::MeshRenderer>());
        renderers[i]->setEnabled(i < look.size());
        if (i >= look.size()) continue;
        renderers[i]->mesh = look[i].mesh;
        renderers[i]->material = look[i].material;
        renderers[i]->offset = look[i].offset;
    }
}

void ThrowReplay::play() {
    if (m_frames.empty() || !m_ball) return;
    m_last = clipOf(m_frames);
    start(m_last);
}

void ThrowReplay::playBest() {
    if (m_best.empty()) return;
    start(m_best);
    if (!m_playing) return;
    if (resultsPanel && resultsPanel->activeSelf()) {
        resultsPanel->setActive(false);
        m_panelHidden = true;
    }
    if (resultsCanvas && resultsCanvas->enabled()) {
        resultsCanvas->setEnabled(false);
        m_canvasHidden = true;
    }
}

void ThrowReplay::start(const ReplayClip& clip) {
    if (clip.empty() || !m_camera || time().timeScale() == 0.0f) return;
    if (m_playing) finish();
    m_shown = &clip;
    m_from = clip.from;
    m_elapsed = 0.0;
    if (!m_ballStandIn) m_ballStandIn = &engine().createObject("ReplayBall");
    dress(*m_ballStandIn, clip.ballLook);
    m_ballStandIn->setActive(true);
    for (std::size_t i = 0; i < m_pins.size(); ++i) {
        if (!m_pins[i]) continue;
        if (!m_pinStandIns[i]) m_pinStandIns[i] = standIn(("ReplayPin" + std::to_string(i + 1)).c_str(), *m_pins[i]);
        m_pinStandIns[i]->setActive(true);
    }
    // The real balls and pins go on, unseen, while their stand-ins show the throw.
    m_hidden.clear();
    std::vector<engine::GameObject*> originals(m_pins.begin(), m_pins.end());
    for (Ball* b : engine().findObjectsOfType<Ball>()) originals.push_back(&b->gameObject());
    for (engine::GameObject* o : originals)
        if (o)
            for (engine::MeshRenderer* r : o->getComponents<engine::MeshRenderer>())
                if (r->enabled()) {
                    r->setEnabled(false);
                    m_hidden.push_back(r);
                }
    m_mainCamera = engine::Camera::main(engine());
    if (m_mainCamera) {
        m_camera->viewport = m_mainCamera->viewport;
        m_camera->backgroundColor = m_mainCamera->backgroundColor;
        m_mainCamera->setEnabled(false);
    }
    m_camera->setEnabled(true);
    // Every replay gives the keys panel's corner to the throw shown, the strike's as the best ball's.
    if (keysPanel && keysPanel->activeSelf()) {
        keysPanel->setActive(false);
        m_keysHidden = true;
    }
    m_playing = true;
    show(clip.frameAt(m_from));
}

void ThrowReplay::show(const ReplayFrame& f) {
    m_ballStandIn->transform().setPosition(f.ball.position);
    m_ballStandIn->transform().setRotation(f.ball.rotation);
    for (std::size_t i = 0; i < m_pinStandIns.size(); ++i)
        if (m_pinStandIns[i]) {
            m_pinStandIns[i]->transform().setPosition(f.pins[i].position);
            m_pinStandIns[i]->transform().setRotation(f.pins[i].rotation);
        }
}

void ThrowReplay::skip() {
    if (m_playing) finish();
}

void ThrowReplay::finish() {
    m_playing = false;
    m_shown = nullptr;
    if (m_panelHidden && resultsPanel) resultsPanel->setActive(true);
    if (m_canvasHidden && resultsCanvas) resultsCanvas->setEnabled(true);
    if (m_keysHidden && keysPanel) keysPanel->setActive(true);
    m_panelHidden = m_canvasHidden = m_keysHidden = false;
    for (engine::MeshRenderer* r : m_hidden) r->setEnabled(true);
    m_hidden.clear();
    if (m_ballStandIn) m_ballStandIn->setActive(false);
    for (engine::GameObject* o : m_pinStandIns)
        if (o) o->setActive(false);
    m_camera->setEnabled(false);
    if (m_mainCamera) m_mainCamera->setEnabled(true);
    m_mainCamera = nullptr;
}

void ThrowReplay::lateUpdate() {
    if (m_recording) {
        capture();
        if (m_frames.back().time > LONGEST_THROW) m_recording = false;
    }
    if (!m_playing) return;
    const engine::Input& in = engine().input();
    bool tapped = in.getButtonDown("Fire1") || in.getMouseButtonDown(0);
    for (const engine::Touch& t : in.touches()) tapped = tapped || t.phase == engine::TouchPhase::Began;
    if (tapped) {
        finish();
        return;
    }
    m_elapsed += time().frameDeltaTime();
    if (m_elapsed >= replaySeconds) {
        finish();
        return;
    }
    show(m_shown->frameAt(shownTime()));
}

}  // namespace Alleycraft
