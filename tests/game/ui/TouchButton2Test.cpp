// The touch button: its zone and edge rule, the three kinds of button, touches against the mouse,
// real time while paused, disabling and re-enabling, the zone following the object and the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseGameManager.h"
#include "game/core/HubComponent.h"
#include "game/ui/TouchButton2.h"

using Alleycraft::TouchButton2;
using Hub = Alleycraft::BaseGameManager;
using State = TouchButton2::ButtonState;

namespace {

class Presses : public Alleycraft::HubComponent {
public:
    std::vector<std::string> ids;
    Presses() { subscribeWhileEnabled<Hub::OnButtonPress>(&Presses::onButtonPress); }
    void onButtonPress(const std::string& id) { ids.push_back(id); }
};

// A 1920 x 1080 screen with one button "Go" centred, a quarter of the screen wide and high:
// zone x 720..1200, y 405..675.
struct Screen {
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    Presses& presses = engine.createObject("Listener").addComponent<Presses>();
    engine::GameObject& object = engine.createObject("Go");
    TouchButton2* button = nullptr;

    explicit Screen(bool touch = false, bool instant = false, bool repeat = false) {
        engine.input().setPointerMode(touch ? engine::PointerMode::Touch : engine::PointerMode::Mouse);
        TouchButton2::place(object, {0.5f, 0.5f}, {0.25f, 0.25f});
        button = &object.addComponent<TouchButton2>();
        button->onInstantFire = instant;
        button->repeatButton = repeat;
        engine.runFrame();
    }
    engine::ScriptedInput& in() { return platform.scripted(); }
    // A click: down in one frame, up in the next.
    void click(engine::Vec2 p) {
        in().press(p);
        in().nextFrame();
        in().release(p);
        in().nextFrame();
    }
    int count() const { return static_cast<int>(presses.ids.size()); }
};

constexpr engine::Vec2 CENTRE{960.0f, 540.0f};

}  // namespace

