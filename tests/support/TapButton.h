#pragma once
// Test helper: a finger's tap on a named on-screen button, as a player gives it: press and release on
// its zone's centre, then the frames a button needs to answer.

#include "engine/core/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/ui/TouchButton2.h"

namespace TestSupport {

/// Taps the button `id`; false (and nothing pressed) when it is not on screen.
inline bool tapButton(engine::Engine& engine, engine::HeadlessPlatform& platform, const char* id) {
    Alleycraft::TouchButton2* b = Alleycraft::TouchButton2::findOnScreen(engine, id);
    if (!b) return false;
    platform.scripted().press(b->zoneCentre());
    platform.scripted().nextFrame();
    platform.scripted().release(b->zoneCentre());
    engine.runFrames(12);
    return true;
}

}  // namespace TestSupport
