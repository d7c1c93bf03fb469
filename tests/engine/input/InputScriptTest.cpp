// Timed input from a text file: what parses, what is refused with its line, and what each kind of
// line does to this frame's input, with the mouse and with a finger.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/platform/headless/HeadlessPlatform.h"

using namespace engine;

TEST(InputScript, ParsesEveryKindOfLineAndPlaysThemInTimeOrder) {
    std::string error;
    const auto s = InputScript::parse(
        "# a comment line\n"
        "\n"
        "0.5 key escape\n"
        "1 tap Main Menu\n"
        "1 tap 960 540\n"
        "2.5 drag 10 20 30 40 0.25   # trailing comment\n",
        "demo.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->lines.size(), 4u);
    EXPECT_EQ(s->lines[0].kind, InputScriptLine::Kind::Key);
    EXPECT_EQ(s->lines[0].name, "escape");
    EXPECT_EQ(s->lines[1].kind, InputScriptLine::Kind::TapButton);
    EXPECT_EQ(s->lines[1].name, "Main Menu");  // names may hold spaces
    EXPECT_EQ(s->lines[1].lineNumber, 4);
    EXPECT_EQ(s->lines[2].kind, InputScriptLine::Kind::TapPoint);
    EXPECT_EQ(s->lines[2].from, (Vec2{960, 540}));
    EXPECT_EQ(s->lines[3].kind, InputScriptLine::Kind::Drag);
    EXPECT_EQ(s->lines[3].to, (Vec2{30, 40}));
    EXPECT_DOUBLE_EQ(s->lines[3].duration, 0.25);
}

TEST(InputScript, AMalformedLineIsNamed) {
    // After a first line at 0.5 s: the second line, and what its message must say besides its place.
    const struct {
        const char* line;
        const char* mention;
    } cases[] = {
        {"1 tap", "tap"},
        {"x tap Go", "\"x\""},
        {"-1 tap Go", "\"-1\""},
        {"1 tap 5", "tap"},
        {"1 tap 1 Go", "tap X Y"},
        {"1 drag 1 2 3 4", "drag"},
        {"1 drag 1 2 3 4 a", "\"a\""},
        {"1 drag 1 2 3 4 -1", "negative"},
        {"1 key Escape", "escape, space"},
        {"1 key notakey", "unknown key \"notakey\" (the keys are escape, space"},
        {"1 key f13", "f1 to f12"},
        {"1 key", "key"},
        {"1 press 3 4", "press"},
        {"1", "tap, drag or key"},
        {"0.25 tap Go", "before the previous line's (line 1); lines must be in time order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(InputScript::parse(std::string("0.5 key space\n") + c.line + "\n", "s.txt", error));
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(InputScript, EveryNamedKeyAndEqualTimesAreAccepted) {
    std::string error;
    const auto s =
        InputScript::parse("1 key escape\n1 key return\n1 key right\n2 key f12\n2 key z\n2 key 0\n", "s.txt", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->lines.size(), 6u);
}

namespace {

struct Player {
    HeadlessPlatform platform;
    Engine engine{platform};
    std::optional<InputScriptPlayer> player;

    Player(const char* text, PointerMode mode, InputScriptPlayer::ButtonLocator locate = {}) {
        engine.input().setPointerMode(mode);
        std::string error;
        auto s = InputScript::parse(text, "s.txt", error);
        EXPECT_TRUE(s) << error;
        player.emplace(std::move(*s), platform.scripted(), std::move(locate));
    }
    // One frame, with the script's input for it.
    bool frame() {
        const bool ok = player->step(engine.time().realTime(), engine.input().pointerMode());
        engine.runFrame();
        return ok;
    }
};

}  // namespace

TEST(InputScript, MouseTapMovesThenPressesThenReleasesAtItsTime) {
    Player p("0.1 tap 300 200\n", PointerMode::Mouse);
    int frames = 0;
    while (!p.engine.input().getButtonDown("Fire1")) {
        ASSERT_TRUE(p.frame());
        ASSERT_LT(++frames, 20);
    }
    EXPECT_GE(p.engine.time().realTime(), 0.1);
    EXPECT_EQ(p.engine.input().getAxis("Mouse X"), 0.0f);  // the pointer was already there
    EXPECT_EQ(p.engine.input().mousePosition().x, 300.0f);
    p.frame();
    EXPECT_TRUE(p.engine.input().getButtonUp("Fire1"));
    EXPECT_TRUE(p.player->finished());
}

TEST(InputScript, FingerDragPressesMovesStraightAndReleasesAfterItsDuration) {
    Player p("0 drag 100 100 100 500 0.1\n0 key space\n", PointerMode::Touch);
    std::vector<Touch> seen;
    bool space = false;
    for (int i = 0; i < 20 && !p.player->finished(); ++i) {
        p.frame();
        space = space || p.engine.input().getKeyDown("space");
        if (p.engine.input().touchCount() > 0) seen.push_back(p.engine.input().getTouch(0));
    }
    EXPECT_TRUE(space);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front().phase, TouchPhase::Began);
    EXPECT_EQ(seen.front().position, (Vec2{100, 100}));
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    EXPECT_EQ(seen.back().position, (Vec2{100, 500}));
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, TouchPhase::Moved);
        EXPECT_EQ(seen[i].position.x, 100.0f);
        EXPECT_GT(seen[i].position.y, seen[i - 1].position.y);
    }
    // 0.1 s at 1/60 s a frame: six moves between press and release.
    EXPECT_EQ(seen.size(), 8u);
}

TEST(InputScript, AButtonTapGoesToItsCentreOrStopsWithTheLineWhenItIsNotOnScreen) {
    std::vector<std::string> asked;
    Player p("0 tap Go\n0.5 tap Gone\n", PointerMode::Touch, [&](std::string_view name) -> std::optional<Vec2> {
        asked.emplace_back(name);
        if (name == "Go") return Vec2{640, 360};
        return std::nullopt;
    });
    ASSERT_TRUE(p.frame());
    EXPECT_EQ(p.engine.input().getTouch(0).position, (Vec2{640, 360}));
    bool ok = true;
    for (int i = 0; i < 60 && ok; ++i) ok = p.frame();
    EXPECT_FALSE(ok);
    EXPECT_EQ(p.player->error(), "s.txt:2: button \"Gone\" is not on screen");
    EXPECT_EQ(asked, (std::vector<std::string>{"Go", "Gone"}));
}
