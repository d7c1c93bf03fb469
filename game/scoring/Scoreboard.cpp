#include "game/scoring/Scoreboard.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenService.h"
#include "game/core/BaseGameManager.h"
#include "game/history/HistoryFigures.h"
#include "game/history/MatchRecorder.h"
#include "game/rules/Scoring.h"
#include "game/rules/TenPin.h"
#include "game/scoring/PlayerScore.h"
#include "game/scoring/ScoreDisplay.h"
#include "game/scoring/TurnIndicator.h"

namespace Alleycraft {

namespace {
using rules::FRAMES;
constexpr engine::Vec2 HIDDEN_AT{0.0f, 2000.0f};  // canvas units above the rest position

engine::GameObject* findBelow(const engine::Transform& t, const std::string& name) {
    for (const engine::Transform* child : t.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (engine::GameObject* hit = findBelow(*child, name)) return hit;
    }
    return nullptr;
}
}  // namespace

void Scoreboard::onCreate() {
    if (!canvasGroup) canvasGroup = getComponent<engine::ui::CanvasGroup>();
    if (!rectTransform) rectTransform = getComponent<engine::ui::RectTransform>();
    for (int i = 0; i < FRAMES; ++i) {
        m_frameLabels[markLabelName(i, 1)] = getLabel(i + 1, 1);
        m_frameLabels[markLabelName(i, 2)] = getLabel(i + 1, 2);
        m_frameLabels[totalLabelName(i)] = getScoreLabel(i + 1);
    }
    m_frameLabels[markLabelName(FRAMES - 1, 3)] = getLabel(FRAMES, 3);
    if (const engine::ui::Text* first = m_frameLabels[markLabelName(0, 1)]) m_ink = first->color;
    if (!playerLabel) playerLabel = findText("Player");
    // Hidden at once: an empty sheet sliding away would flash at the start of a match.
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    if (rectTransform) rectTransform->anchoredPosition = HIDDEN_AT;
    for (int p = 0; p < MAX_PLAYERS; ++p)
        if (!m_playerScore.count(p)) m_playerScore[p] = &gameObject().addComponent<PlayerScore>();
}

Scoreboard::Scoreboard() {
    subscribeWhileEnabled<BaseGameManager::OnSetScore>(&Scoreboard::onSetScore);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&Scoreboard::onGameOver);
}

void Scoreboard::onSetScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex) {
    m_playerIndex = playerIndex;
    const std::string boxKey = markLabelName(frameIndex, throwIndex);
    clearBoard();
    // The name the turn label uses ("Computer" for the computer opponent).
    if (playerLabel) playerLabel->text = TurnIndicator::nameOf(engine(), playerIndex);
    // Every frame starts at a full rack; later balls are bowled at whatever the last one left.
    if (throwIndex == 1) m_rack = {};
    moveDown();

    PlayerScore* keeper = getPlayerScore(playerIndex);
    if (keeper) {
        keeper->addScore(score, frameIndex);
    } else if (!m_reportedUnknownPlayer) {
        m_reportedUnknownPlayer = true;
        engine::Log::warning("SCOREBOARD: no score keeper for player " + std::to_string(playerIndex) +
                             "; its balls are shown but not totalled");
    }

    // A ball is classed by the rack it was bowled at (rules::Rack). The title goes out first, then the cue.
    const rules::Mark mark = m_rack.markOf(score);
    if (score == 0 && gutterBall) {
        BaseGameManager::showTitleCard("Gutter Ball!");
        BaseGameManager::gutterBallUI();
    } else if (mark == rules::Mark::Strike) {
        BaseGameManager::showTitleCard("Strike!");
        BaseGameManager::strikeUI();
    } else if (mark == rules::Mark::Spare) {
        BaseGameManager::showTitleCard("Spare!");
        BaseGameManager::spareUI();
    } else {
        BaseGameManager::showTitleCard(std::to_string(score) + " Pins!");
        BaseGameManager::pinKnockDown(score);
    }
    const std::string player = "player" + std::to_string(playerIndex);
    // The pins have settled and are still on the deck while the ball is scored.
    if (m_rack.fresh && mark != rules::Mark::Strike && isSplit(MatchRecorder::standingPinsIn(engine())))
        m_splits.insert(boxKey + player);
    m_rack = m_rack.after(score);

    if (keeper) updateFrameScores(frameIndex);
    m_dictionary[boxKey + player] = rules::markText(mark, score);

    for (int p = 0; p <= frameIndex; ++p)
        for (int t = 1; t <= 3; ++t) {
            auto box = m_frameLabels.find(markLabelName(p, t));
            if (box == m_frameLabels.end() || !box->second) continue;
            if (auto m = m_dictionary.find(markLabelName(p, t) + player); m != m_dictionary.end()) {
                box->second->text = m->second;
                box->second->color = m_splits.count(m->first) ? SPLIT_INK : m_ink;
            }
        }
}

