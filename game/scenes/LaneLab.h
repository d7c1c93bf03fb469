#pragma once
// The pin-action lab: one ball into a fresh rack on a fresh lane, headless, and what it left.
// The ball crosses the head pin's row at x = X, heading ANGLE degrees from +z (positive towards +x)
// at SPEED m/s; it starts 1.5 m before that row on the same line, already rolling without slipping,
// with no speed limits. The pins settle as the match flow lets them: 3 s after the pit.
// Same arguments, same result: every roll builds its own engine and world.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/PhysicsMaterial.h"
#include "game/lane/Ball.h"
#include "game/lane/BallTrack.h"
#include "game/scenes/PinAsset.h"

namespace engine {
class Engine;
}

namespace Alleycraft {

/// How a lab roll is simulated; the defaults are the game's own.
struct LaneLabOptions {
    float contactStepDistance = 0.0f;  // metres bodies about to touch may close per sub-step; 0: default
    int solverIterations = 0;          // 0: the physics' default
    PinShape shape = PinShape::Spheres;
    /// Pairs of surfaces that meet otherwise than the lane's own materials say (see LaneMaterials).
    struct Pair {
        std::string a, b;
        engine::PhysicsMaterial combined;
    };
    std::vector<Pair> pairs;
    /// A throw ends as soon as what formatThrow prints can no longer change: the ball has arrived (its
    /// track ends there) and every pin is down, or nothing that could still touch a standing pin has
    /// moved for longer than a tilted pin takes to be reported down (pins tumbling deep in the pit, or
    /// slow and far from every standing pin, are left to settle unwatched). The pins' touch records (ballTouched,
    /// firstHitBy) and `seconds` then stop there too, short of the full settle.
    bool endWhenPrintoutFinal = false;
    /// Called once the rack stands and the ball is made, before the ball is thrown: a bench may put
    /// its own watches on the lab's objects.
    std::function<void(engine::Engine&)> beforeThrow;
};

struct LaneLabResult {
    std::vector<int> standing;  // numbers of the pins still up, ascending
    int down = 0;               // the pins' own fall reports
    bool reachedPit = false;    // the ball's arrival was reported (by the pit or the ball itself)
    double seconds = 0.0;       // game time simulated
    bool ballLeftPit = false;   // after its arrival the ball came back up out of the pit onto the deck
    /// Pins the ball touched on the deck, in the order it first met them.
    std::vector<int> ballTouched;
    /// What first touched each pin (index pin - 1) other than the deck: BY_BALL, another pin's
    /// number, BY_WALL (a kickback, gutter, the pit or the setter), or BY_NOTHING.
    static constexpr int BY_NOTHING = -1, BY_BALL = 0, BY_WALL = 11;
    int firstHitBy[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

/// A real ball thrown from the foul line (the --throw lab): where it is released and how.
struct ThrowArguments {
    float board = 20.0f;    // 1..39 from the +x gutter
    float angle = 0.0f;     // degrees from straight, positive towards higher boards (-x)
    float mph = 17.0f;      // release speed
    float rpm = 0.0f;       // revolutions a minute
    float rotation = 0.0f;  // axis rotation, degrees; positive hooks towards higher boards
    float tilt = 12.0f;     // axis tilt, degrees
    float oilFeet = 40.0f;  // length of the house pattern the lane is oiled with
};

struct ThrowResult {
    LaneLabResult pins;
    std::vector<BallTrackPoint> track;  // the ball's every physics step from the release
};

struct LaneLab {
    static constexpr float START_DISTANCE = 1.5f;    // metres before the head pin's row
    static constexpr float SETTLE_SECONDS = 3.0f;    // after the pit, as the match flow waits
    static constexpr float GIVE_UP_SECONDS = 30.0f;  // game time after which a roll stops regardless
    // m/s: three times the fastest real throws. Far faster, the ball crosses a pin between two physics
    // steps and passes through the rack as if it were not there.
    static constexpr float MAX_SPEED = 30.0f;

    /// Rolls one ball (see above).
    static LaneLabResult roll(float x, float angleDegrees, float speed, const LaneLabOptions& options = {});
    /// Throws one ball from the foul line at a fresh rack on a freshly oiled lane.
    static ThrowResult throwBall(const ThrowArguments& a, const LaneLabOptions& options = {});
    /// The lab's printout: the track every 5 ft to 60 ft, breakpoint, entry, exit, the pins.
    static std::string formatThrow(const ThrowResult& r, float rotation);
    /// Reads "BOARD,ANGLE,MPH,RPM,ROTATION[,TILT]"; nothing when malformed or out of range.
    static std::optional<ThrowArguments> parseThrow(std::string_view text);
    /// Reads the --oil length in feet.
    static std::optional<float> parseOil(std::string_view text);
    static constexpr const char* THROW_ACCEPTS =
        "BOARD,ANGLE,MPH,RPM,ROTATION[,TILT]: board 1 to 39, angle -10 to 10 degrees, 5 to 30 mph, "
        "0 to 600 rpm, rotation -90 to 90 degrees, tilt 0 to 45 degrees (default 12)";
    static constexpr const char* OIL_ACCEPTS = "a pattern length in feet, 30 to 60";
    static constexpr float MPS_PER_MPH = 0.44704f;

    /// Leaves a fresh rack alone for `seconds` of game time.
    static LaneLabResult leaveStanding(float seconds, const LaneLabOptions& options = {});
    /// "standing: <numbers joined by '-', or '-'>\ndown: <count>\n".
    static std::string format(const LaneLabResult& r);
    /// Reads "X,ANGLE,SPEED"; nothing when it is not three numbers or the speed is not in (0, MAX_SPEED].
    struct Arguments {
        float x, angle, speed;
    };
    static std::optional<Arguments> parseArguments(std::string_view text);
};

}  // namespace Alleycraft
