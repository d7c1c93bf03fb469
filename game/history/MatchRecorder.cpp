#include "game/history/MatchRecorder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/history/HistoryFigures.h"
#include "game/history/HistoryStore.h"
#include "game/lane/LaneOil.h"
#include "game/lane/Pin.h"
#include "game/players/AIPlayer.h"
#include "game/players/HumanPlayer.h"
#include "game/scoring/PlayerScore.h"
#include "game/scoring/Scoreboard.h"
#include "game/ui/StorageNotice.h"

namespace Alleycraft {

namespace {
// The player's running average after each stored match, for "best average yet".
double bestRunningAverage(const std::vector<MatchRecord>& matches) {
    double best = 0.0;
    long sum = 0;
    int games = 0;
    for (const MatchRecord& m : matches) {
        for (const GameRecord& g : m.games)
            if (!g.computer) {
                sum += g.total;
                ++games;
            }
        if (games) best = std::max(best, static_cast<double>(sum) / games);
    }
    return best;
}
}  // namespace

MatchRecorder::MatchRecorder() {
    subscribeWhileEnabled<BaseGameManager::OnSetScore>(&MatchRecorder::onSetScore);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&MatchRecorder::onGameOver);
}

PinMask MatchRecorder::standingPinsIn(const engine::Engine& engine) {
    PinMask standing = 0;
    for (const Pin* pin : engine.findObjectsOfType<Pin>()) {
        const std::string& name = pin->gameObject().name();
        if (pin->isDown() || name.size() < 4 || name.rfind("Pin", 0) != 0) continue;
        const int n = std::atoi(name.c_str() + 3);
        if (n >= 1 && n <= 10) standing |= 1 << (n - 1);
    }
    return standing;
}

void MatchRecorder::tellNotSaved() {
    // A lost record is the player's loss: said on screen, not only in the log. Play goes on.
    if (StorageNotice* notice = engine().findObjectOfType<StorageNotice>()) notice->show(StorageNotice::NOT_SAVED);
}

GameRecord& MatchRecorder::gameOf(int playerIndex) {
    for (GameRecord& g : m_match.games)
        if (g.player == playerIndex) return g;
    GameRecord g;
    g.player = playerIndex;
    m_match.games.push_back(g);
    std::sort(m_match.games.begin(), m_match.games.end(),
              [](const GameRecord& a, const GameRecord& b) { return a.player < b.player; });
    return gameOf(playerIndex);
}

void MatchRecorder::onSetScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex) {
    if (playerIndex < 0 || m_saved) return;
    if (static_cast<int>(m_racks.size()) <= playerIndex) m_racks.resize(static_cast<std::size_t>(playerIndex) + 1);
    rules::Rack& rack = m_racks[static_cast<std::size_t>(playerIndex)];
    if (throwIndex == 1) rack = rules::Rack{};
    BallRecord ball;
    ball.frame = frameIndex;
    ball.ball = throwIndex;
    ball.pins = score;
    ball.gutter = gutterBall;
    ball.mark = rules::markText(rack.markOf(score), score);
    ball.standing = standingPins();
    rack = rack.after(score);
    gameOf(playerIndex).balls.push_back(std::move(ball));
}

void MatchRecorder::onGameOver(bool) {
    if (m_saved) return;
    m_saved = true;
    bool computer = false;
    for (const AIPlayer* ai : engine().findObjectsOfType<AIPlayer>()) {
        gameOf(ai->playerIndex).computer = true;
        computer = true;
    }
    int humans = 0;
    for (const HumanPlayer* h : engine().findObjectsOfType<HumanPlayer>()) {
        gameOf(h->playerIndex);
        ++humans;
    }
    // Totals as the sheet worked them out.
    if (Scoreboard* board = engine().findObjectOfType<Scoreboard>())
        for (GameRecord& g : m_match.games)
            if (PlayerScore* keeper = board->getPlayerScore(g.player)) {
                for (int f = 0; f < 10; ++f) g.frameTotals[static_cast<std::size_t>(f)] = keeper->getScoreForFrame(f);
                g.total = keeper->getScore();
            }
    if (humans == 0) return;
    m_match.playedAt = utcNow();
    m_match.alley = engine().activeSceneIndex();
    m_match.opponent = computer ? "computer" : humans >= 2 ? "two" : "solo";
    m_match.difficulty = computer ? engine().settings().getInt("AIDifficultyX", 1) : -1;
    if (const LaneOil* oil = engine().findObjectOfType<LaneOil>()) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s %.0f ft", oil->pattern.kind() == OilPattern::Kind::Sport ? "sport" : "house",
                      oil->pattern.lengthFeet());
        m_match.oilPattern = buf;
    }

    HistoryStore* store = HistoryStore::of(engine());
    if (!store) {
        // A history lost from the start is told once; a save that fails (below) each time it does.
        if (HistoryStore::lossToTell(engine())) tellNotSaved();
        return;
    }
    std::string error;
    const std::vector<MatchRecord> before = store->load(error);
    const HistoryFigures was = computeFigures(before);
    if (!store->save(m_match, error)) {
        engine::Log::warning("HISTORY: the match was not kept: " + error);
        tellNotSaved();
        return;
    }
    std::vector<MatchRecord> after = before;
    after.push_back(m_match);
    const HistoryFigures now = computeFigures(after);
    // A record needs something to beat: the first game ever sets none.
    const bool highGame = was.games > 0 && now.highGame > was.highGame;
    const bool bestAverage = was.games > 0 && now.average > bestRunningAverage(before) + 1e-9;
    m_recordText.clear();
    if (highGame) m_recordText = "New high game: " + std::to_string(now.highGame) + "!";
    if (bestAverage) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "Best average yet: %.1f!", now.average);
        m_recordText += (m_recordText.empty() ? "" : "\n") + std::string(buf);
    }
    if (recordLabel) {
        recordLabel->text = m_recordText;
        recordLabel->gameObject().setActive(!m_recordText.empty());
    }
}

}  // namespace Alleycraft
