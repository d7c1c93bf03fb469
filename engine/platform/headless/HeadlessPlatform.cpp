#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/input/Input.h"

namespace engine {

bool HeadlessPlatform::pollEvents(Input& input) {
    input.beginFrame();
    m_scripted.apply(input);
    return true;
}

}  // namespace engine
