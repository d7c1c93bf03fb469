#pragma once
// The practice lane's picture of the last ball: its track on the lane, drawn once it reaches the pit
// and kept until the next launch, blue where it skidded, amber where it hooked, green where it
// rolled, up to the pins.

#include <memory>

#include "game/core/HubComponent.h"
#include "game/lane/Ball.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace Alleycraft {

class BallTrackMarks : public HubComponent {
public:
    float width = 0.035f;  // metres

    BallTrackMarks();
    void onStart() override;
    void onDestroy() override;
    void onBallHitBowlingPit(const std::string& id);
    void onFireBall();

    /// The ribbon of the part of `track` in `phase`, on the lane and short of the pins.
    static engine::Mesh ribbon(const std::vector<BallTrackPoint>& track, LaneRoll::Phase phase, float width);
    /// The drawn phases' objects (skid, hook, roll); hidden while no track is drawn.
    engine::GameObject* phaseObject(int i) const { return m_marks[i]; }

private:
    engine::GameObject* m_marks[3] = {nullptr, nullptr, nullptr};
};

}  // namespace Alleycraft
