#pragma once
// Scene objects and their transforms. Objects are owned by the Engine (their scene, or the set kept
// alive across scene loads); components are owned by their object.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Engine;
class GameObject;

/// Position, rotation and scale relative to the parent (or the world when there is none).
class Transform {
public:
    explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
    GameObject& gameObject() const { return *m_gameObject; }

    /// World position, world units.
    Vec3 position() const;
    void setPosition(Vec3 world);
    /// World rotation.
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p) {
        m_localPosition = p;
        ++m_version;
    }
    Quat localRotation() const { return m_localRotation; }
    void setLocalRotation(Quat q) {
        m_localRotation = q;
        ++m_version;
    }
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s) {
        m_localScale = s;
        ++m_version;
    }
    /// Product of the scales up the parent chain (no shear: rotations are ignored).
    Vec3 lossyScale() const;

    /// Turns about the own axis `axis` (local) by `degrees`.
    void rotateLocal(Vec3 axis, float degrees);
    /// Turns about the world axis `axis` by `degrees`.
    void rotateWorld(Vec3 axis, float degrees);
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    /// A point given in this transform's space, in world space (scale included).
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return m_parent; }
    /// Counts the changes to the local pose and the parent: while it holds, so do they (a cheap
    /// test for code that keeps poses in step, as the physics does for fixed bodies).
    std::uint64_t version() const { return m_version; }
    /// Re-parents, keeping the world pose when `keepWorld` (the default), else keeping the local pose.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return m_children; }
    /// First direct child whose object has this name, or null.
    Transform* findChild(std::string_view name) const;

private:
    friend class GameObject;
    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale = Vec3::one();
    std::uint64_t m_version = 0;
};

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Engine& engine() const { return *m_engine; }

    /// Shows or hides the object and its children: components get onEnable/onDisable, routines stop.
    void setActive(bool active);
    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and every parent active, and not being destroyed.
    bool activeInHierarchy() const;
    bool isDestroyed() const { return m_destroyPending; }

    /// Adds a component constructed from `args`. On a live active object onCreate/onEnable run at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// Depth-first search of this object and its descendants; inactive ones only if asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    /// Whether a component still here overrides one of the hooks in `bits` (HookBits).
    bool hasHook(unsigned bits) const;

    /// Creates a child object (shorthand for Engine::createObject with this parent).
    GameObject& createChild(std::string name);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    void attach(std::unique_ptr<Component> c, unsigned hooks);

    Engine* m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_live = false;  // built and woken: hooks may run
    bool m_destroyPending = false;
    bool m_persistent = false;  // kept alive across scene loads (roots only)
    long long m_serial = 0;     // creation order
};

// Bits of the per-frame hooks a type overrides: detected at compile time so that the frame passes
// walk only the components that do something in them.
// HOOK_COLLISION: any of the contact hooks, so that the physics hands contacts only to objects that
// listen (a rack of resting pins touches the deck and each other every step).
enum HookBits : unsigned { HOOK_FIXED = 1, HOOK_UPDATE = 2, HOOK_LATE = 4, HOOK_PRECULL = 8, HOOK_COLLISION = 16 };

template <class T>
constexpr unsigned hooksOf() {
    unsigned h = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) h |= HOOK_FIXED;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) h |= HOOK_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) h |= HOOK_LATE;
    if constexpr (!std::is_same_v<decltype(&T::onPreCull), void (Component::*)()>) h |= HOOK_PRECULL;
    using Contact = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), Contact> ||
                  !std::is_same_v<decltype(&T::onCollisionStay), Contact> ||
                  !std::is_same_v<decltype(&T::onCollisionExit), Contact>)
        h |= HOOK_COLLISION;
    return h;
}

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent<T>: T must derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), hooksOf<T>());
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : m_components)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : m_transform.children())
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : m_transform.children())
        for (T* t : child->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Component::getComponent() const {
    return m_gameObject->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return m_gameObject->getComponentInChildren<T>(includeInactive);
}

/// Calls `f` on each enabled component of `o`, if `o` is live and active: how the engine hands an
/// object a callback (contacts, triggers, the pointer). Callbacks may add components: a copy is walked.
template <class F>
void forEachLiveComponent(GameObject& o, F&& f) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    std::vector<Component*> list;
    list.reserve(o.components().size());
    for (const auto& c : o.components()) list.push_back(c.get());
    for (Component* c : list)
        if (c->isActiveAndEnabled()) f(*c);
}

}  // namespace engine