TEST(TouchButton2, ZoneFromPlacementAndEdgeRule) {
    Screen s(false, true);
    const engine::Rect z = s.button->getTouchZone();
    EXPECT_EQ(z, (engine::Rect{720.0f, 405.0f, 480.0f, 270.0f}));
    struct Case {
        engine::Vec2 p;
        bool inside;
    } cases[] = {
        {{720.0f, 540.0f}, false}, {{720.5f, 540.0f}, true},    // left edge is outside
        {{960.0f, 405.0f}, false}, {{960.0f, 405.5f}, true},    // bottom edge is outside
        {{1200.0f, 540.0f}, true}, {{1200.5f, 540.0f}, false},  // right edge is inside
        {{960.0f, 675.0f}, true},  {{960.0f, 675.5f}, false},   // top edge is inside
        {{1200.0f, 675.0f}, true}, {{720.0f, 405.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        const int before = s.count();
        s.click(c.p);
        s.engine.runFrames(2);
        EXPECT_EQ(s.count() - before, c.inside ? 1 : 0);
    }
    EXPECT_EQ(s.presses.ids.front(), "Go");
}

TEST(TouchButton2, OrdinaryButtonFiresOnceAtTheEndOfTheFirstPhase) {
    Screen s;
    s.in().press(CENTRE);  // and held from here on
    s.engine.runFrame();
    EXPECT_EQ(s.button->m_state, State::COLORUP);
    s.engine.runFrames(7);  // 7/60 s < 0.125 s
    EXPECT_EQ(s.count(), 0);
    s.engine.runFrames(2);  // the first update that finds the phase used up
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(s.button->m_state, State::COLORDOWN);
    s.engine.runFrames(60);  // held all along: only the frame it went down counts
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(s.button->m_state, State::NULL_STATE);
}

TEST(TouchButton2, InstantFiresAtThePressAndRepeatEveryHeldFrame) {
    Screen instant(false, true);
    instant.in().press(CENTRE);
    instant.engine.runFrame();
    EXPECT_EQ(instant.count(), 1);
    instant.engine.runFrames(30);
    EXPECT_EQ(instant.count(), 1);  // not again at the end of the phase

    Screen repeat(false, false, true);
    repeat.in().press(CENTRE);
    repeat.engine.runFrames(5);
    EXPECT_EQ(repeat.count(), 5);
    EXPECT_EQ(repeat.button->m_state, State::NULL_STATE);  // no feedback cycle
    repeat.in().release(CENTRE);
    repeat.engine.runFrames(5);
    EXPECT_EQ(repeat.count(), 5);
}

TEST(TouchButton2, TwoFingersOnOneButton) {
    const auto twoFingers = [](Screen& s) {
        s.in().touch(0, {900.0f, 500.0f}, engine::TouchPhase::Began);
        s.in().touch(1, {1000.0f, 600.0f}, engine::TouchPhase::Began);
        s.engine.runFrames(30);
    };
    Screen ordinary(true);
    twoFingers(ordinary);
    EXPECT_EQ(ordinary.count(), 1);
    Screen instant(true, true);
    twoFingers(instant);
    EXPECT_EQ(instant.count(), 2);
    Screen repeat(true, false, true);
    twoFingers(repeat);  // both fingers stay down: two per frame
    EXPECT_EQ(repeat.count(), 60);
}

TEST(TouchButton2, TouchScreensIgnoreTheMouseAndDesktopsIgnoreTouches) {
    Screen phone(true, true);
    phone.click(CENTRE);
    phone.engine.runFrames(3);
    EXPECT_EQ(phone.count(), 0);
    // A finger moving over a repeat button holds it on a phone, not on a desktop.
    Screen desktop(false, false, true);
    desktop.in().touch(0, CENTRE, engine::TouchPhase::Moved);
    desktop.engine.runFrames(3);
    EXPECT_EQ(desktop.count(), 0);
    Screen phoneRepeat(true, false, true);
    phoneRepeat.in().touch(0, CENTRE, engine::TouchPhase::Moved);
    phoneRepeat.engine.runFrames(3);
    EXPECT_EQ(phoneRepeat.count(), 3);
}

TEST(TouchButton2, FiresOnRealTimeWhilePaused) {
    Screen s;
    s.engine.setTimeScale(0.0f);
    s.in().press(CENTRE);
    s.engine.runFrames(7);
    EXPECT_EQ(s.count(), 0);
    s.engine.runFrames(3);
    EXPECT_EQ(s.count(), 1);
}

TEST(TouchButton2, DisableDuringTheFirstPhaseDropsTheEvent) {
    Screen s;
    s.in().press(CENTRE);
    s.engine.runFrames(3);
    s.button->disable();
    EXPECT_EQ(s.button->m_state, State::NULL_STATE);
    s.engine.runFrames(30);
    EXPECT_EQ(s.count(), 0);
    s.in().release(CENTRE);
    s.click(CENTRE);  // disabled: input is not read
    s.engine.runFrames(30);
    EXPECT_EQ(s.count(), 0);
    s.button->setEnabled(true);
    s.click(CENTRE);
    s.engine.runFrames(30);
    EXPECT_EQ(s.count(), 1);

    Screen fixed;
    fixed.button->canDisable = false;
    fixed.in().press(CENTRE);
    fixed.engine.runFrames(3);
    fixed.button->setEnabled(false);
    EXPECT_FALSE(fixed.button->isDisabled());
    fixed.engine.runFrames(30);
    EXPECT_EQ(fixed.count(), 1);
}

TEST(TouchButton2, ReenabledDuringTheFirstPhaseFiresAtItsNextUpdate) {
    Screen s;
    s.in().press(CENTRE);
    s.engine.runFrames(2);
    ASSERT_EQ(s.button->m_state, State::COLORUP);
    s.object.setActive(false);
    s.engine.runFrame();
    s.object.setActive(true);  // timer back to 0, still in the first phase
    EXPECT_EQ(s.count(), 0);
    s.engine.runFrame();
    EXPECT_EQ(s.count(), 1);
}

TEST(TouchButton2, ZoneFollowsTheObjectAndTheScreenBeforeInputIsRead) {
    Screen s(false, true);
    // Same frame as the resize: the press at the new centre lands.
    s.platform.setScreenSize(1280, 720);
    s.in().press({640.0f, 360.0f});
    s.engine.runFrame();
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(s.button->getTouchZone(), (engine::Rect{480.0f, 270.0f, 320.0f, 180.0f}));
    s.in().release({640.0f, 360.0f});
    s.engine.runFrame();

    TouchButton2::place(s.object, {0.1f, 0.1f}, {0.1f, 0.1f});
    s.in().press({128.0f, 72.0f});
    s.engine.runFrame();
    EXPECT_EQ(s.count(), 2);
    s.in().release({128.0f, 72.0f});
    s.engine.runFrame();

    // Scaled to nothing, it takes no presses where it was.
    TouchButton2::place(s.object, {0.1f, 0.1f}, {0.0f, 0.1f});
    s.click({128.0f, 72.0f});
    s.engine.runFrames(3);
    EXPECT_EQ(s.count(), 2);
}

TEST(TouchButton2, OnACanvasThatKeepsItsAspectTheZoneIsWhereTheButtonIsDrawn) {
    engine::HeadlessPlatform platform(800, 600);
    engine::Engine engine(platform);
    engine::GameObject& root = engine.createObject("Canvas");
    auto& canvas = root.addComponent<engine::ui::Canvas>();
    canvas.keepAspect = true;
    root.addComponent<engine::ui::RectTransform>();
    engine::GameObject& object = root.createChild("Go");
    TouchButton2::place(object, {0.9f, 0.8f}, {0.1f, 0.1f});
    auto& rect = object.addComponent<engine::ui::RectTransform>();
    auto& button = object.addComponent<TouchButton2>();
    engine.runFrame();

    // The canvas is the 800 x 450 picture 75 pixels up the screen.
    const float k = canvas.scaleFactor();
    const engine::Rect r = rect.rect(), z = button.getTouchZone();
    EXPECT_NEAR(z.x, 800.0f * 0.85f, 0.01f);
    EXPECT_NEAR(z.y, 75.0f + 450.0f * 0.75f, 0.01f);
    EXPECT_NEAR(75.0f + r.y * k, z.y, 0.01f);
    EXPECT_NEAR(r.x * k, z.x, 0.01f);
    EXPECT_NEAR(r.width * k, z.width, 0.01f);
    EXPECT_NEAR(r.height * k, z.height, 0.01f);
}

TEST(TouchButton2, OnAWideScreenAnAnchoredButtonKeepsToItsEdgeAndAVeilAboveStopsIt) {
    // A 20:9 screen: the 16:9 layout is 1920 x 1080 in the middle, 240 pixels short of each side.
    engine::HeadlessPlatform platform(2400, 1080);
    engine::Engine engine(platform);
    Presses& presses = engine.createObject("Listener").addComponent<Presses>();
    const auto canvasOf = [&engine](const char* name, int order) -> engine::GameObject& {
        engine::GameObject& root = engine.createObject(name);
        auto& canvas = root.addComponent<engine::ui::Canvas>();
        canvas.expand = true;
        canvas.sortingOrder = order;
        root.addComponent<engine::ui::RectTransform>();
        return root;
    };
    engine::GameObject& below = canvasOf("Below", 0);
    const auto buttonAt = [&below](const char* id, engine::Vec2 anchor) -> TouchButton2& {
        engine::GameObject& o = below.createChild(id);
        TouchButton2::place(o, {0.9f, 0.5f}, {0.1f, 0.1f});
        o.addComponent<engine::ui::RectTransform>();
        auto& b = o.addComponent<TouchButton2>();
        b.anchor = anchor;
        b.onInstantFire = true;
        return b;
    };
    TouchButton2& right = buttonAt("Right", {1.0f, 0.5f});
    TouchButton2& middle = buttonAt("Middle", {0.5f, 0.5f});
    engine.runFrame();
    EXPECT_NEAR(right.zoneCentre().x, 480.0f + 1920.0f * 0.9f, 0.01f);
    EXPECT_NEAR(middle.zoneCentre().x, 240.0f + 1920.0f * 0.9f, 0.01f);
    EXPECT_EQ(TouchButton2::allOnScreen(engine).size(), 2u);

    // A veil on a canvas drawn above: neither button takes a press, and neither is on the screen.
    engine::GameObject& veil = canvasOf("Above", 5).createChild("Veil");
    veil.addComponent<engine::ui::RectTransform>().coverScreen = true;
    veil.addComponent<engine::ui::Image>(engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
    const auto tap = [&](const TouchButton2& b) {
        platform.scripted().press(b.zoneCentre());
        engine.runFrame();
        platform.scripted().release(b.zoneCentre());
        engine.runFrame();
    };
    tap(right);
    EXPECT_TRUE(presses.ids.empty());
    EXPECT_TRUE(TouchButton2::allOnScreen(engine).empty());
    EXPECT_EQ(TouchButton2::findOnScreen(engine, "Right"), nullptr);
    veil.setActive(false);
    tap(right);
    EXPECT_EQ(presses.ids, std::vector<std::string>{"Right"});
}

TEST(TouchButton2, DrawnOverItsZoneAndTintedByItsPhase) {
    engine::HeadlessPlatform platform(2400, 1080);
    engine::Engine engine(platform);
    engine::GameObject& root = engine.createObject("Canvas");
    auto& canvas = root.addComponent<engine::ui::Canvas>();
    root.addComponent<engine::ui::RectTransform>();
    engine::GameObject& panel = root.createChild("Panel");
    auto& panelRect = panel.addComponent<engine::ui::RectTransform>();
    panelRect.anchoredPosition = {-300.0f, 120.0f};  // a parent off centre does not move the button
    engine::GameObject& object = panel.createChild("Go");
    TouchButton2::place(object, {0.25f, 0.75f}, {0.2f, 0.1f});
    auto& rect = object.addComponent<engine::ui::RectTransform>();
    auto& image = object.addComponent<engine::ui::Image>(engine::Color{0.2f, 0.4f, 0.3f, 1.0f});
    auto& button = object.addComponent<TouchButton2>();
    engine.runFrame();

    const float k = canvas.scaleFactor();
    const engine::Rect r = rect.rect(), z = button.getTouchZone();
    EXPECT_NEAR(r.x * k, z.x, 0.01f);
    EXPECT_NEAR(r.y * k, z.y, 0.01f);
    EXPECT_NEAR(r.width * k, z.width, 0.01f);
    EXPECT_NEAR(r.height * k, z.height, 0.01f);
    EXPECT_NEAR(image.color.g, 0.4f, 1e-6f);  // idle: its own colour

    platform.scripted().press({600.0f, 810.0f});
    engine.runFrame();
    EXPECT_NEAR(image.color.g, 0.7f, 1e-6f);  // pressed: halfway to white
    engine.runFrames(40);
    EXPECT_NEAR(image.color.g, 0.4f, 1e-6f);
    button.disable();
    engine.runFrame();
    EXPECT_NEAR(image.color.g, 0.2f, 1e-6f);  // disabled: darker
}
