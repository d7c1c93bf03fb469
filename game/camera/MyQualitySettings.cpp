#include "game/camera/MyQualitySettings.h"

#include "engine/core/Engine.h"
#include "engine/render/FastBloom.h"
#include "engine/render/RenderSettings.h"

namespace Alleycraft {

void MyQualitySettings::onStart() { m_fastBloomComponent = getComponent<engine::FastBloom>(); }

void MyQualitySettings::update() {
    const int level = engine::RenderSettings::of(engine()).qualityLevel();
    if (level == QUALITY_SETTINGS) return;
    changeQuality();
    QUALITY_SETTINGS = level;
}

void MyQualitySettings::changeQuality() {
    engine::RenderSettings& render = engine::RenderSettings::of(engine());
    switch (render.qualityLevel()) {
        case 0:
            render.fog = false;
            if (m_fastBloomComponent) m_fastBloomComponent->setEnabled(false);
            break;
        case 1:
            render.fog = true;
            if (m_fastBloomComponent) m_fastBloomComponent->setEnabled(false);
            break;
        case 2:
            render.fog = true;
            if (m_fastBloomComponent) m_fastBloomComponent->setEnabled(highqualityFog);
            break;
        default:  // levels above 2 keep whatever is set
            break;
    }
}

}  // namespace Alleycraft
