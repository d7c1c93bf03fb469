#pragma once
// The interstitial gate of a screen: the screen loads one full-screen advertisement when it starts
// and puts it in front of one of its actions. If it has finished loading when the player acts, it is
// shown and the action waits for the player to close it; otherwise it is discarded and the action
// runs at once. The game never waits for an advertisement to load.
//
// The gate also keeps to the run's pacing (AdPacing): an advertisement that has loaded but comes too
// soon after the last one, or before the run's first match, is discarded like an unready one.
//
// The screen's controller owns the slot (its `interstitial` field) and its closed handler, which
// destroys the slot and runs the action. The same handler hears a failure to show: a panel the gate
// hid for the advertisement never leaves the player stranded.

#include <functional>
#include <memory>

#include "engine/platform/AdService.h"

namespace engine {
class Engine;
}

namespace Alleycraft {

struct InterstitialGate {
    /// Destroys `slot`'s advertisement if there is one, creates one for the account's interstitial
    /// unit, gives `onClosed` its closed and failed-to-show notifications, and starts loading it. The
    /// advertisement's call to action, when the player takes it, destroys the slot and follows its
    /// link (AdLink) in place of the action; a link that leads nowhere counts as closing it.
    static void request(engine::Engine& engine, std::unique_ptr<engine::Interstitial>& slot,
                        const engine::Interstitial::Handler& onClosed);
    /// The gate. With a loaded advertisement that the pacing allows now: `beforeShow` (the screen
    /// makes way), then it is shown; the action is left to the closed handler. Otherwise the slot is
    /// destroyed and `action` runs at once. Returns true when an advertisement was shown.
    static bool pass(engine::Engine& engine, std::unique_ptr<engine::Interstitial>& slot,
                     const std::function<void()>& beforeShow, const std::function<void()>& action);
};

}  // namespace Alleycraft
