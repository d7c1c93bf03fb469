#pragma once
// A filled rectangle covering its object's RectTransform (drawn under the object's Text, if any).

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Image : public Component {
public:
    Image() = default;
    explicit Image(Color c) : color(c) {}
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Outline width, canvas units (0: none), drawn inside the rect in outlineColor.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine::ui
