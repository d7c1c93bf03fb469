// Event hub: delivery order, changes to a list during its own delivery, nested raises, unsubscribe
// matching, concurrent subscription and the event trace. Every test unsubscribes all it subscribed,
// since the lists are static and outlive the test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "tests/game/support/HubRecorder.h"

using Hub = Alleycraft::BaseGameManager;
using Strings = std::vector<std::string>;

namespace {

Strings g_log;

// Logs its name for each event it hears; `then` runs afterwards inside the same handler.
struct Listener {
    explicit Listener(std::string n = "") : name(std::move(n)) {}
    std::string name;
    std::function<void(Listener&)> then;

    void onPinDown() { hear(name); }
    void onFadeIn() { hear(name + ":fadeIn"); }
    void onSetScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex) {
        hear(name + ":setScore " + std::to_string(frameIndex) + " " + std::to_string(throwIndex) + " " +
             std::to_string(score) + " " + (gutterBall ? "gutter " : "clean ") + std::to_string(playerIndex));
    }
    void onShowTitleCard(const std::string& title) { hear(name + ":" + title); }

private:
    void hear(std::string line) {
        g_log.push_back(std::move(line));
        if (then) then(*this);
    }
};

void subscribePinDown(Listener& l) { Hub::subscribe<Hub::OnPinDown>(&l, &Listener::onPinDown); }
void unsubscribePinDown(Listener& l) { Hub::unsubscribe<Hub::OnPinDown>(&l, &Listener::onPinDown); }

// Raises pinDown and returns who heard it.
Strings raisePinDown() {
    g_log.clear();
    Hub::pinDown();
    return g_log;
}

void logTrace(std::string_view line) { g_log.push_back("trace:" + std::string(line)); }

class BaseGameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void TearDown() override { Hub::setTraceSink(nullptr); }
};

