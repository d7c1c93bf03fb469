#pragma once
// Placeholder for a per-shot time limit: the match has no running shot clock. The connection manager
// looks it up on its own object; BasePlayer::onShotExpires is where a working clock would call in.

#include "engine/core/Component.h"

namespace Alleycraft {

class ShotClock : public engine::Component {};

}  // namespace Alleycraft
