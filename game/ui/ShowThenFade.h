#pragma once
// A notice that appears at once, stays a while and fades: how the throw hint and the throw readout
// show themselves.

namespace engine {
class Component;
}
namespace engine::ui {
class CanvasGroup;
}

namespace Alleycraft {

/// Shows `group` now (alpha 1, any fade of it cancelled) and fades it out over `fadeSeconds` once
/// `showSeconds` of game time have passed, on `owner`'s clock. `shows` (kept by the owner) counts the
/// showings: only the latest one's fade runs, so showing again restarts the wait. A null group only
/// counts.
void showThenFade(engine::Component& owner, engine::ui::CanvasGroup* group, int& shows, float showSeconds,
                  float fadeSeconds);
/// Fades `group` out now over `fadeSeconds` and drops the pending fade of any earlier showing: a
/// notice that must give way (the results panel comes up over it).
void fadeOutNow(engine::Component& owner, engine::ui::CanvasGroup* group, int& shows, float fadeSeconds);

}  // namespace Alleycraft
