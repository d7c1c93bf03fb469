// Whose ball it is, in a real alley scene for each choice of opponents: the turn label and the line of
// running totals while the ball waits, hidden while it rolls.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/PlayHud.h"
#include "game/scoring/TurnIndicator.h"

using namespace engine;
using namespace Alleycraft;

namespace {

struct Opponents {
    const char* name;
    int humans, computers;
    const char* secondName;  // null: one player
};
void PrintTo(const Opponents& c, std::ostream* os) { *os << c.name; }

class TurnLabel : public ::testing::TestWithParam<Opponents> {};

TEST_P(TurnLabel, NamesTheBowlerOfEveryReadyBallWithTheTotals) {
    const Opponents& c = GetParam();
    HeadlessPlatform platform;
    Engine engine(platform);
    registerGameContent(engine);
    engine.settings().setInt("HumansToSpawn", c.humans);
    engine.settings().setInt("AisToSpawn", c.computers);
    engine.loadScene(1);
    engine.advance(0.5);
    TurnIndicator* turn = engine.findObjectOfType<TurnIndicator>();
    ASSERT_NE(turn, nullptr);
    ASSERT_NE(turn->turnLabel, nullptr);
    ASSERT_NE(turn->scoreLine, nullptr);
    EXPECT_EQ(turn->turnLabel->text, "Player 1");
    const std::string second = c.secondName ? std::string("     ") + c.secondName + "  0" : "";
    EXPECT_EQ(turn->scoreLine->text, "Player 1  0" + second);
    EXPECT_FLOAT_EQ(turn->canvasGroup->alpha, 1.0f);

    // Thrown: the label gives way to the lane; the next ready ball brings it back.
    BaseGameManager::fireBall();
    engine.advance(0.5);
    EXPECT_FLOAT_EQ(turn->canvasGroup->alpha, 0.0f);
    BaseGameManager::setScore(0, 1, 7, false, 0);
    BaseGameManager::resetPlayer(0);
    engine.advance(0.5);
    EXPECT_FLOAT_EQ(turn->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(turn->scoreLine->text, "Player 1  7" + second);

    if (!c.secondName) return;
    BaseGameManager::playersTurn(1);
    engine.advance(0.5);
    EXPECT_EQ(turn->turnLabel->text, c.secondName);
}

INSTANTIATE_TEST_SUITE_P(Choices, TurnLabel,
                         ::testing::Values(Opponents{"Solo", 1, 0, nullptr},
                                           Opponents{"AgainstTheComputer", 1, 1, "Computer"},
                                           Opponents{"TwoPlayers", 2, 0, "Player 2"}),
                         [](const auto& info) { return info.param.name; });

// The line under the totals says how to see every frame: a tap on a phone, a tap or Tab on a desktop.
TEST(SheetHint, TellsHowToSeeEveryFrameWithWhatTheDeviceHas) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        HeadlessPlatform platform;
        platform.setMobile(phone);
        Engine engine(platform);
        buildPlayHud(engine, nullptr);
        GameObject* hint = engine.find("SheetHint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->getComponent<ui::Text>()->text,
                  phone ? "Tap here: every frame" : "Tap here or press Tab: every frame");
    }
}

}  // namespace
