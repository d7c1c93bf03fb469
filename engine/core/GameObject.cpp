#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

// --- Transform ------------------------------------------------------------------------------------

Vec3 Transform::position() const {
    if (!m_parent) return m_localPosition;
    return m_parent->transformPoint(m_localPosition);
}

void Transform::setPosition(Vec3 world) {
    m_localPosition = m_parent ? m_parent->inverseTransformPoint(world) : world;
    ++m_version;
}

Quat Transform::rotation() const { return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation; }

void Transform::setRotation(Quat world) {
    m_localRotation = m_parent ? (m_parent->rotation().inverse() * world).normalized() : world;
    ++m_version;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = m_localScale;
    for (Transform* p = m_parent; p; p = p->m_parent)
        s = {s.x * p->m_localScale.x, s.y * p->m_localScale.y, s.z * p->m_localScale.z};
    return s;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 scaled{local.x * m_localScale.x, local.y * m_localScale.y, local.z * m_localScale.z};
    Vec3 inParent = m_localRotation * scaled + m_localPosition;
    return m_parent ? m_parent->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 inParent = m_parent ? m_parent->inverseTransformPoint(world) : world;
    Vec3 r = m_localRotation.inverse() * (inParent - m_localPosition);
    auto div = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {div(r.x, m_localScale.x), div(r.y, m_localScale.y), div(r.z, m_localScale.z)};
}

void Transform::rotateLocal(Vec3 axis, float degrees) {
    m_localRotation = (m_localRotation * Quat::angleAxis(degrees, axis)).normalized();
    ++m_version;
}

void Transform::rotateWorld(Vec3 axis, float degrees) {
    setRotation((Quat::angleAxis(degrees, axis) * rotation()).normalized());
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == m_parent) return;
    ++m_gameObject->engine().m_objectsVersion;
    for (Transform* p = parent; p; p = p->m_parent)
        assert(p != this && "Transform::setParent: an object cannot become its own descendant");
    Vec3 wp = position();
    Quat wr = rotation();
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    ++m_version;
    if (parent) parent->m_children.push_back(this);
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
    }
}

Transform* Transform::findChild(std::string_view name) const {
    for (Transform* c : m_children)
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

// --- GameObject -----------------------------------------------------------------------------------

GameObject::GameObject(Engine& engine, std::string name)
    : m_engine(&engine), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
    if (m_transform.m_parent) std::erase(m_transform.m_parent->m_children, &m_transform);
    for (Transform* c : m_transform.m_children) {
        c->m_parent = nullptr;
        ++c->m_version;
    }
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (!t->gameObject().m_activeSelf || t->gameObject().m_destroyPending) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == m_activeSelf) return;
    ++m_engine->m_objectsVersion;
    bool parentActive = !m_transform.parent() || m_transform.parent()->gameObject().activeInHierarchy();
    m_activeSelf = active;
    if (m_live && parentActive && !m_destroyPending) m_engine->activate(*this, active);
}

bool GameObject::hasHook(unsigned bits) const {
    for (const auto& c : m_components)
        if (!c->m_destroyed && (c->m_hooks & bits)) return true;
    return false;
}

void GameObject::attach(std::unique_ptr<Component> c, unsigned hooks) {
    c->m_gameObject = this;
    c->m_hooks = hooks;
    Component& ref = *c;
    m_components.push_back(std::move(c));
    m_engine->registerComponent(ref);
}

GameObject& GameObject::createChild(std::string name) { return m_engine->createObject(std::move(name), this); }

}  // namespace engine
