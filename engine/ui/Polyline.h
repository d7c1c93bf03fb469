#pragma once
// A line through points laid in its object's RectTransform, drawn as joined segments of a real width
// with smooth edges, and an optional round marker on each point (drawn over the object's Image, under
// its Text).

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Polyline : public Component {
public:
    /// Fractions of the rect: (0, 0) its lower left corner, (1, 1) its upper right.
    std::vector<Vec2> points;
    /// The line's width, canvas units.
    float width = 3.0f;
    /// Each point's round marker, its diameter in canvas units (0: none).
    float markerSize = 0.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
