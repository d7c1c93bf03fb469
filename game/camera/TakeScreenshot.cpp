#include "game/camera/TakeScreenshot.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"

namespace Alleycraft {

std::string TakeScreenshot::fileName(int n) { return "screenshot" + std::to_string(n) + ".png"; }

void TakeScreenshot::update() {
    if (!input().getKeyDown("f9")) return;
    std::string name;
    std::error_code ec;
    do {
        ++screenshotCount;
        name = fileName(screenshotCount);
    } while (std::filesystem::exists(name, ec));
    engine::Display::of(engine()).captureScreenshot(name);
}

}  // namespace Alleycraft
