#pragma once
// Tweens of UI properties over game time: they advance in step 7 of the frame (after routines) and
// stand still while the time scale is 0. A tween reads its start value when it is created and has
// reached its end value exactly `seconds` of game time later.
//
// A new tween of the anchored position (or the alpha) of a target replaces a running one of the same
// property on that target, so two moves never fight over one element. Tweens of a destroyed target
// are dropped without completing. Tweens, cancels and completions may be started from inside a
// completion; a tween created during the step first moves in the next one.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/Easing.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class RectTransform;
class CanvasGroup;

/// Identifies a tween; 0 is "none".
using TweenId = std::uint64_t;

class TweenService : public Subsystem {
public:
    explicit TweenService(Engine& engine) : m_engine(engine) {}

    /// Moves `target`'s anchoredPosition to `to` (canvas units) over `seconds` of game time.
    TweenId moveAnchored(RectTransform& target, Vec2 to, float seconds, Ease ease,
                         std::function<void()> onComplete = {});
    /// Fades `target`'s alpha to `to` (0..1) over `seconds` of game time.
    TweenId fadeAlpha(CanvasGroup& target, float to, float seconds, Ease ease, std::function<void()> onComplete = {});
    /// Calls `apply` each frame with a value eased from `from` to `to` over `seconds`; owned by `owner`.
    TweenId value(Component& owner, float from, float to, float seconds, Ease ease, std::function<void(float)> apply,
                  std::function<void()> onComplete = {});

    /// Stops a tween where it is (no completion); unknown ids are ignored.
    void cancel(TweenId id);
    /// Stops every tween of `target` (or owned by it).
    void cancelAll(const Component& target);
    /// True while some tween of `target` runs.
    bool isTweening(const Component& target) const;
    /// Number of running tweens.
    int count() const;

    void frameStep(float dt) override;
    void componentDestroyed(Component& c) override;

private:
    enum class Channel { None, AnchoredPosition, Alpha };
    struct Tween {
        TweenId id = 0;
        const Component* target = nullptr;
        Channel channel = Channel::None;
        double start = 0.0;  // game seconds
        float duration = 0.0f;
        Ease ease = Ease::Linear;
        std::function<void(float)> apply;  // eased progress 0..1 (may overshoot)
        std::function<void()> onComplete;
        long long createdFrame = -1;
        bool alive = true;
    };
    TweenId add(const Component& target, Channel channel, float seconds, Ease ease, std::function<void(float)> apply,
                std::function<void()> onComplete);

    Engine& m_engine;
    std::vector<std::unique_ptr<Tween>> m_tweens;
    TweenId m_nextId = 1;
    bool m_stepping = false;
};

/// The slide of a card or panel: sets `group`'s alpha to `alphaFrom` and `rect`'s local position to `from`,
/// then fades to `alphaTo` and moves to the anchored position `to`, both over `seconds` with `ease`.
/// An absent group or rect is skipped.
void slideAndFade(TweenService& tweens, CanvasGroup* group, float alphaFrom, float alphaTo, RectTransform* rect,
                  Vec3 from, Vec2 to, float seconds, Ease ease);

/// The engine's tween service, created and registered on first use.
TweenService& tweens(Engine& engine);
/// Registers the tween service if it is not there yet (same as the first call of tweens()).
inline void installTweens(Engine& engine) { (void)tweens(engine); }

}  // namespace engine::ui
