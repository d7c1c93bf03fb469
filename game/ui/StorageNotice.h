#pragma once
// A word to the player when the game's files could not be kept where they outlast the program (on the
// page: the browser's storage for it is full, or refused the folder; anywhere: a finished game could not
// be written to the history): the match history would be lost unseen. So is a history found damaged at
// the start: the player's figures begin again, and they are told why. It shows across the top of whatever screen is up,
// stays a few seconds and fades; play goes on. Its object outlives scene loads, so a failure reported while one screen
// gives way to the next is still seen.

#include <string>

#include "engine/platform/Database.h"
#include "game/ui/ShowThenFade.h"

namespace Alleycraft {

class StorageNotice : public TimedNotice {
public:
    /// What the player is told when a finished game could not be written to the history.
    static constexpr const char* NOT_SAVED = "This game was not saved: the history cannot be written.";
    /// What the player is told when the history was found damaged at the start, kept aside, and begun anew.
    static constexpr const char* DAMAGED = "The history was damaged: it is kept aside and a new one is started.";

    StorageNotice();

    void onCreate() override;
    /// Hears the storage's latest failure, if any, and shows its notice.
    void update() override;

    /// What the player is told for `failure` (empty for none).
    static std::string textFor(engine::Database::StoreFailure failure);

private:
    bool m_historyChecked = false;
};

}  // namespace Alleycraft
