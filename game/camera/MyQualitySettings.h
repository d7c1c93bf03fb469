#pragma once
// Keeps the scene's fog and the bloom effect in step with the graphics quality level the menu picks:
// 0 no fog and no bloom, 1 fog, 2 fog and (if highqualityFog) bloom; higher levels are left alone.
// The settings are applied once per change of level, and once at start.

#include "engine/core/Component.h"

namespace Alleycraft {

class MyQualitySettings : public engine::Component {
public:
    /// Quality level whose settings were applied last; -1 before the first frame.
    int QUALITY_SETTINGS = -1;
    /// Whether the bloom effect is switched on at quality level 2.
    bool highqualityFog = true;

    void onStart() override;
    void update() override;

    /// Applies the fog and bloom of the current quality level.
    void changeQuality();

private:
    engine::Component* m_fastBloomComponent = nullptr;  // the FastBloom on this object, if any
};

}  // namespace Alleycraft
