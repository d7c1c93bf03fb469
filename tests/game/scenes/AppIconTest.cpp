// The icon the page installs with: its shape and what a glance at it shows, at both sizes.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/scenes/AppIcon.h"

using Alleycraft::drawAppIcon;

namespace {

TEST(AppIcon, ABlueBallAndWhitePinsOnARoundedSquareAtEverySize) {
    for (const int size : {192, 512}) {
        SCOPED_TRACE(size);
        const auto px = drawAppIcon(size);
        ASSERT_EQ(px.size(), static_cast<size_t>(size) * size * 4);
        const auto at = [&](float fx, float fy) {
            return &px[(static_cast<size_t>(fy * size) * size + static_cast<size_t>(fx * size)) * 4];
        };
        // Rounded corners are transparent; the middle of every edge is not.
        EXPECT_EQ(at(0.0f, 0.0f)[3], 0);
        EXPECT_EQ(at(0.999f, 0.999f)[3], 0);
        EXPECT_EQ(at(0.5f, 0.0f)[3], 255);
        EXPECT_EQ(at(0.0f, 0.5f)[3], 255);
        // The ball: blue, inside the middle 80 % a round crop keeps.
        const std::uint8_t* ball = at(0.3f, 0.7f);
        EXPECT_GT(ball[2], ball[0] + 60);
        // A pin's belly: near white.
        const std::uint8_t* pin = at(0.68f, 0.5f);
        EXPECT_GT(pin[0], 220);
        EXPECT_GT(pin[1], 220);
        EXPECT_GT(pin[2], 220);
        // The wood below.
        const std::uint8_t* wood = at(0.85f, 0.85f);
        EXPECT_GT(wood[0], wood[2] + 60);
    }
}

}  // namespace