TEST_F(BaseGameManagerTest, RaisingWithNoSubscribersDoesNothing) {
    engine::HeadlessPlatform platform;
    engine::Engine e(platform);
    engine::Transform& ball = e.createObject("Ball").transform();
    Listener stray{"stray"};
    unsubscribePinDown(stray);  // never subscribed: a no-op as well

    Hub::startStar(1.0f);
    Hub::spawnPlayers(1, 1);
    Hub::connect(true, 1, 1, 0);
    Hub::setPins(true);
    Hub::sweepPins();
    Hub::disconnect();
    Hub::setScore(0, 1, 7, false, 0);
    Hub::buttonPress("Pause");
    Hub::setActiveBall(ball);
    Hub::resetPlayer(0);
    Hub::playersTurn(1);
    Hub::fadeOut();
    Hub::fadeIn();
    Hub::fireBall();
    Hub::startGame();
    Hub::showTitleCard("Strike!");
    Hub::pauseGame(true);
    Hub::gameover(true);
    Hub::resetPins();
    Hub::removePins();
    Hub::pinDown();
    Hub::ballHitBowlingPit("bowlingPit");
    Hub::pinKnockDown(7);
    Hub::gutterBall();
    Hub::spareUI();
    Hub::gutterBallUI();
    Hub::strikeUI();
    Hub::toggleAudio();
    Hub::flick({0, 0, 0}, {0, 300, 0}, 0.2f);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(BaseGameManagerTest, DeliversInSubscriptionOrderWithTheRaisedArguments) {
    Listener a{"a"}, b{"b"}, c{"c"};
    Hub::subscribe<Hub::OnSetScore>(&c, &Listener::onSetScore);
    Hub::subscribe<Hub::OnSetScore>(&a, &Listener::onSetScore);
    Hub::subscribe<Hub::OnSetScore>(&b, &Listener::onSetScore);

    Hub::setScore(9, 3, 10, true, 1);
    EXPECT_EQ(g_log,
              (Strings{"c:setScore 9 3 10 gutter 1", "a:setScore 9 3 10 gutter 1", "b:setScore 9 3 10 gutter 1"}));

    for (Listener* l : {&a, &b, &c}) Hub::unsubscribe<Hub::OnSetScore>(l, &Listener::onSetScore);
    g_log.clear();
    Hub::setScore(0, 1, 0, false, 0);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(BaseGameManagerTest, UnsubscribingDuringDeliveryTakesEffectFromTheNextRaise) {
    Listener a{"a"}, b{"b"}, c{"c"};
    // b leaves and takes c with it; c was on the list when the raise began, so it still hears this one.
    b.then = [&c](Listener& self) {
        unsubscribePinDown(self);
        unsubscribePinDown(c);
    };
    for (Listener* l : {&a, &b, &c}) subscribePinDown(*l);

    EXPECT_EQ(raisePinDown(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(raisePinDown(), (Strings{"a"}));

    unsubscribePinDown(a);
    EXPECT_TRUE(raisePinDown().empty());
}

TEST_F(BaseGameManagerTest, SubscribingDuringDeliveryTakesEffectFromTheNextRaise) {
    Listener a{"a"}, b{"b"}, late{"late"};
    a.then = [&late](Listener& self) {
        subscribePinDown(late);
        self.then = nullptr;
    };
    subscribePinDown(a);
    subscribePinDown(b);

    EXPECT_EQ(raisePinDown(), (Strings{"a", "b"}));
    EXPECT_EQ(raisePinDown(), (Strings{"a", "b", "late"}));

    for (Listener* l : {&a, &b, &late}) unsubscribePinDown(*l);
    EXPECT_TRUE(raisePinDown().empty());
}

TEST_F(BaseGameManagerTest, EachSubscriptionIsOneEntryAndUnsubscribeRemovesTheLastMatch) {
    Listener a{"a"}, b{"b"};
    subscribePinDown(a);
    subscribePinDown(a);
    EXPECT_EQ(raisePinDown(), (Strings{"a", "a"}));

    subscribePinDown(b);
    subscribePinDown(a);
    unsubscribePinDown(a);  // the third "a", after b
    EXPECT_EQ(raisePinDown(), (Strings{"a", "a", "b"}));
    unsubscribePinDown(a);
    EXPECT_EQ(raisePinDown(), (Strings{"a", "b"}));

    unsubscribePinDown(a);
    unsubscribePinDown(b);
    unsubscribePinDown(a);  // nothing left to remove
    EXPECT_TRUE(raisePinDown().empty());
}

TEST_F(BaseGameManagerTest, UnsubscribeMatchesOnlyTheSameReceiverAndHandler) {
    Listener a{"a"}, other{"other"};
    subscribePinDown(a);

    Hub::unsubscribe<Hub::OnPinDown>(&other, &Listener::onPinDown);  // another receiver
    Hub::unsubscribe<Hub::OnPinDown>(&a, &Listener::onFadeIn);       // another handler, same signature
    Hub::unsubscribe<Hub::OnFadeIn>(&a, &Listener::onPinDown);       // the same pair, another event
    EXPECT_EQ(raisePinDown(), (Strings{"a"}));

    unsubscribePinDown(a);
    EXPECT_TRUE(raisePinDown().empty());
}

// A handler declared in a base class matches however the receiver pointer was typed, even where the
// base sits at an offset inside the derived object.
TEST_F(BaseGameManagerTest, BaseClassHandlerMatchesThroughAnyReceiverType) {
    struct Padding {
        virtual ~Padding() = default;
        double filler = 0.0;
    };
    struct Derived : Padding, Listener {};
    Derived d;
    d.name = "d";
    Hub::subscribe<Hub::OnPinDown>(&d, &Listener::onPinDown);
    EXPECT_EQ(raisePinDown(), (Strings{"d"}));

    Listener* asBase = &d;
    Hub::unsubscribe<Hub::OnPinDown>(asBase, &Derived::onPinDown);
    EXPECT_TRUE(raisePinDown().empty());
}

TEST_F(BaseGameManagerTest, NestedRaiseIsFullyDeliveredBeforeTheOuterHandlerGoesOn) {
    Listener board{"board"}, card{"card"}, audio{"audio"};
    board.then = [](Listener& self) {
        Hub::showTitleCard("Strike!");
        g_log.push_back(self.name + ":after");
    };
    Hub::subscribe<Hub::OnSetScore>(&board, &Listener::onSetScore);
    Hub::subscribe<Hub::OnShowTitleCard>(&card, &Listener::onShowTitleCard);
    Hub::subscribe<Hub::OnShowTitleCard>(&audio, &Listener::onShowTitleCard);

    Hub::setScore(0, 1, 10, false, 0);
    EXPECT_EQ(g_log, (Strings{"board:setScore 0 1 10 clean 0", "card:Strike!", "audio:Strike!", "board:after"}));

    Hub::unsubscribe<Hub::OnSetScore>(&board, &Listener::onSetScore);
    Hub::unsubscribe<Hub::OnShowTitleCard>(&card, &Listener::onShowTitleCard);
    Hub::unsubscribe<Hub::OnShowTitleCard>(&audio, &Listener::onShowTitleCard);
}

// The compare-and-swap loop must not lose a change when two threads install at once.
TEST_F(BaseGameManagerTest, ConcurrentSubscriptionChangesAreNotLost) {
    struct Counter {
        int heard = 0;
        void onPinDown() { ++heard; }
    };
    constexpr int THREADS = 4, EACH = 200;
    std::vector<Counter> counters(THREADS * EACH);
    auto inParallel = [&](auto change) {
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < EACH; ++i) change(counters[t * EACH + i]);
            });
        for (auto& th : threads) th.join();
    };

    inParallel([](Counter& c) { Hub::subscribe<Hub::OnPinDown>(&c, &Counter::onPinDown); });
    Hub::pinDown();
    inParallel([](Counter& c) { Hub::unsubscribe<Hub::OnPinDown>(&c, &Counter::onPinDown); });
    Hub::pinDown();

    for (const Counter& c : counters) ASSERT_EQ(c.heard, 1);
}

TEST_F(BaseGameManagerTest, TraceFormatsEachRaiseAsOneLine) {
    engine::HeadlessPlatform platform;
    engine::Engine e(platform);
    engine::Transform& ball = e.createObject("HumanBall").transform();
    struct Case {
        std::function<void()> raise;
        const char* line;
    };
    const Case cases[] = {
        {[] { Hub::setScore(0, 1, 7, false, 0); }, "setScore(0, 1, 7, false, 0)"},
        {[] { Hub::connect(true, 2, 1, -1); }, "connect(true, 2, 1, -1)"},
        {[] { Hub::showTitleCard("Frame 1 throw 2"); }, R"(showTitleCard("Frame 1 throw 2"))"},
        {[] { Hub::buttonPress(R"(say "hi" \o/)"); }, R"(buttonPress("say \"hi\" \\o/"))"},
        {[] {
             Hub::flick({1.5f, 300, 0}, {-4, 1e6f, 0}, 0.1f);
         },
         "flick((1.5, 300, 0), (-4, 1e+06, 0), 0.1)"},
        {[&ball] { Hub::setActiveBall(ball); }, "setActiveBall(HumanBall)"},
        {[] { Hub::sweepPins(); }, "sweepPins()"},
    };
    Hub::setTraceSink(&logTrace);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        g_log.clear();
        c.raise();
        EXPECT_EQ(g_log, (Strings{std::string("trace:") + c.line}));
    }
}

