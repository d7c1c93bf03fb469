// The title banner in the real score sheet: strikes and spares are celebrated in colours of their
// own with a burst and a ring, and the next plain title ("3 Pins!") has the quiet banner back.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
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

// The match announces its first ball as it starts, before the banner's style has started: the banner
// keeps its plate's own size and colour all the same (a plate taken as it was then would be 0 x 0).
TEST(BannerStyle, TheMatchsFirstTitleFindsThePlateWhole) {
    HeadlessPlatform platform;
    Engine engine(platform);
    engine.createObject("GameScript").addComponent<GameScript>();  // first, as in an alley
    ScoreSheet sheet = buildScoreSheet(engine);
    PlayHud hud = buildPlayHud(engine, sheet.titleCard);
    const Vec2 size = hud.banner->rect->sizeDelta;
    const Color plate = hud.banner->plate->color;
    engine.runFrame();
    EXPECT_EQ(sheet.titleCard->label->text, "Frame 1 throw 1");
    EXPECT_EQ(hud.banner->rect->sizeDelta, size);
    EXPECT_EQ(hud.banner->plate->color, plate);
    BaseGameManager::showTitleCard("Spare!");
    engine.advance(1.0);  // the burst is over
    EXPECT_EQ(hud.banner->rect->sizeDelta, size);
}

namespace {
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

// After every ball the throw readout and the ball's title are on screen together: on a landscape
// phone, a small 16:9 one and the desktop, the banner, with its celebrating burst and ring, keeps clear
// of the readout on every frame it shows: as it comes in, bounces, rests and goes away again.
TEST(BannerStyle, TheBannerKeepsClearOfTheThrowReadout) {
    for (auto [w, h] : {std::pair{844, 390}, std::pair{667, 375}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        HeadlessPlatform platform;
        platform.setScreenSize(w, h);
        Engine engine(platform);
        ScoreSheet sheet = buildScoreSheet(engine);
        buildPlayHud(engine, sheet.titleCard);
        engine.runFrame();
        GameObject* readout = engine.find("ThrowReadout");
        GameObject* ring = engine.find("BannerGlow");
        ASSERT_TRUE(readout && ring);
        // Both canvases lay out the same screen, so their units compare.
        ASSERT_EQ(sheet.canvas->gameObject().getComponent<ui::RectTransform>()->rect(),
                  readout->getComponent<ui::RectTransform>()
                      ->canvas()
                      ->gameObject()
                      .getComponent<ui::RectTransform>()
                      ->rect());
        const Rect figures = readout->getComponent<ui::RectTransform>()->rect();
        const ui::CanvasGroup& shown = *sheet.titleCard->canvasGroup;
        // A strike's banner, burst to its largest as it comes in, then a plain one, each until it has gone.
        for (const char* title : {"Strike!", "5 Pins!"}) {
            SCOPED_TRACE(title);
            BaseGameManager::showTitleCard(title);
            int frames = 0, seen = 0;
            do {
                engine.runFrame();
                if (shown.alpha > 0.0f) ++seen;
                const Rect r = ring->getComponent<ui::RectTransform>()->rect();
                EXPECT_FALSE(shown.alpha > 0.0f && overlap(r, figures)) << "frame " << frames << " at y " << r.y;
            } while (++frames < 6 * 60 && (frames < 60 || shown.alpha > 0.0f));
            EXPECT_GT(seen, 3 * 60) << "shown, and then gone";
            EXPECT_EQ(shown.alpha, 0.0f);
        }
    }
}
