#include "engine/render/Display.h"

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"

namespace engine {

Display& Display::of(Engine& engine) {
    if (auto* d = engine.subsystem<Display>()) return *d;
    return engine.addSubsystem<Display>(engine);
}

int Display::width() const { return m_engine->platform().screenWidth(); }
int Display::height() const { return m_engine->platform().screenHeight(); }

void Display::setTargetFrameRate(int fps) {
    m_targetFrameRate = fps;
    m_engine->platform().setTargetFrameRate(fps > 0 ? fps : 0);
}

void Display::setBackButtonCaptured(bool captured) {
    m_backCaptured = captured;
    m_engine->platform().setBackButtonCaptured(captured);
}

bool Display::captureScreenshot(const std::filesystem::path& file) {
    return m_engine->platform().captureScreenshot(file);
}

}  // namespace engine
