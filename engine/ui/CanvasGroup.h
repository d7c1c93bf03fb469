#pragma once
// Transparency of a UI element and everything below it.

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
public:
    /// 0 invisible ... 1 opaque; multiplies with the groups above.
    float alpha = 1.0f;

    /// Product of the alphas of every CanvasGroup on `object` and above it (1 when there is none).
    static float effectiveAlpha(const GameObject& object);
};

}  // namespace engine::ui
