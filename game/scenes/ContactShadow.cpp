#include "game/scenes/ContactShadow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "game/scenes/LaneDimensions.h"

namespace Alleycraft {

namespace {

using D = LaneDimensions;

// White, with an alpha that falls smoothly from the middle to nothing at the rim.
std::shared_ptr<const engine::Texture> blobTexture() {
    static const std::shared_ptr<const engine::Texture> shared = [] {
        constexpr int N = 64;
        auto t = std::make_shared<engine::Texture>(N, N, engine::Color{1, 1, 1, 0});
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / N * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / N * 2.0f - 1.0f;
                const float d2 = std::min(1.0f, dx * dx + dy * dy);
                t->setPixel(x, y, engine::Color{1, 1, 1, (1.0f - d2) * (1.0f - d2)});
            }
        t->wrap = engine::Texture::Wrap::Clamp;
        return t;
    }();
    return shared;
}

std::shared_ptr<const engine::Mesh> unitQuad() {
    static const std::shared_ptr<const engine::Mesh> shared =
        std::make_shared<const engine::Mesh>(engine::meshes::plane(1.0f, 1.0f, 1, 1));
    return shared;
}

}  // namespace

bool ContactShadow::groundHeight(float x, float z, float& y) {
    const float ax = std::fabs(x);
    if (z < D::FOUL_LINE_Z - D::APPROACH_LENGTH || z > D::DECK_END_Z) return false;
    if (z < D::FOUL_LINE_Z) {
        y = 0.0f;
        return ax <= 1.0f;
    }
    if (ax <= D::LANE_HALF_WIDTH) {
        y = 0.0f;
        return true;
    }
    if (ax > D::GUTTER_OUTER_X) return false;
    // The gutter's channel: deepest on its centre line, level with the lane at its rims.
    const float half = (D::GUTTER_OUTER_X - D::LANE_HALF_WIDTH) * 0.5f;
    const float u = (ax - D::GUTTER_CENTER_X) / half;
    y = -D::GUTTER_DEPTH * (1.0f - std::min(1.0f, u * u));
    return true;
}

void ContactShadow::onStart() {
    m_blob = &engine().createObject("Shadow of " + gameObject().name());
    auto material = std::make_shared<engine::Material>();
    material->color = {0.0f, 0.0f, 0.0f, opacity};
    material->texture = blobTexture();
    material->unlit = true;
    material->specular = 0.0f;
    material->doubleSided = true;  // a flat card: seen from above whichever way it was wound
    auto& r = m_blob->addComponent<engine::MeshRenderer>(unitQuad(), material);
    r.castShadows = false;
    r.receiveShadows = false;
    lateUpdate();
}

void ContactShadow::onEnable() {
    if (m_blob) lateUpdate();
}

void ContactShadow::onDisable() {
    if (m_blob) m_blob->setActive(false);
}

void ContactShadow::onDestroy() {
    if (m_blob) engine().destroy(*m_blob);
    m_blob = nullptr;
}

void ContactShadow::lateUpdate() {
    if (!m_blob) return;
    const engine::Vec3 c = transform().position() + transform().rotation() * center;
    float ground = 0.0f;
    const bool onLane = groundHeight(c.x, c.z, ground);
    const float rise = c.y - ground - restHeight;
    const float fade = fadeHeight > 0.0f ? 1.0f - std::clamp(rise / fadeHeight, 0.0f, 1.0f) : 1.0f;
    // The real shadows of the higher quality levels take over there.
    const bool shown = onLane && fade > 0.0f && !engine::RenderSettings::of(engine()).shadowsEnabled() &&
                       gameObject().activeInHierarchy() && c.y > ground - 0.05f;
    if (m_blob->activeSelf() != shown) m_blob->setActive(shown);
    if (!shown) return;
    // A little above the surface, so that it never fights the boards for depth; wider and fainter as
    // the caster rises.
    const float size = 2.0f * radius * (1.0f + 0.5f * (1.0f - fade));
    m_blob->transform().setPosition({c.x, ground + 0.002f, c.z});
    m_blob->transform().setLocalScale({size, 1.0f, size});
    if (auto* r = m_blob->getComponent<engine::MeshRenderer>()) r->material->color.a = opacity * fade;
}

}  // namespace Alleycraft
