#pragma once
// Keeps the match for the player's history: every scored ball of every player with its mark and the
// pins it left standing, and at game over the whole match written to the engine's history in one go.
// Only finished matches with a person in them are kept; without a history installed nothing is
// written; a match that cannot be written (a full disk, a read-only or locked file) is told on screen
// by the storage notice as well as in the log. It also tells the results panel when the match set a
// record (a new high game, the best average yet).

#include <string>
#include <vector>

#include "game/core/HubComponent.h"
#include "game/history/MatchRecord.h"
#include "game/rules/Scoring.h"

namespace engine::ui {
class Text;
}

namespace Alleycraft {

class MatchRecorder : public HubComponent {
public:
    MatchRecorder();

    /// On the results panel: "New high game!" / "Best average yet!"; hidden when neither; may be absent.
    engine::ui::Text* recordLabel = nullptr;

    /// Hub: one scored ball, filed with the pins standing now.
    void onSetScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex);
    /// Hub: writes the match to the history (once).
    void onGameOver(bool vic);

    /// The match as recorded so far (its games' totals are filled at game over).
    const MatchRecord& match() const { return m_match; }
    /// The record texts of the last game over ("" when none).
    const std::string& recordText() const { return m_recordText; }

    /// The pins of the scene's rack standing now, as bits (pin objects are named "Pin<n>").
    PinMask standingPins() const { return standingPinsIn(engine()); }
    static PinMask standingPinsIn(const engine::Engine& engine);

private:
    GameRecord& gameOf(int playerIndex);
    // The match could not be written to the history: the storage notice says so.
    void tellNotSaved();

    MatchRecord m_match;
    std::vector<rules::Rack> m_racks;  // per player: the rack the next ball is bowled at
    bool m_saved = false;
    std::string m_recordText;
};

}  // namespace Alleycraft
