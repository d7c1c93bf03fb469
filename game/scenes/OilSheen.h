#pragma once
// The oil on the lane's look: a faint gloss over the boards, as strong as the oil on them, that
// ends where the pattern ends (and thins on the outside boards of a house pattern). Redrawn after
// every ball, so the track a match has dried shows as a duller band.

#include <memory>

#include "game/core/HubComponent.h"

namespace engine {
class GameObject;
struct Material;
class Texture;
}  // namespace engine

namespace Alleycraft {

class OilPattern;

class OilSheen : public HubComponent {
public:
    /// Opacity of a full coat of oil.
    float fullAlpha = 0.32f;

    OilSheen();
    void onStart() override;
    void onDestroy() override;
    void onBallHitBowlingPit(const std::string& id);

    /// The sheen's picture of `oil`: one column per board (board 39 first, as x grows), one row a foot.
    static std::shared_ptr<engine::Texture> picture(const OilPattern& oil, float fullAlpha);
    engine::GameObject* surface() const { return m_surface; }

private:
    void redraw();
    engine::GameObject* m_surface = nullptr;
    std::shared_ptr<engine::Material> m_material;
};

}  // namespace Alleycraft