// Every raise method, its list and its trace name come from one row of the event table: each raise
// reaches only its own event's handlers, with its arguments in order, and traces under its own name.
TEST_F(BaseGameManagerTest, EachRaiseReachesOnlyItsOwnEventWithItsArgumentsInOrder) {
    engine::HeadlessPlatform platform;
    engine::Engine e(platform);
    engine::Transform& ball = e.createObject("HumanBall").transform();
    auto& recorder = e.createObject("Recorder").addComponent<AlleycraftTest::HubRecorder>();
    struct Case {
        std::function<void()> raise;
        const char* trace;
        const char* heard;  // as the recorder writes it
    };
    const Case cases[] = {
        {[] { Hub::startStar(1.5f); }, "startStar(1.5)", "startStar(1.500000)"},
        {[] { Hub::spawnPlayers(2, 5); }, "spawnPlayers(2, 5)", "spawnPlayers(2, 5)"},
        {[] { Hub::connect(false, 2, 3, 4); }, "connect(false, 2, 3, 4)", "connect(false, 2, 3, 4)"},
        {[] { Hub::setPins(true); }, "setPins(true)", "setPins(true)"},
        {[] { Hub::sweepPins(); }, "sweepPins()", "sweepPins()"},
        {[] { Hub::disconnect(); }, "disconnect()", "disconnect()"},
        {[] { Hub::setScore(3, 2, 7, true, 1); }, "setScore(3, 2, 7, true, 1)", "setScore(3, 2, 7, true, 1)"},
        {[] { Hub::buttonPress("Pause"); }, R"(buttonPress("Pause"))", R"(buttonPress("Pause"))"},
        {[&ball] { Hub::setActiveBall(ball); }, "setActiveBall(HumanBall)", "setActiveBall(HumanBall)"},
        {[] { Hub::resetPlayer(1); }, "resetPlayer(1)", "resetPlayer(1)"},
        {[] { Hub::playersTurn(1); }, "playersTurn(1)", "playersTurn(1)"},
        {[] { Hub::fadeOut(); }, "fadeOut()", "fadeOut()"},
        {[] { Hub::fadeIn(); }, "fadeIn()", "fadeIn()"},
        {[] { Hub::fireBall(); }, "fireBall()", "fireBall()"},
        {[] { Hub::startGame(); }, "startGame()", "startGame()"},
        {[] { Hub::showTitleCard("Strike!"); }, R"(showTitleCard("Strike!"))", R"(showTitleCard("Strike!"))"},
        {[] { Hub::pauseGame(true); }, "pauseGame(true)", "pauseGame(true)"},
        {[] { Hub::gameover(true); }, "gameover(true)", "gameover(true)"},
        {[] { Hub::resetPins(); }, "resetPins()", "resetPins()"},
        {[] { Hub::removePins(); }, "removePins()", "removePins()"},
        {[] { Hub::pinDown(); }, "pinDown()", "pinDown()"},
        {[] { Hub::ballHitBowlingPit("slowZone"); }, R"(ballHitBowlingPit("slowZone"))",
         R"(ballHitBowlingPit("slowZone"))"},
        {[] { Hub::pinKnockDown(6); }, "pinKnockDown(6)", "pinKnockDown(6)"},
        {[] { Hub::gutterBall(); }, "gutterBall()", "gutterBall()"},
        {[] { Hub::spareUI(); }, "spareUI()", "spareUI()"},
        {[] { Hub::gutterBallUI(); }, "gutterBallUI()", "gutterBallUI()"},
        {[] { Hub::strikeUI(); }, "strikeUI()", "strikeUI()"},
        {[] { Hub::toggleAudio(); }, "toggleAudio()", "toggleAudio()"},
        {[] {
             Hub::flick({1, 2, 0}, {3, 4, 0}, 0.25f);
         },
         "flick((1, 2, 0), (3, 4, 0), 0.25)", "flick()"},
    };
    Hub::setTraceSink(&logTrace);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        g_log.clear();
        c.raise();
        EXPECT_EQ(g_log, (Strings{std::string("trace:") + c.trace}));
        EXPECT_EQ(AlleycraftTest::HubRecorder::events(recorder.take()), (Strings{c.heard}));
    }
}

TEST_F(BaseGameManagerTest, TraceCutsAnOverlongLineWithAnEllipsis) {
    Hub::setTraceSink(&logTrace);
    Hub::showTitleCard(std::string(2000, 'x'));
    ASSERT_EQ(g_log.size(), 1u);
    const std::string& line = g_log[0];
    EXPECT_TRUE(line.starts_with("trace:showTitleCard(\"xxx")) << line;
    EXPECT_TRUE(line.ends_with("xxx...)")) << line;
    EXPECT_LT(line.size(), 2000u);
}

TEST_F(BaseGameManagerTest, TraceLineComesBeforeDeliveryAndStopsWhenSwitchedOff) {
    Listener a{"a"};
    subscribePinDown(a);

    Hub::setTraceSink(&logTrace);
    EXPECT_EQ(raisePinDown(), (Strings{"trace:pinDown()", "a"}));
    Hub::setTraceSink(nullptr);
    EXPECT_EQ(raisePinDown(), (Strings{"a"}));

    unsubscribePinDown(a);
}

}  // namespace
