#pragma once
// A text label drawn inside its object's RectTransform (DejaVu Sans in the window backend).

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine::ui {

/// Where the text sits in its rect.
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string s, float size = 32.0f, TextAlign align = TextAlign::MiddleCenter)
        : text(std::move(s)), fontSize(size), alignment(align) {}

    /// UTF-8; "\n" breaks lines.
    std::string text;
    /// Line height, canvas units.
    float fontSize = 32.0f;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlign alignment = TextAlign::MiddleCenter;
    /// Drawn smaller than fontSize where needed so that every line stays inside the rect (for text
    /// whose length the layout does not know, such as an advertiser's copy).
    bool shrinkToFit = false;
};

}  // namespace engine::ui
