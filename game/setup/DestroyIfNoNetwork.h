#pragma once
// Removes objects that only make sense with a network: there is never one, so the object carrying
// this component vanishes as soon as it starts.

#include "engine/core/Component.h"

namespace Alleycraft {

class DestroyIfNoNetwork : public engine::Component {
public:
    /// Destroys the own object (at the end of this frame; its callbacks stop at once).
    void onStart() override;
};

}  // namespace Alleycraft
