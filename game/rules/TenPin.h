#pragma once
// The numbers every part of the game's ten-pin rules shares.

namespace Alleycraft::rules {

/// Pins in a full rack: all of them down with the first ball at a rack is a strike.
inline constexpr int ALL_PINS = 10;
/// Frames in a game of ten-pin.
inline constexpr int FRAMES = 10;
/// The best total there is: twelve strikes.
inline constexpr int PERFECT_GAME = 300;

}  // namespace Alleycraft::rules
