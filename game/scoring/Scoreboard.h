#pragma once
// The on-screen score sheet. Each scored ball (hub onSetScore) is filed with the thrower's score
// keeper, classed by the rack it was bowled at (gutter ball, strike, spare or a count), announced
// with a title and one sound cue, and the sheet is redrawn for that player: a mark per ball ("X",
// "/", or the pins) and a running total per frame, up to the current frame, under the name the turn
// label gives the player ("Player <n>" or "Computer"). A strike's or a spare's total, and every total
// after it, stays blank until its bonus balls are bowled. The sheet fades into view for each ball and
// slides up out of view 3 s later; from game over it stays in view. It owns the score keepers of
// players 0 and 1.
//
// The labels are found below the scoreboard's object by name at creation: "f<n>t1", "f<n>t2" and
// "f<n>s" for n = 1..10, "f10t3", and the caption "Player". A first ball at a full rack that leaves
// a split has its count written in red.

#include <map>
#include <set>
#include <string>

#include "engine/base/Math.h"
#include "game/core/HubComponent.h"
#include "game/rules/Scoring.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Alleycraft {

class PlayerScore;

class Scoreboard : public HubComponent {
public:
    Scoreboard();

    /// Seconds of every slide and fade of the sheet.
    float fadeTime = 1.0f;
    /// The sheet's transparency (the own object's group when left null).
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    /// The sheet's placement (the own object's rect when left null).
    engine::ui::RectTransform* rectTransform = nullptr;
    /// Number of score keepers, for player indices 0..MAX_PLAYERS-1.
    static constexpr int MAX_PLAYERS = 2;
    /// The caption label (found under the name "Player"; may be absent).
    engine::ui::Text* playerLabel = nullptr;

    void onCreate() override;

    /// Hub: one scored ball (frame from 0, ball in frame from 1, pins of this ball, gutter, player from 0).
    void onSetScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex);
    /// Hub: the match is over; the sheet comes into view for good (`vic` is ignored).
    void onGameOver(bool vic);

    /// The keeper of player `index`, or null when there is none.
    PlayerScore* getPlayerScore(int index) const;
    /// 1-based number of the player with the highest total (1 when every total is 0).
    int getWinner() const;
    /// Hides the sheet: it slides up out of view (does nothing after game over).
    void moveUp();
    /// Shows the sheet at once, fading in, and hides it again 3 s later.
    void moveDown();

    /// The label filed under `key` ("f<i>t<t>" or "f<i>s", i from 0), or null.
    engine::ui::Text* frameLabel(const std::string& key) const;
    /// The mark of `player`'s ball `ball` (from 1) in frame `frameIndex` (from 0), or "" if not bowled.
    std::string mark(int frameIndex, int ball, int player) const;
    /// Whether that ball was bowled at a full rack and left a split standing.
    bool split(int frameIndex, int ball, int player) const;
    /// What the sheet shows as `player`'s running total of frame `frameIndex`: blank until that frame
    /// and every one before it are resolved.
    std::string totalText(int player, int frameIndex) const;

private:
    void clearBoard();
    void updateFrameScores(int frameIndex);
    engine::ui::Text* getLabel(int i, int throwIndex) const;
    engine::ui::Text* getScoreLabel(int i) const;
    engine::ui::Text* findText(const std::string& name) const;

    // The rack the next ball is bowled at. One for both players: a player's frame is finished before
    // the next player's first ball.
    rules::Rack m_rack;
    std::map<std::string, engine::ui::Text*> m_frameLabels;
    bool m_gameOver = false;
    std::map<int, PlayerScore*> m_playerScore;  // components on this object
    int m_playerIndex = 0;
    std::map<std::string, std::string> m_dictionary;  // "f<i>t<t>player<p>" -> mark
    std::set<std::string> m_splits;                   // the keys of m_dictionary whose ball left a split
    engine::Color m_ink{0.0f, 0.0f, 0.0f, 1.0f};      // the marks' own colour, as the scene made them
    bool m_reportedUnknownPlayer = false;
};

}  // namespace Alleycraft
