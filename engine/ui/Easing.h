#pragma once
// The standard easing curves (Robert Penner's set): progress 0..1 in, eased progress out. Every curve
// maps 0 to 0 and 1 to 1; the back and elastic curves overshoot in between.

namespace engine::ui {

// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// Number of curves in Ease (for tables over all of them).
inline constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;

/// Eased progress for `t` (clamped into 0..1).
float evaluate(Ease ease, float t);

}  // namespace engine::ui
