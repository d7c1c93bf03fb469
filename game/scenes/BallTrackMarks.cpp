#include "game/scenes/BallTrackMarks.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/LaneDimensions.h"

namespace Alleycraft {

namespace {
using D = LaneDimensions;
constexpr float LIFT = 0.004f;    // over the oil's sheen
constexpr float SPACING = 0.08f;  // metres between the ribbon's joints
const engine::Color COLOURS[3] = {{0.35f, 0.6f, 1.0f, 0.85f}, {1.0f, 0.7f, 0.2f, 0.9f}, {0.4f, 0.95f, 0.45f, 0.9f}};
}  // namespace

BallTrackMarks::BallTrackMarks() {
    subscribeWhileEnabled<BaseGameManager::OnBallHitBowlingPit>(&BallTrackMarks::onBallHitBowlingPit);
    subscribeWhileEnabled<BaseGameManager::OnFireBall>(&BallTrackMarks::onFireBall);
}

engine::Mesh BallTrackMarks::ribbon(const std::vector<BallTrackPoint>& track, LaneRoll::Phase phase, float width) {
    engine::Mesh m;
    bool open = false;  // a strip is being drawn
    engine::Vec3 last;
    std::uint32_t prevL = 0, prevR = 0;
    for (size_t i = 0; i < track.size(); ++i) {
        const BallTrackPoint& p = track[i];
        const bool in = p.phase == phase && !p.pinsMet && p.position.z < D::HEAD_PIN_Z &&
                        std::fabs(p.position.x) <= D::LANE_HALF_WIDTH;
        if (!in) {
            open = false;
            continue;
        }
        const bool end = i + 1 == track.size() || track[i + 1].phase != phase;
        if (open && (p.position - last).length() < SPACING && !end) continue;
        engine::Vec3 dir = p.velocity;
        dir.y = 0.0f;
        if (dir.length() < 1e-4f) dir = {0, 0, 1};
        dir = dir.normalized();
        const engine::Vec3 side{dir.z * width * 0.5f, 0.0f, -dir.x * width * 0.5f};
        const engine::Vec3 at{p.position.x, LIFT, p.position.z};
        const std::uint32_t l = m.addVertex({at - side, {0, 1, 0}, {0, 0}});
        const std::uint32_t r = m.addVertex({at + side, {0, 1, 0}, {1, 0}});
        if (open) {
            m.addTriangle(prevL, l, r);
            m.addTriangle(prevL, r, prevR);
        }
        prevL = l;
        prevR = r;
        last = p.position;
        open = true;
    }
    m.orientTriangles();
    return m;
}

void BallTrackMarks::onStart() {
    for (int i = 0; i < 3; ++i) {
        m_marks[i] = &engine().createObject("BallTrack" + std::to_string(i));
        auto material = std::make_shared<engine::Material>();
        material->color = COLOURS[i];
        material->unlit = true;
        material->doubleSided = true;
        auto& r = m_marks[i]->addComponent<engine::MeshRenderer>(nullptr, material);
        r.castShadows = false;
        r.receiveShadows = false;
        m_marks[i]->setActive(false);
    }
}

void BallTrackMarks::onDestroy() {
    for (engine::GameObject*& o : m_marks) {
        if (o) engine().destroy(*o);
        o = nullptr;
    }
}

void BallTrackMarks::onFireBall() {
    for (engine::GameObject* o : m_marks)
        if (o) o->setActive(false);
}

void BallTrackMarks::onBallHitBowlingPit(const std::string& id) {
    if (id.find("Pit") == std::string::npos || !m_marks[0]) return;
    // The match flow may already have reset the ball (its track stays until the next launch).
    const Ball* thrown = Ball::lastThrown(engine());
    if (!thrown) return;
    for (int i = 0; i < 3; ++i) {
        auto mesh =
            std::make_shared<const engine::Mesh>(ribbon(thrown->track(), static_cast<LaneRoll::Phase>(i), width));
        m_marks[i]->getComponent<engine::MeshRenderer>()->mesh = mesh;
        m_marks[i]->setActive(!mesh->empty());
    }
}

}  // namespace Alleycraft
