#include "game/camera/ThrowReplay.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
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
}

void ThrowReplay::onStart() {
    engine::GameObject& o = engine().createObject("ReplayCamera");
    o.transform().setPosition(cameraAt);
    o.transform().setRotation(engine::Quat::lookRotation(lookAt - cameraAt));
    m_camera = &o.addComponent<engine::Camera>();
    m_camera->fieldOfView = fieldOfView;
    m_camera->nearClip = 0.05f;
    m_camera->setEnabled(false);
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

void ThrowReplay::onSetScore(int, int, int, bool, int) { m_recording = false; }

void ThrowReplay::onStrike() {
    m_recording = false;
    // The strike is announced while the one who bowled it still has the turn.
    const GameScript* match = engine().findObjectOfType<GameScript>();
    const int bowler = match ? match->currentTurn() : 0;
    for (const AIPlayer* ai : engine().findObjectsOfType<AIPlayer>())
        if (ai->playerIndex == bowler) return;  // the computer's strikes are not shown again
    play();
}

void ThrowReplay::capture() {
    ReplayFrame f;
    f.time = time().time() - m_launchTime;
    f.ball = {m_ball->transform().position(), m_ball->transform().rotation()};
    for (std::size_t i = 0; i < m_pins.size(); ++i)
        if (m_pins[i]) f.pins[i] = {m_pins[i]->transform().position(), m_pins[i]->transform().rotation()};
    m_frames.push_back(f);
}

const ReplayFrame& ThrowReplay::frameAt(double t) const {
    auto it = std::upper_bound(m_frames.begin(), m_frames.end(), t,
                               [](double v, const ReplayFrame& f) { return v < f.time; });
    return it == m_frames.begin() ? m_frames.front() : *std::prev(it);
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

void ThrowReplay::play() {
    if (m_frames.empty() || !m_ball || !m_camera || time().timeScale() == 0.0f) return;
    double impact = m_frames.back().time;
    for (const ReplayFrame& f : m_frames)
        if (f.ball.position.z >= LaneDimensions::HEAD_PIN_Z - MEETS_HEAD_PIN) {
            impact = f.time;
            break;
        }
    m_from = std::max(0.0, impact - leadSeconds);
    m_elapsed = 0.0;
    if (!m_ballStandIn) m_ballStandIn = standIn("ReplayBall", *m_ball);
    m_ballStandIn->setActive(true);
    for (std::size_t i = 0; i < m_pins.size(); ++i) {
        if (!m_pins[i]) continue;
        if (!m_pinStandIns[i]) m_pinStandIns[i] = standIn(("ReplayPin" + std::to_string(i + 1)).c_str(), *m_pins[i]);
        m_pinStandIns[i]->setActive(true);
    }
    // The real ball and pins go on, unseen, while their stand-ins show the throw.
    m_hidden.clear();
    std::vector<engine::GameObject*> originals(m_pins.begin(), m_pins.end());
    originals.push_back(m_ball);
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
    m_playing = true;
    show(frameAt(m_from));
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
    show(frameAt(shownTime()));
}

}  // namespace Alleycraft
