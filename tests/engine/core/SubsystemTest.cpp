// Services registered while the frame loop is walking the services.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

struct Counting : Subsystem {
    int frames = 0;
    void frameStep(float) override { ++frames; }
};

// Registers another service from inside its own step, as a lazily created service would.
struct Registering : Subsystem {
    explicit Registering(Engine& e) : engine(e) {}
    Engine& engine;
    void fixedStep(float) override {
        if (!engine.subsystem<Counting>())
            for (int i = 0; i < 16; ++i) engine.addSubsystem<Counting>();  // forces the list to grow
    }
};

}  // namespace

TEST(Subsystems, OneRegisteredDuringAStepJoinsFromTheNextStep) {
    HeadlessPlatform platform;
    Engine engine(platform);
    engine.addSubsystem<Registering>(engine);
    engine.runFrame();
    Counting* c = engine.subsystem<Counting>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->frames, 1);  // registered in step 4, stepped in step 7 of the same frame
    engine.runFrames(2);
    EXPECT_EQ(c->frames, 3);
}
