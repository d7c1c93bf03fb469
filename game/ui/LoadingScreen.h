#pragma once
// The loading canvas's progress: readies what the first match needs (shaders, meshes, textures, the
// font atlas) one step a frame, so that the bar moves as the work is done, then shows the control
// that enters the menu. Runs only while its object is shown: a warm start skips it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Alleycraft {

class LoadingScreen : public engine::Component {
public:
    struct Step {
        std::string label;  // what the player reads while it runs ("Compiling shaders")
        std::function<void()> run;
    };
    /// The work, in order.
    std::vector<Step> steps;
    /// The bar's fill: its anchorMax.x follows the share done (its anchorMin.x stays).
    engine::ui::RectTransform* bar = nullptr;
    /// What runs now, and the share done in percent.
    engine::ui::Text* status = nullptr;
    engine::ui::Text* percent = nullptr;
    /// Shown once everything is ready.
    engine::GameObject* enterControl = nullptr;
    /// Text shown once everything is ready.
    std::string readyText = "Ready";

    void onStart() override;
    void update() override;

    /// Share of the steps done, 0 .. 1.
    float progress() const;
    bool done() const { return m_next >= steps.size(); }

private:
    void show();
    size_t m_next = 0;
};

}  // namespace Alleycraft
