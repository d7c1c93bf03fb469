#include "game/ui/AdPacing.h"

#include "engine/core/Engine.h"

namespace Alleycraft {

AdPacing& AdPacing::of(engine::Engine& engine) {
    if (AdPacing* p = engine.subsystem<AdPacing>()) return *p;
    return engine.addSubsystem<AdPacing>();
}

void AdPacing::matchBegun(double now) {
    if (!m_since) m_since = now;
}

bool AdPacing::allowsCard(double now) const { return m_since && now - *m_since >= CARD_INTERVAL; }

}  // namespace Alleycraft
