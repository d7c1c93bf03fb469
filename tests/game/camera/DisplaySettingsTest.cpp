// Fog and bloom per quality level, landscape-only rotation, the frame-rate request and numbered
// screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Display.h"
#include "engine/render/FastBloom.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/MyQualitySettings.h"
#include "game/camera/RotateDevice.h"
#include "game/camera/SetFramerate.h"
#include "game/camera/TakeScreenshot.h"

using namespace engine;
using namespace Alleycraft;

namespace {

struct QualityCase {
    const char* name;
    int level;
    bool highqualityFog;
    bool withBloom;
    bool fog, bloom;  // what they show after the first frame (both start on)
};

class QualityLevel : public ::testing::TestWithParam<QualityCase> {};

TEST_P(QualityLevel, SetsFogAndBloom) {
    const QualityCase& c = GetParam();
    HeadlessPlatform platform;
    Engine engine(platform);
    RenderSettings& render = RenderSettings::of(engine);
    render.setQualityLevel(c.level);
    render.fog = true;
    GameObject& camera = engine.createObject("Camera");
    FastBloom* bloom = c.withBloom ? &camera.addComponent<FastBloom>() : nullptr;
    auto& quality = camera.addComponent<MyQualitySettings>();
    quality.highqualityFog = c.highqualityFog;
    engine.runFrame();
    EXPECT_EQ(render.fog, c.fog);
    if (bloom) {
        EXPECT_EQ(bloom->enabled(), c.bloom);
    }
    EXPECT_EQ(quality.QUALITY_SETTINGS, c.level);
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityLevel,
                         ::testing::Values(QualityCase{"Plain", 0, true, true, false, false},
                                           QualityCase{"Fog", 1, true, true, true, false},
                                           QualityCase{"FogAndBloom", 2, true, true, true, true},
                                           QualityCase{"BloomNotWanted", 2, false, true, true, false},
                                           QualityCase{"NoBloomComponent", 0, true, false, false, false},
                                           QualityCase{"AboveTwoLeavesBoth", 3, false, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MyQualitySettings, AppliesALevelOnceWhenItChanges) {
    HeadlessPlatform platform;
    Engine engine(platform);
    RenderSettings& render = RenderSettings::of(engine);
    render.setQualityLevel(2);
    GameObject& camera = engine.createObject("Camera");
    auto& bloom = camera.addComponent<FastBloom>();
    camera.addComponent<MyQualitySettings>();
    engine.runFrame();
    ASSERT_TRUE(render.fog);
    ASSERT_TRUE(bloom.enabled());

    render.setQualityLevel(0);  // the menu's choice
    engine.runFrame();
    EXPECT_FALSE(render.fog);
    EXPECT_FALSE(bloom.enabled());

    // While the level stays, nothing is applied again.
    render.fog = true;
    engine.runFrames(3);
    EXPECT_TRUE(render.fog);
}

// Records what the game asks of the screen; captures write a placeholder file.
class RecordingScreen : public HeadlessPlatform {
public:
    bool captureScreenshot(const std::filesystem::path& file) override {
        captured.push_back(file.string());
        std::ofstream(file) << "png";
        return true;
    }
    void setTargetFrameRate(int fps) override { targetRate = fps; }
    std::vector<std::string> captured;
    int targetRate = -1;
};

TEST(SetFramerate, AsksForItsRateAtStart) {
    RecordingScreen platform;
    Engine engine(platform);
    engine.createObject("Device").addComponent<SetFramerate>().framerate = 30;
    engine.runFrame();
    EXPECT_EQ(platform.targetRate, 30);
    EXPECT_EQ(Display::of(engine).targetFrameRate(), 30);
}

TEST(RotateDevice, AllowsOnlyLandscapeAndOutlivesSceneLoads) {
    HeadlessPlatform platform;
    Engine engine(platform);
    engine.addScene("first", [](Engine& e) { e.createObject("Device").addComponent<RotateDevice>(); });
    engine.addScene("second", [](Engine&) {});
    engine.loadScene("first");
    engine.runFrame();
    const Display& display = Display::of(engine);
    EXPECT_EQ(display.orientation, ScreenOrientation::AutoRotation);
    EXPECT_FALSE(display.autorotateToPortrait);
    EXPECT_FALSE(display.autorotateToPortraitUpsideDown);
    EXPECT_TRUE(display.autorotateToLandscapeLeft);
    EXPECT_TRUE(display.autorotateToLandscapeRight);
    engine.loadScene("second");
    engine.runFrame();
    EXPECT_NE(engine.find("Device"), nullptr);
}

class TakeScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = std::filesystem::current_path();
        m_folder = std::filesystem::temp_directory_path() /
                   ("alleycraft-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        std::filesystem::current_path(m_folder);  // the names are relative to the working folder
    }
    void TearDown() override {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_folder);
    }
    void pressF9(Engine& engine) {
        platform.scripted().key("f9");
        platform.scripted().nextFrame();
        engine.runFrames(2);  // down, then up again
    }
    RecordingScreen platform;

private:
    std::filesystem::path m_previous, m_folder;
};

TEST_F(TakeScreenshotTest, FirstPressSavesScreenshot1) {
    Engine engine(platform);
    engine.createObject("Camera").addComponent<TakeScreenshot>();
    engine.runFrame();
    EXPECT_TRUE(platform.captured.empty());
    pressF9(engine);
    EXPECT_EQ(platform.captured, std::vector<std::string>{"screenshot1.png"});
}

TEST_F(TakeScreenshotTest, SkipsNamesThatExistAndNumbersEachPress) {
    std::ofstream("screenshot1.png") << "old";
    std::ofstream("screenshot2.png") << "old";
    Engine engine(platform);
    auto& shots = engine.createObject("Camera").addComponent<TakeScreenshot>();
    pressF9(engine);
    pressF9(engine);
    EXPECT_EQ(platform.captured, (std::vector<std::string>{"screenshot3.png", "screenshot4.png"}));
    EXPECT_EQ(shots.screenshotCount, 4);
}

}  // namespace
