#pragma once
// Where the pointer meets the scene (frame step 5): a press of the primary button over a collider
// (a ray from the main camera through the pointer) sends onPointerDown to that object, then
// onPointerDrag each later frame it is held, onPointerUp on release, wherever the pointer is by then.
// Sits above input, cameras and physics, which know nothing of each other. Created on first use by
// PointerPicking::of(engine): a component that takes the pointer hooks asks for it when it starts.

#include "engine/core/Subsystem.h"

namespace engine {

class Engine;
class GameObject;

class PointerPicking : public Subsystem {
public:
    explicit PointerPicking(Engine& engine) : m_engine(engine) {}

    /// The engine's pointer picking, created (and registered) on first use.
    static PointerPicking& of(Engine& engine);

    void pointerStep() override;
    void componentDestroyed(Component& c) override;

private:
    Engine& m_engine;
    GameObject* m_pressed = nullptr;  // object the pointer went down on
};

}  // namespace engine
