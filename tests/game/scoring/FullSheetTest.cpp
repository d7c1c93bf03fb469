// Every player's row at once, in a real alley scene against the computer: shown on request only
// while a ball waits (Tab or a tap on the sheet's band), gone when the ball is thrown, and in view
// for good at game over with the results panel clear of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Pin.h"
#include "game/scenes/GameContent.h"
#include "game/scoring/FullSheet.h"
#include "game/scoring/ScoreDisplay.h"
#include "game/scoring/Scoreboard.h"
#include "game/scoring/TitleCard.h"
#include "game/ui/TouchButton2.h"

using namespace engine;
using namespace Alleycraft;

namespace {

ui::Text* labelBelow(const Transform& t, const std::string& name) {
    for (const Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child->gameObject().getComponent<ui::Text>();
        if (ui::Text* hit = labelBelow(*child, name)) return hit;
    }
    return nullptr;
}

struct Match {
    HeadlessPlatform platform;
    Engine engine{platform};
    FullSheet* sheet = nullptr;

    explicit Match(int computers = 1) {
        registerGameContent(engine);
        engine.settings().setInt("HumansToSpawn", 1);
        engine.settings().setInt("AisToSpawn", computers);
        engine.loadScene(1);
        engine.advance(0.5);
        sheet = engine.findObjectOfType<FullSheet>();
    }
    float alpha() { return sheet->canvasGroup->alpha; }
    void key(const char* name) {
        platform.scripted().key(name);
        engine.runFrame();
        engine.advance(0.5);
    }
    void tap(const char* button) {
        const Rect z = engine.find(button)->getComponent<TouchButton2>()->getTouchZone();
        const Vec2 centre{z.x + z.width * 0.5f, z.y + z.height * 0.5f};
        platform.scripted().press(centre);
        platform.scripted().nextFrame();
        platform.scripted().release(centre);
        engine.advance(0.5);
    }
};

}  // namespace

TEST(FullSheet, ShowsEveryRowOnRequestWhileABallWaits) {
    Match m;
    ASSERT_NE(m.sheet, nullptr);
    EXPECT_EQ(m.alpha(), 0.0f);
    // Player 1: a strike; the computer: 7 and 2.
    BaseGameManager::setScore(0, 1, 10, false, 0);
    BaseGameManager::setScore(0, 1, 7, false, 1);
    BaseGameManager::setScore(0, 2, 2, false, 1);
    BaseGameManager::resetPlayer(0);
    m.key("tab");
    EXPECT_TRUE(m.sheet->shown());
    EXPECT_FLOAT_EQ(m.alpha(), 1.0f);
    EXPECT_EQ(m.sheet->rowText(0, "Player"), "Player 1");
    EXPECT_EQ(m.sheet->rowText(1, "Player"), "Computer");
    EXPECT_EQ(m.sheet->rowText(0, "f1t1"), "X");
    EXPECT_EQ(m.sheet->rowText(0, "f1s"), "");  // the strike's bonus balls are still to come
    EXPECT_EQ(m.sheet->rowText(1, "f1t1"), "7");
    EXPECT_EQ(m.sheet->rowText(1, "f1t2"), "2");
    EXPECT_EQ(m.sheet->rowText(1, "f1s"), "9");
    m.key("tab");
    EXPECT_FALSE(m.sheet->shown());
    EXPECT_EQ(m.alpha(), 0.0f);

    // A tap on the sheet's band shows it too; the throw takes it away, and while the ball rolls no
    // request brings it back.
    m.tap("SheetToggle");
    EXPECT_TRUE(m.sheet->shown());
    BaseGameManager::fireBall();
    m.engine.advance(0.5);
    EXPECT_FALSE(m.sheet->shown());
    EXPECT_EQ(m.alpha(), 0.0f);
    m.key("tab");
    EXPECT_FALSE(m.sheet->shown());
}

// The band is wide and the ball is turned by a drag beside it: a press there that drags sideways
// turns the ball and leaves the sheet as it is; a tap still shows it, by mouse and by finger.
TEST(FullSheet, ADragAcrossTheBandIsNoTap) {
    for (const engine::PointerMode mode : {engine::PointerMode::Mouse, engine::PointerMode::Touch}) {
        SCOPED_TRACE(mode == engine::PointerMode::Touch ? "touch" : "mouse");
        Match m;
        m.engine.input().setPointerMode(mode);
        const Rect z = m.engine.find("SheetToggle")->getComponent<TouchButton2>()->getTouchZone();
        const Vec2 at{z.x + z.width * 0.3f, z.y + z.height * 0.5f};
        const bool touch = mode == engine::PointerMode::Touch;
        auto& in = m.platform.scripted();
        const auto down = [&](Vec2 p) { touch ? in.touch(0, p, TouchPhase::Began) : in.press(p); };
        const auto drag = [&](Vec2 p) { touch ? in.touch(0, p, TouchPhase::Moved) : in.move(p); };
        const auto up = [&](Vec2 p) { touch ? in.touch(0, p, TouchPhase::Ended) : in.release(p); };
        down(at);
        in.nextFrame();
        for (int i = 1; i <= 30; ++i) {
            drag({at.x + 12.0f * static_cast<float>(i), at.y});
            in.nextFrame();
        }
        up({at.x + 360.0f, at.y});
        m.engine.advance(0.8);
        EXPECT_FALSE(m.sheet->shown());

        down(at);
        in.nextFrame();
        up(at);
        m.engine.advance(0.5);
        EXPECT_TRUE(m.sheet->shown());
    }
}

