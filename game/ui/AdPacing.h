#pragma once
// How often a full-screen advertisement may come, on top of each screen's interstitial gate: none
// before the run's first match has begun, and then at most one per CARD_INTERVAL seconds of play on
// the game clock (time paused in the pause panel does not count), the first one counted from the
// start of that first match. A common frequency cap of ad networks; it keeps the cards rare enough
// that they are not what the game is about.
//
// One per engine (a subsystem), so the count carries across scene loads for the whole run.

#include <optional>

#include "engine/core/Subsystem.h"

namespace engine {
class Engine;
}

namespace Alleycraft {

class AdPacing : public engine::Subsystem {
public:
    /// Game seconds of play between two full-screen advertisements.
    static constexpr double CARD_INTERVAL = 180.0;

    /// The engine's pacing, created at the first call.
    static AdPacing& of(engine::Engine& engine);

    /// A match has begun at game time `now`; the first one starts the count.
    void matchBegun(double now);
    /// Whether a full-screen advertisement may be shown at game time `now`.
    bool allowsCard(double now) const;
    /// One was shown at game time `now`: the next waits a whole interval from here.
    void cardShown(double now) { m_since = now; }

private:
    std::optional<double> m_since;  // the first match's start, then the last card; empty before any match
};

}  // namespace Alleycraft
