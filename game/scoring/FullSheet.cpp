#include "game/scoring/FullSheet.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenService.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/players/BasePlayer.h"
#include "game/scoring/ScoreDisplay.h"
#include "game/scoring/Scoreboard.h"
#include "game/scoring/TitleCard.h"
#include "game/scoring/TurnIndicator.h"

namespace Alleycraft {

namespace {
constexpr int FRAMES = 10;
// A press on the sheet's band that travels more than this share of the screen's height is a drag.
constexpr float DRAG_SHARE = 0.04f;

void collect(const engine::Transform& t, std::map<std::string, engine::ui::Text*>& out) {
    for (const engine::Transform* child : t.children()) {
        if (auto* text = child->gameObject().getComponent<engine::ui::Text>())
            out.emplace(child->gameObject().name(), text);
        collect(*child, out);
    }
}
}  // namespace

void FullSheet::onCreate() {
    if (!canvasGroup) canvasGroup = getComponent<engine::ui::CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    m_labels.clear();
    for (engine::GameObject* row : rows) {
        m_labels.emplace_back();
        if (row) collect(row->transform(), m_labels.back());
    }
    if (const engine::ui::Text* first = rowLabel(0, markLabelName(1, 1))) m_ink = first->color;
}

FullSheet::FullSheet() {
    subscribeWhileEnabled<BaseGameManager::OnResetPlayer>(&FullSheet::onResetPlayer);
    subscribeWhileEnabled<BaseGameManager::OnSetActiveBall>(&FullSheet::onSetActiveBall);
    subscribeWhileEnabled<BaseGameManager::OnFireBall>(&FullSheet::onFireBall);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&FullSheet::onGameOver);
    subscribeWhileEnabled<BaseGameManager::OnButtonPress>(&FullSheet::onButtonPress);
}

void FullSheet::update() {
    if (input().getKeyDown("tab")) toggle();
    if (!m_tapPending) return;
    // The band is wide: a press on it that moves on is a drag beside the ball (turning it), not a tap
    // on the sheet. The sheet answers when the pointer lifts where it came down.
    const engine::Input& in = input();
    bool held = false;
    engine::Vec2 at, from;
    if (in.pointerMode() == engine::PointerMode::Touch) {
        if (in.touchCount() == 0) {
            m_tapPending = false;
            toggle();
            return;
        }
        const engine::Touch& t = in.getTouch(0);
        held = t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Cancelled;
        at = t.position;
        from = t.pressPosition;
    } else {
        held = in.getMouseButton(0);
        at = {in.mousePosition().x, in.mousePosition().y};
        from = {in.primaryPressPosition().x, in.primaryPressPosition().y};
    }
    const float drag = DRAG_SHARE * static_cast<float>(engine().platform().screenHeight());
    if (std::hypot(at.x - from.x, at.y - from.y) > drag) {
        m_tapPending = false;
    } else if (!held) {
        m_tapPending = false;
        toggle();
    }
}

void FullSheet::toggle() {
    // Paused, the tap belongs to the pause panel's buttons over the same band.
    if (m_gameOver || time().timeScale() == 0.0f) return;
    if (m_shown)
        show(false);
    else if (m_waiting)
        show(true);
}

void FullSheet::onResetPlayer(int) { m_waiting = !m_gameOver; }
void FullSheet::onSetActiveBall(engine::Transform&) { m_waiting = !m_gameOver; }

void FullSheet::onFireBall() {
    m_waiting = false;
    if (m_shown && !m_gameOver) show(false);
}

void FullSheet::onGameOver(bool) {
    m_gameOver = true;
    m_waiting = false;
    show(true);
}

void FullSheet::onButtonPress(const std::string& buttonID) {
    if (buttonID == "SheetToggle") m_tapPending = true;
}

void FullSheet::show(bool on) {
    m_shown = on;
    if (on) refresh();
    // Two rows reach down over the title banner's place: asked for during play, the sheet is what
    // the player wants to read.
    if (on && !m_gameOver && playerCount() > 1)
        if (TitleCard* card = engine().findObjectOfType<TitleCard>()) card->giveWay();
    if (canvasGroup)
        engine::ui::tweens(engine()).fadeAlpha(*canvasGroup, on ? 1.0f : 0.0f, fadeTime, engine::ui::Ease::InOutQuint);
}

int FullSheet::playerCount() const {
    if (const GameScript* match = engine().findObjectOfType<GameScript>()) return match->nomPlayers;
    return std::max<int>(1, static_cast<int>(engine().findObjectsOfType<BasePlayer>().size()));
}

void FullSheet::refresh() {
    const Scoreboard* board = engine().findObjectOfType<Scoreboard>();
    const int players = playerCount();
    for (int p = 0; p < static_cast<int>(rows.size()); ++p) {
        if (rows[static_cast<size_t>(p)]) rows[static_cast<size_t>(p)]->setActive(p < players);
        if (p >= players) continue;
        if (engine::ui::Text* caption = rowLabel(p, "Player")) caption->text = TurnIndicator::nameOf(engine(), p);
        for (int f = 0; f < FRAMES; ++f) {
            for (int b = 1; b <= 3; ++b)
                if (engine::ui::Text* box = rowLabel(p, markLabelName(f + 1, b))) {
                    box->text = board ? board->mark(f, b, p) : std::string();
                    box->color = board && board->split(f, b, p) ? SPLIT_INK : m_ink;
                }
            if (engine::ui::Text* total = rowLabel(p, totalLabelName(f + 1)))
                total->text = board ? board->totalText(p, f) : std::string();
        }
    }
    // The paper ends under the last row in play: one player's sheet has no empty row under it.
    float bottom = 0.0f;
    for (int p = 0; p < std::min(players, static_cast<int>(rows.size())); ++p) {
        const engine::GameObject* row = rows[static_cast<size_t>(p)];
        if (const auto* rect = row ? row->getComponent<engine::ui::RectTransform>() : nullptr)
            bottom = std::max(bottom, rect->sizeDelta.y - rect->anchoredPosition.y);
    }
    if (auto* paper = getComponent<engine::ui::RectTransform>(); paper && bottom > 0.0f) paper->sizeDelta.y = bottom;
}

engine::ui::Text* FullSheet::rowLabel(int player, const std::string& name) const {
    if (player < 0 || static_cast<size_t>(player) >= m_labels.size()) return nullptr;
    const auto& labels = m_labels[static_cast<size_t>(player)];
    auto it = labels.find(name);
    return it == labels.end() ? nullptr : it->second;
}

std::string FullSheet::rowText(int player, const std::string& name) const {
    const engine::ui::Text* t = rowLabel(player, name);
    return t ? t->text : "<missing>";
}

}  // namespace Alleycraft
