#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }
Engine& Component::engine() const { return m_gameObject->engine(); }
Input& Component::input() const { return engine().input(); }
const Time& Component::time() const { return engine().time(); }

void Component::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    ++engine().m_objectsVersion;
    m_enabled = enabled;
    if (m_destroyed || !m_gameObject->m_live || !m_gameObject->activeInHierarchy()) return;
    if (enabled)
        engine().enableComponent(*this);
    else
        engine().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return m_active && !m_destroyed; }

RoutineId Component::startRoutine(Routine routine) {
    // Like a switched-off object, a disabled one runs no sequences.
    if (m_destroyed || !m_gameObject->activeInHierarchy()) return 0;
    return engine().scheduler().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { engine().scheduler().stop(id); }
void Component::stopAllRoutines() { engine().scheduler().stopRoutines(this); }

RoutineId Component::invokeAfter(float seconds, std::function<void()> fn) {
    if (m_destroyed) return 0;
    return engine().scheduler().invokeAfter(this, seconds, std::move(fn));
}

void Component::cancelInvokes() { engine().scheduler().cancelInvokes(this); }

}  // namespace engine