void Scoreboard::onGameOver(bool) {
    m_gameOver = true;
    moveDown();
}

PlayerScore* Scoreboard::getPlayerScore(int index) const {
    auto it = m_playerScore.find(index);
    return it == m_playerScore.end() ? nullptr : it->second;
}

int Scoreboard::getWinner() const {
    int winner = 1, best = 0;
    for (const auto& [index, keeper] : m_playerScore)
        if (keeper->getScore() > best) {
            best = keeper->getScore();
            winner = index + 1;
        }
    return winner;
}

void Scoreboard::moveUp() {
    if (m_gameOver) return;
    engine::ui::slideAndFade(engine::ui::tweens(engine()), canvasGroup, 1.0f, 0.0f, rectTransform, {0.0f, 0.0f, 0.0f},
                             HIDDEN_AT, fadeTime, engine::ui::Ease::InOutQuint);
}

void Scoreboard::moveDown() {
    engine::ui::slideAndFade(engine::ui::tweens(engine()), canvasGroup, 0.0f, 1.0f, rectTransform, {0.0f, 0.0f, 0.0f},
                             {0.0f, 0.0f}, fadeTime, engine::ui::Ease::OutElastic);
    // A later show does not cancel this hide; the hide does nothing after game over.
    invokeAfter(SHOW_SECONDS, [this] { moveUp(); });
}

engine::ui::Text* Scoreboard::frameLabel(const std::string& k) const {
    auto it = m_frameLabels.find(k);
    return it == m_frameLabels.end() ? nullptr : it->second;
}

void Scoreboard::clearBoard() {
    for (auto& [k, label] : m_frameLabels)
        if (label) label->text.clear();
}

void Scoreboard::updateFrameScores(int frameIndex) {
    PlayerScore* keeper = getPlayerScore(m_playerIndex);
    if (!keeper) return;
    for (int p = 0; p <= frameIndex; ++p) {
        // Every frame is still totalled by the keeper (its best total follows each ball); the sheet
        // only holds back what is not resolved yet.
        const int total = keeper->getScoreForFrame(p);
        if (engine::ui::Text* label = frameLabel(totalLabelName(p)))
            label->text = totalText(m_playerIndex, p).empty() ? std::string() : std::to_string(total);
    }
}

std::string Scoreboard::mark(int frameIndex, int ball, int player) const {
    auto it = m_dictionary.find(markLabelName(frameIndex, ball) + "player" + std::to_string(player));
    return it == m_dictionary.end() ? std::string() : it->second;
}

bool Scoreboard::split(int frameIndex, int ball, int player) const {
    return m_splits.count(markLabelName(frameIndex, ball) + "player" + std::to_string(player)) > 0;
}

std::string Scoreboard::totalText(int player, int frameIndex) const {
    PlayerScore* keeper = getPlayerScore(player);
    if (!keeper) return {};
    // A strike's or a spare's total is not known before its bonus balls, and nor is any after it.
    const std::vector<rules::Frame> frames = rules::scoreSheet(keeper->rolls());
    if (frameIndex < 0 || static_cast<size_t>(frameIndex) >= frames.size()) return {};
    for (int p = 0; p <= frameIndex; ++p)
        if (!frames[static_cast<size_t>(p)].resolved) return {};
    return std::to_string(frames[static_cast<size_t>(frameIndex)].total);
}

engine::ui::Text* Scoreboard::getLabel(int i, int throwIndex) const {
    engine::ui::Text* label = findText(markLabelName(i, throwIndex));
    if (label) label->text.clear();
    return label;
}

engine::ui::Text* Scoreboard::getScoreLabel(int i) const {
    engine::ui::Text* label = findText(totalLabelName(i));
    if (label) label->text.clear();
    return label;
}

engine::ui::Text* Scoreboard::findText(const std::string& name) const {
    engine::GameObject* o = findBelow(transform(), name);
    return o ? o->getComponent<engine::ui::Text>() : nullptr;
}

}  // namespace Alleycraft
