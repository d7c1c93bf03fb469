#pragma once
// F9 saves the screen as "screenshot<n>.png" in the working folder, with n the next number whose
// file does not exist yet (the count starts again at 1 each run and skips files already there).

#include <string>

#include "engine/core/Component.h"

namespace Alleycraft {

class TakeScreenshot : public engine::Component {
public:
    /// The number used for the last screenshot name tried.
    int screenshotCount = 0;

    void update() override;

    /// "screenshot" + n + ".png".
    static std::string fileName(int n);
};

}  // namespace Alleycraft
