#pragma once
// What the score display's parts agree on: the names of the score sheet's labels, and how long a
// banner or the sheet stays in view.

#include <string>

#include "engine/base/Math.h"

namespace Alleycraft {

/// A first ball's count that left a split is written in red, as the lanes' own sheets mark it.
inline constexpr engine::Color SPLIT_INK{0.80f, 0.08f, 0.08f, 1.0f};

/// Seconds a title banner or the score sheet stays in view before it slides away.
inline constexpr float SHOW_SECONDS = 3.0f;

/// "f<number>t<ball>": a mark box's object name (number = frame from 1), or the scoreboard's key
/// for that box (number = frame from 0); ball from 1.
std::string markLabelName(int number, int ball);
/// "f<number>s": a frame total's object name or key, numbered as in markLabelName.
std::string totalLabelName(int number);

}  // namespace Alleycraft
