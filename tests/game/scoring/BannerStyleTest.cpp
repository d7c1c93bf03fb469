// The title banner in the real score sheet: strikes and spares are celebrated in colours of their
// own with a burst and a ring, and the next plain title ("3 Pins!") has the quiet banner back.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/ScoreSheetAsset.h"
#include "game/scoring/BannerStyle.h"
#include "game/scoring/TitleCard.h"

using namespace engine;
using namespace Alleycraft;

TEST(BannerStyle, StrikesAndSparesAreCelebratedAndPlainTitlesAreNot) {
    HeadlessPlatform platform;
    Engine engine(platform);
    ScoreSheet sheet = buildScoreSheet(engine);
    PlayHud hud = buildPlayHud(engine, sheet.titleCard);
    ASSERT_NE(hud.banner, nullptr);
    engine.runFrame();
    BannerStyle& style = *hud.banner;
    const Color quiet = style.plate->color;
    const Vec2 size = style.rect->sizeDelta;

    BaseGameManager::showTitleCard("3 Pins!");
    engine.advance(0.2);
    EXPECT_EQ(style.shown(), BannerStyle::Kind::Plain);
    EXPECT_EQ(style.plate->color, quiet);
    EXPECT_FLOAT_EQ(style.glow->alpha, 0.0f);
    EXPECT_EQ(style.rect->sizeDelta, size);

    Color strike{};
    for (const char* title : {"Strike!", "Spare!"}) {
        SCOPED_TRACE(title);
        BaseGameManager::showTitleCard(title);
        engine.advance(0.1);
        EXPECT_NE(style.shown(), BannerStyle::Kind::Plain);
        EXPECT_EQ(sheet.titleCard->label->text, title);
        EXPECT_NE(style.plate->color, quiet);
        EXPECT_NE(style.plate->color, strike);  // the spare has colours of its own
        strike = style.plate->color;
        EXPECT_GT(style.rect->sizeDelta.x, size.x * 1.05f) << "bursting in larger";
        EXPECT_GT(style.glow->alpha, 0.7f);
        engine.advance(2.0);
        EXPECT_NEAR(style.rect->sizeDelta.x, size.x, 1.0f) << "settled";
        EXPECT_GT(style.glow->alpha, 0.2f) << "a resting glow";
    }

    // A miss is told quietly: no burst, no ring, no cheer in its words.
    BaseGameManager::showTitleCard("0 Pins!");
    engine.advance(0.1);
    EXPECT_EQ(style.shown(), BannerStyle::Kind::Quiet);
    EXPECT_EQ(sheet.titleCard->label->text, "No pins");
    EXPECT_EQ(style.rect->sizeDelta, size);
    EXPECT_FLOAT_EQ(style.glow->alpha, 0.0f);

    BaseGameManager::showTitleCard("Frame 2 throw 1");
    EXPECT_EQ(style.plate->color, quiet);
    EXPECT_EQ(sheet.titleCard->label->text, "Frame 2 throw 1");
    EXPECT_FLOAT_EQ(style.glow->alpha, 0.0f);
}
