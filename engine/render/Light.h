#pragma once
// A light on its object: directional lights shine along the object's forward axis (+z), point
// lights from its position, spot lights from its position along +z. Colours are sRGB.

#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;   // multiplier on colour
    float range = 10.0f;      // point and spot: world units where the light has faded to zero
    float spotAngle = 60.0f;  // spot: full cone angle, degrees
    bool shadows = false;     // directional: casts shadows at quality level 2
};

}  // namespace engine
