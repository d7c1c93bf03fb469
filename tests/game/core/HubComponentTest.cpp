// Subscriptions declared once: a HubComponent is on the hub's lists exactly while it is enabled on an
// active object, once per declared handler, and nothing of it is left there once it is gone.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/core/HubComponent.h"

using Hub = Alleycraft::BaseGameManager;
using Strings = std::vector<std::string>;

namespace {

// Who heard, in delivery order. The handlers touch nothing of their receiver but its name and this
// log, so an entry left behind by a freed receiver shows up here rather than as a crash.
Strings g_heard;

Strings raisePinDown() {
    g_heard.clear();
    Hub::pinDown();
    return g_heard;
}

class Hearer : public Alleycraft::HubComponent {
public:
    Hearer() {
        subscribeWhileEnabled<Hub::OnPinDown>(&Hearer::onPinDown);
        subscribeWhileEnabled<Hub::OnShowTitleCard>(&Hearer::onShowTitleCard);
    }
    void onPinDown() { g_heard.push_back("base"); }
    void onShowTitleCard(const std::string& title) { g_heard.push_back("title " + title); }
};

// A derived kind adds its own handlers after those of its base, as the human player does.
class LoudHearer : public Hearer {
public:
    LoudHearer() { subscribeWhileEnabled<Hub::OnPinDown>(&LoudHearer::onPinDownToo); }
    void onPinDownToo() { g_heard.push_back("derived"); }
};

// Overrides a hook and calls the base first, as the pause panel does.
class BusyHearer : public Hearer {
public:
    int enables = 0;
    void onEnable() override {
        Hearer::onEnable();
        ++enables;
    }
};

struct HubComponentTest : ::testing::Test {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    void SetUp() override { g_heard.clear(); }
};

TEST_F(HubComponentTest, HearsExactlyWhileEnabledOnAnActiveObject) {
    engine::GameObject& parent = engine.createObject("Parent");
    engine::GameObject& object = engine.createObject("Hearer", &parent);
    Hearer& hearer = object.addComponent<Hearer>();
    struct Step {
        const char* what;
        std::function<void()> act;
        Strings heard;
    };
    const Step steps[] = {
        {"enabled on creation", [] {}, {"base"}},
        {"component disabled", [&] { hearer.setEnabled(false); }, {}},
        {"disabled twice", [&] { hearer.setEnabled(false); }, {}},
        {"enabled again: once, not twice", [&] { hearer.setEnabled(true); }, {"base"}},
        {"object made inactive", [&] { object.setActive(false); }, {}},
        {"object active again", [&] { object.setActive(true); }, {"base"}},
        {"parent made inactive", [&] { parent.setActive(false); }, {}},
        {"disabled under an inactive parent", [&] { hearer.setEnabled(false); }, {}},
        {"enabled under an inactive parent", [&] { hearer.setEnabled(true); }, {}},
        {"parent active again", [&] { parent.setActive(true); }, {"base"}},
        {"destroyed: gone at the end of the frame",
         [&] {
             engine.destroy(object);
             engine.runFrames(1);
         },
         {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(raisePinDown(), s.heard);
    }
}

TEST_F(HubComponentTest, EveryDeclaredHandlerHearsItsOwnEventInDeclarationOrder) {
    engine.createObject("First").addComponent<LoudHearer>();
    engine.createObject("Second").addComponent<Hearer>();
    EXPECT_EQ(raisePinDown(), (Strings{"base", "derived", "base"}));

    g_heard.clear();
    Hub::showTitleCard("Strike!");
    EXPECT_EQ(g_heard, (Strings{"title Strike!", "title Strike!"}));
}

TEST_F(HubComponentTest, AnOverriddenHookThatCallsTheBaseKeepsTheSubscriptions) {
    BusyHearer& busy = engine.createObject("Busy").addComponent<BusyHearer>();
    busy.setEnabled(false);
    EXPECT_EQ(raisePinDown(), Strings{});
    busy.setEnabled(true);
    EXPECT_EQ(raisePinDown(), Strings{"base"});
    EXPECT_EQ(busy.enables, 2);
}

TEST_F(HubComponentTest, AComponentThatNeverBecameActiveIsNeverOnAList) {
    engine::GameObject& object = engine.createObject("Asleep");
    object.setActive(false);
    object.addComponent<Hearer>();
    EXPECT_EQ(raisePinDown(), Strings{});
    engine.destroy(object);
    engine.runFrames(1);
    EXPECT_EQ(raisePinDown(), Strings{});
}

TEST(HubComponentEngineTest, ComponentsLeaveTheListsWhenTheirEngineIsShutDown) {
    {
        engine::HeadlessPlatform platform;
        engine::Engine engine{platform};
        engine.createObject("Hearer").addComponent<LoudHearer>();
        ASSERT_EQ(raisePinDown(), (Strings{"base", "derived"}));
    }
    EXPECT_EQ(raisePinDown(), Strings{});
}

// The set on its own, as a receiver that is no component uses it.
struct Plain {
    void onPinDown() { g_heard.push_back("plain"); }
    void onFadeIn() { g_heard.push_back("plain fadeIn"); }
};

TEST(HubSubscriptions, SubscribesOnceUnsubscribesOnceAndCleansUpWhenDestroyed) {
    g_heard.clear();
    Plain plain;
    {
        Alleycraft::HubSubscriptions set;
        set.add<Hub::OnPinDown>(&plain, &Plain::onPinDown);
        EXPECT_EQ(raisePinDown(), Strings{}) << "adding alone subscribes nothing";
        set.subscribeAll();
        set.subscribeAll();
        EXPECT_TRUE(set.subscribed());
        EXPECT_EQ(raisePinDown(), Strings{"plain"});

        set.add<Hub::OnFadeIn>(&plain, &Plain::onFadeIn);  // added while subscribed: on the list at once
        g_heard.clear();
        Hub::fadeIn();
        EXPECT_EQ(g_heard, Strings{"plain fadeIn"});

        set.unsubscribeAll();
        set.unsubscribeAll();
        EXPECT_EQ(raisePinDown(), Strings{});
        set.subscribeAll();
    }
    EXPECT_EQ(raisePinDown(), Strings{});
    g_heard.clear();
    Hub::fadeIn();
    EXPECT_EQ(g_heard, Strings{});
}

}  // namespace
