#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

RenderSettings& RenderSettings::of(Engine& engine) {
    if (auto* s = engine.subsystem<RenderSettings>()) return *s;
    return engine.addSubsystem<RenderSettings>();
}

void RenderSettings::setQualityLevel(int level) {
    m_quality = level < 0 ? 0 : (level > MAX_QUALITY ? MAX_QUALITY : level);
}

const char* RenderSettings::qualityName(int level) {
    static const char* const names[MAX_QUALITY + 1] = {"Fast", "Good", "Beautiful", "Fantastic", "Ultra", "Extreme"};
    return level >= 0 && level <= MAX_QUALITY ? names[level] : "";
}

Color RenderSettings::takeScreenClear() {
    Color c = m_clearRequested ? m_screenClear : Color{0, 0, 0, 1};
    m_clearRequested = false;
    return c;
}

}  // namespace engine
