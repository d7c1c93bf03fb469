// The notice that the game's files could not be stored: each failure the storage reports is told
// once, across the top of the screen over the advertisement's band, and fades; the notice outlives
// scene loads, so a failure reported while the results give way to the menu is still seen. A run whose
// history was lost from the start is told so once; each failed save is told.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Database.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/history/HistoryStore.h"
#include "game/history/MatchRecorder.h"
#include "game/players/HumanPlayer.h"
#include "game/scenes/PlayHud.h"
#include "game/ui/StorageNotice.h"

using Alleycraft::StorageNotice;
using engine::Database;

TEST(StorageNotice, TellsEachFailureOnceAtTheTopAndKeepsAcrossSceneLoads) {
    engine::HeadlessPlatform platform;
    engine::Engine e{platform};
    e.addScene("results", [](engine::Engine&) {});
    e.addScene("mainMenu", [](engine::Engine&) {});
    e.loadScene(0);
    StorageNotice& notice = Alleycraft::addStorageNotice(e);
    EXPECT_EQ(&Alleycraft::addStorageNotice(e), &notice);  // one for the whole run
    e.runFrames(3);
    EXPECT_EQ(notice.canvasGroup->alpha, 0.0f);

    Database::reportStoreFailure(Database::StoreFailure::OutOfRoom);
    e.loadScene(1);
    e.runFrame();
    ASSERT_EQ(e.findObjectOfType<StorageNotice>(), &notice);
    EXPECT_EQ(notice.label->text, "Storage full: no history is kept on this device.");
    EXPECT_EQ(notice.canvasGroup->alpha, 1.0f);
    EXPECT_EQ(Database::takeStoreFailure(), Database::StoreFailure::None);  // handed on once

    // Across the top band, edge to edge.
    engine::GameObject* plate = e.find("StorageNotice");
    ASSERT_NE(plate, nullptr);
    const engine::Rect r = plate->getComponent<engine::ui::RectTransform>()->rect();
    const engine::Vec2 canvas = e.find("NoticeCanvas")->getComponent<engine::ui::Canvas>()->size();
    EXPECT_NEAR(r.y + r.height, canvas.y, 0.5f);
    EXPECT_GE(r.y, canvas.y * (1.0f - engine::BANNER_BAND) - 0.5f);
    EXPECT_NEAR(r.x, 0.0f, 0.5f);
    EXPECT_NEAR(r.width, canvas.x, 0.5f);

    e.advance(4.5);
    EXPECT_EQ(notice.canvasGroup->alpha, 0.0f);
    e.advance(10.0);  // nothing more reported: nothing shown
    EXPECT_EQ(notice.canvasGroup->alpha, 0.0f);

    Database::reportStoreFailure(Database::StoreFailure::Failed);
    e.runFrame();
    EXPECT_EQ(notice.shown(), "No history is kept on this device.");
    EXPECT_EQ(notice.canvasGroup->alpha, 1.0f);
}

// A history found damaged at the start is kept aside and begun anew: the player is told on the first
// frame, once, and not again on the next screen.
TEST(StorageNotice, TellsOfADamagedHistoryKeptAside) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("alleycraft-notice-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "history.sqlite") << "not a database at all";
    engine::HeadlessPlatform platform;
    engine::Engine e{platform};
    e.addScene("menu", [](engine::Engine& engine) { Alleycraft::addStorageNotice(engine); });
    e.addScene("alley", [](engine::Engine& engine) { Alleycraft::addStorageNotice(engine); });
    ASSERT_NE(Alleycraft::HistoryStore::install(e, folder / "history.sqlite"), nullptr);
    ASSERT_FALSE(Alleycraft::HistoryStore::of(e)->movedAside().empty());
    e.loadScene(0);
    e.runFrame();
    StorageNotice* notice = e.findObjectOfType<StorageNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->shown(), StorageNotice::DAMAGED);
    EXPECT_EQ(notice->canvasGroup->alpha, 1.0f);
    e.advance(5.0);
    e.loadScene(1);
    e.runFrames(3);
    EXPECT_EQ(notice->canvasGroup->alpha, 0.0f);
    std::filesystem::remove_all(folder);
}

// Three matches in a row at the results: a history that could not be had at all (on the page, a
// browser that keeps nothing for it) says its games are not saved at the first game over only, since
// the rest of the visit changes nothing; a history that was open and then fails says so every time.
TEST(StorageNotice, TellsALostHistoryOnceARunAndEachFailedSave) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("alleycraft-unsaved-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "a folder, not a history");
    struct Case {
        const char* what;
        std::filesystem::path history;
        int told;  // of three game overs
    };
    for (const Case& c : {Case{"lost from the start", folder / "a folder, not a history", 1},
                          Case{"failing after it opened", folder / "history.sqlite", 3}}) {
        SCOPED_TRACE(c.what);
        engine::HeadlessPlatform platform;
        engine::Engine e{platform};
        e.addScene("alley", [](engine::Engine& engine) {
            Alleycraft::addStorageNotice(engine);
            engine.createObject("Player").addComponent<Alleycraft::HumanPlayer>();
            engine.createObject("MatchRecorder").addComponent<Alleycraft::MatchRecorder>();
        });
        engine::LogCapture log;
        if (Alleycraft::HistoryStore::install(e, c.history)) {
            // Its tables dropped by another hand: every save now fails.
            std::string error;
            auto other = Database::open(c.history, error);
            ASSERT_TRUE(other) << error;
            ASSERT_TRUE(other->exec("DROP TABLE balls; DROP TABLE frames; DROP TABLE games; DROP TABLE matches", error))
                << error;
        }
        for (int match = 0; match < 3; ++match) {
            e.loadScene(0);
            e.runFrame();
            Alleycraft::BaseGameManager::gameover(true);
            e.advance(5.0);
        }
        int told = 0;
        for (const std::string& line : log.lines()) told += line == std::string("notice: ") + StorageNotice::NOT_SAVED;
        EXPECT_EQ(told, c.told);
    }
    std::filesystem::remove_all(folder);
}
