/*
 * Lays a thin transparent plane over the lane and paints the oil pattern into its texture as
 * opacity. Starting the component builds the plane and material, then draws once; later pit events
 * swap in a fresh picture made from the sibling LaneOil's current pattern.
 */
#include "game/scenes/OilSheen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/LaneOil.h"
#include "game/scenes/LaneDimensions.h"

namespace Alleycraft {

namespace {
using D = LaneDimensions;
constexpr int FEET = 61;  // foul line to the head pin
// 61 rows stand for feet 0 to 60, so the length spans 60 gaps, not 61.
constexpr float LENGTH = (FEET - 1) * OilPattern::FOOT;
constexpr float LIFT = 0.002f;  // above the boards, clear of their depth
}  // namespace

OilSheen::OilSheen() { subscribeWhileEnabled<BaseGameManager::OnBallHitBowlingPit>(&OilSheen::onBallHitBowlingPit); }

std::shared_ptr<engine::Texture> OilSheen::picture(const OilPattern& oil, float fullAlpha) {
    auto t = std::make_shared<engine::Texture>(OilPattern::BOARDS, FEET, engine::Color{1, 1, 1, 0});
    for (int f = 0; f < FEET; ++f)
        for (int x = 0; x < OilPattern::BOARDS; ++x) {
            // Column 0 reads board BOARDS and the last column board 1. Units cap at 1: with
            // fullAlpha 0.32, half a unit gives 0.16 and two units still 0.32.
            const float u =
                std::min(oil.units(static_cast<float>(OilPattern::BOARDS - x), static_cast<float>(f)), 1.0f);
            t->setPixel(x, f, engine::Color{1, 1, 1, fullAlpha * u});
        }
    t->wrap = engine::Texture::Wrap::Clamp;
    return t;
}

void OilSheen::onStart() {
    m_surface = &engine().createObject("OilSheen");
    m_surface->transform().setPosition({0.0f, LIFT, LENGTH * 0.5f});
    m_material = std::make_shared<engine::Material>();
    m_material->color = {0.95f, 0.97f, 1.0f, 0.99f};  // under 1: blended
    m_material->specular = 0.9f;
    m_material->glossiness = 0.9f;
    m_material->uvScale = {1.0f / (2.0f * D::LANE_HALF_WIDTH), 1.0f / LENGTH};
    auto& r = m_surface->addComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(engine::meshes::plane(2.0f * D::LANE_HALF_WIDTH, LENGTH, 1, 1)),
        m_material);
    r.castShadows = false;
    r.receiveShadows = false;
    redraw();
}

void OilSheen::onDestroy() {
    // The surface is a separate scene object, so it is destroyed explicitly.
    if (m_surface) engine().destroy(*m_surface);
    m_surface = nullptr;
}

void OilSheen::onBallHitBowlingPit(const std::string& id) {
    if (id.find("Pit") != std::string::npos) redraw();
}

void OilSheen::redraw() {
    const LaneOil* oil = getComponent<LaneOil>();
    // Without oil the previous texture stays; the material is null until onStart has run.
    if (!oil || !m_material) return;
    m_material->texture = picture(oil->pattern, fullAlpha);
}

}  // namespace Alleycraft
