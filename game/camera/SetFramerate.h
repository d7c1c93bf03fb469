#pragma once
// Sets the frame loop's target frame rate once, at start.

#include "engine/core/Component.h"

namespace Alleycraft {

class SetFramerate : public engine::Component {
public:
    /// Target frames per second.
    int framerate = 60;

    void onStart() override;
};

}  // namespace Alleycraft