TEST(FullSheet, StaysInViewAtGameOverAboveTheResults) {
    Match m;
    BaseGameManager::setScore(0, 1, 3, false, 0);
    BaseGameManager::setScore(0, 2, 4, false, 0);
    BaseGameManager::gameover(true);
    m.engine.advance(1.0);
    EXPECT_TRUE(m.sheet->shown());
    EXPECT_FLOAT_EQ(m.alpha(), 1.0f);
    EXPECT_EQ(m.sheet->rowText(0, "f1s"), "7");
    m.key("tab");  // no longer a ball to wait for: it stays
    EXPECT_TRUE(m.sheet->shown());

    // The whole sheet's bottom lies above the results panel's top (one canvas, so one scale).
    const Rect sheetRect = m.sheet->getComponent<ui::RectTransform>()->rect();
    const Rect panelRect = m.engine.find("GameoverPanel")->getComponent<ui::RectTransform>()->rect();
    EXPECT_GT(sheetRect.y, panelRect.y + panelRect.height);
    // Its first row lies exactly over the one-row sheet, which is in view too.
    const Rect single = m.engine.find("Scoreboard")->getComponent<ui::RectTransform>()->rect();
    EXPECT_NEAR(single.x, sheetRect.x, 0.5f);
    EXPECT_NEAR(single.x + single.width, sheetRect.x + sheetRect.width, 0.5f);
    EXPECT_NEAR(single.y + single.height, sheetRect.y + sheetRect.height, 0.5f);
}

// The first ball's "Frame 1 throw 1" card sits where the second row's totals come: shown during
// play, the whole sheet has the card give way (and its own hide does not bring it back).
TEST(FullSheet, TheTitleBannerGivesWayToEveryRow) {
    Match m;
    TitleCard* card = m.engine.findObjectOfType<TitleCard>();
    ASSERT_NE(card, nullptr);
    ASSERT_GT(card->canvasGroup->alpha, 0.9f);  // in view (its elastic fade-in still settling)
    m.key("tab");
    ASSERT_TRUE(m.sheet->shown());
    EXPECT_EQ(card->canvasGroup->alpha, 0.0f);
    m.engine.advance(3.0);
    EXPECT_EQ(card->canvasGroup->alpha, 0.0f);
}

// One player's sheet at game over is that one row, with no empty paper under it.
TEST(FullSheet, OnePlayersSheetIsOneRowHigh) {
    Match m(0);
    BaseGameManager::gameover(true);
    m.engine.advance(1.0);
    const Rect sheetRect = m.sheet->getComponent<ui::RectTransform>()->rect();
    const Rect single = m.engine.find("Scoreboard")->getComponent<ui::RectTransform>()->rect();
    EXPECT_NEAR(sheetRect.height, single.height, 0.5f);
    EXPECT_NEAR(sheetRect.y, single.y, 0.5f);
}

// A first ball that leaves a split (the 7-10 here) has its count in red on both sheets; a leave of
// neighbours (the 6-10), a spare ball and a computer's open frame keep the sheet's own ink.
TEST(FullSheet, AFirstBallThatLeavesASplitIsWrittenInRed) {
    Match m;
    const auto leave = [&m](std::initializer_list<int> standing) {
        for (Pin* p : m.engine.findObjectsOfType<Pin>()) {
            const int n = std::stoi(p->gameObject().name().substr(3));
            if (std::find(standing.begin(), standing.end(), n) == standing.end()) {
                const Vec3 at = p->transform().position();
                p->transform().setPosition({at.x, at.y, 5000.0f});
            }
        }
        m.engine.runFrame();
    };
    const Scoreboard* board = m.engine.findObjectOfType<Scoreboard>();
    const auto ink = [board](const char* key) { return board->frameLabel(key)->color; };
    const Color plain = ink("f0t1");
    ASSERT_NE(plain, SPLIT_INK);

    leave({7, 10});
    BaseGameManager::setScore(0, 1, 8, false, 0);
    BaseGameManager::setScore(0, 2, 1, false, 0);
    EXPECT_TRUE(board->split(0, 1, 0));
    EXPECT_FALSE(board->split(0, 2, 0));
    EXPECT_EQ(ink("f0t1"), SPLIT_INK);
    EXPECT_EQ(ink("f0t2"), plain);
    BaseGameManager::resetPins();
    m.engine.runFrame();
    leave({6, 10});
    BaseGameManager::setScore(0, 1, 8, false, 1);
    BaseGameManager::setScore(0, 2, 1, false, 1);
    EXPECT_FALSE(board->split(0, 1, 1));
    EXPECT_EQ(ink("f0t1"), plain);  // the computer's row on the one-row sheet now

    BaseGameManager::resetPlayer(0);
    m.key("tab");
    ASSERT_TRUE(m.sheet->shown());
    const auto rowInk = [&m](int player, const char* label) {
        return labelBelow(m.sheet->rows[static_cast<size_t>(player)]->transform(), label)->color;
    };
    EXPECT_EQ(rowInk(0, "f1t1"), SPLIT_INK);
    EXPECT_EQ(rowInk(0, "f1t2"), plain);
    EXPECT_EQ(rowInk(1, "f1t1"), plain);
}
