#pragma once
// Keeps the screen in landscape: automatic rotation between the two landscape orientations only.
// Its object survives scene loads.

#include "engine/core/Component.h"

namespace Alleycraft {

class RotateDevice : public engine::Component {
public:
    void onStart() override;
};

}  // namespace Alleycraft
