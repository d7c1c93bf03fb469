#pragma once
// Kept for scenes authored with an online mode in mind: there is no online play, so nothing is hidden.

#include "engine/core/Component.h"

namespace Alleycraft {

class HideIfOnline : public engine::Component {
public:
    /// Does nothing: the game is never online.
    void onStart() override {}
};

}  // namespace Alleycraft
