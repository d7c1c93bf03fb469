#include "game/camera/SetFramerate.h"

#include "engine/core/Engine.h"
#include "engine/render/Display.h"

namespace Alleycraft {

void SetFramerate::onStart() { engine::Display::of(engine()).setTargetFrameRate(framerate); }

}  // namespace Alleycraft
