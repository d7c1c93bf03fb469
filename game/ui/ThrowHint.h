#pragma once
// A short word of advice after a flick that did not throw ("Flick faster", "Flick up the lane",
// "Keep your finger moving as you let go"):
// it appears at once, stays a moment and fades. A new hint restarts the showing.

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace Alleycraft {

class ThrowHint : public engine::Component {
public:
    /// Seconds the hint stays fully visible, then seconds of its fade.
    float showSeconds = 1.5f;
    float fadeSeconds = 0.4f;
    /// The hint's transparency (the own object's group when left null) and its text; may be absent.
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    engine::ui::Text* label = nullptr;

    void onCreate() override;

    /// Shows `text` now.
    void show(const std::string& text);
    /// The text shown last (empty before the first hint).
    const std::string& shown() const { return m_shown; }

private:
    std::string m_shown;
    int m_showing = 0;  // counts shows, so that only the latest one's fade runs
};

}  // namespace Alleycraft
