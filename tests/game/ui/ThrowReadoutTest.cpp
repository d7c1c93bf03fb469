// The after-the-ball readout and the human's release: the line a real ball's track gives, the unit
// by setting and locale, and how a style and a flick's bow become the ball's spin.

#include <gtest/gtest.h>

#include "game/lane/OilPattern.h"
#include "game/players/BowlingStyle.h"
#include "game/scenes/LaneLab.h"
#include "game/ui/ThrowReadout.h"

using namespace Alleycraft;

TEST(ThrowReadout, ABallsLineNamesReleaseAndPinSpeedBoardAndAngle) {
    const ThrowResult pocket =
        LaneLab::throwBall({.board = 20.0f, .angle = -2.0f, .mph = 17.0f, .rpm = 350.0f, .rotation = 45.0f});
    const std::string mph = ThrowReadout::describe(pocket.track, false);
    EXPECT_EQ(mph.rfind("17.0 mph \xC2\xB7 ", 0), 0u) << mph;
    EXPECT_NE(mph.find(" at the pins \xC2\xB7 board "), std::string::npos) << mph;
    EXPECT_EQ(ThrowReadout::describe(pocket.track, true).rfind("27.4 km/h", 0), 0u);
    const ThrowResult gutter = LaneLab::throwBall({.board = 2.0f, .angle = -5.0f, .mph = 15.0f});
    EXPECT_EQ(ThrowReadout::describe(gutter.track, false), "15.0 mph \xC2\xB7 gutter");
    EXPECT_EQ(ThrowReadout::describe({}, false), "");
}

TEST(ThrowReadout, TheUnitComesFromTheSettingElseTheLocale) {
    const struct {
        int stored;
        const char* locale;
        bool kmh;
    } cases[] = {{0, "en_US.UTF-8", false}, {0, "en_GB.UTF-8", false}, {0, "de_DE.UTF-8", true},
                 {0, "fr_CA", true},        {0, "C.UTF-8", false},     {0, nullptr, false},
                 {1, "de_DE.UTF-8", false}, {2, "en_US.UTF-8", true}};
    for (const auto& c : cases)
        EXPECT_EQ(ThrowReadout::kmhFor(c.stored, c.locale), c.kmh) << c.stored << " " << (c.locale ? c.locale : "none");
}

TEST(BowlingStyle, TheStyleSetsTheRevsAndTheFlicksBowTheAxis) {
    const struct {
        int style;
        float bow, rpm, rotation;
    } cases[] = {
        {2, 0.0f, 375.0f, 0.0f},     // a straight flick rolls end over end
        {2, 0.01f, 375.0f, 0.0f},    // a wobble is still straight
        {2, 0.1f, 375.0f, 60.0f},    // plainly bowed to the right: a tweener's hand, hooking to the left
        {2, 0.12f, 375.0f, 75.0f},   // the most rotation
        {2, -0.5f, 375.0f, -75.0f},  // to the left: the mirror, never past the most
        {1, 0.07f, 250.0f, 37.5f},   // halfway
        {3, 0.2f, 450.0f, 75.0f},   {0, 0.2f, 0.0f, 75.0f}, {9, 0.0f, 375.0f, 0.0f},  // unknown: the default
    };
    for (const auto& c : cases) {
        const BallSpin s = BowlingStyle::release(c.style, c.bow);
        EXPECT_FLOAT_EQ(s.rpm, c.rpm) << c.style << " " << c.bow;
        EXPECT_NEAR(s.rotation, c.rotation, 1e-3f) << c.style << " " << c.bow;
        EXPECT_FLOAT_EQ(s.tilt, BowlingStyle::TILT);
    }
}
