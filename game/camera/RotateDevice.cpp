#include "game/camera/RotateDevice.h"

#include "engine/core/Engine.h"
#include "engine/render/Display.h"

namespace Alleycraft {

void RotateDevice::onStart() {
    engine::Display& display = engine::Display::of(engine());
    display.orientation = engine::ScreenOrientation::AutoRotation;
    display.autorotateToPortrait = false;
    display.autorotateToPortraitUpsideDown = false;
    engine().dontDestroyOnLoad(gameObject());
}

}  // namespace Alleycraft
