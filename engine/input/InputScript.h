#pragma once
// Timed input from a text file, played through ScriptedInput: tests, bug reports and demos replay a
// game exactly. One input a line; `#` starts a comment; blank lines are skipped:
//
//   1.5 tap StartGame          the centre of that button (the game locates it by name)
//   2.0 tap 960 540            screen pixels from the bottom-left corner
//   3.0 drag 960 200 960 900 0.15    press, straight move over 0.15 s, release
//   3.0 drag 960 200 960 900 0.15 80 the same, the path bowed 80 pixels to the right of the line at
//                              its middle (a half sine; negative: to the left)
//   4.0 key escape             escape, space, return, tab, backspace, up, down, left, right,
//                              f1 to f12, a to z, 0 to 9
//
// Seconds are real time since the engine started. Lines are written in time order (equal times
// allowed; a time before the previous line's is a malformed line) and each plays in the first frame
// at or after its time; a gesture still in flight delays the next.
// Taps and drags are a finger in touch mode and the mouse otherwise (the mouse moves to the first
// point a frame before it presses, as a hand would).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/Input.h"

namespace engine {

class ScriptedInput;

struct InputScriptLine {
    enum class Kind { TapButton, TapPoint, Drag, Key };
    int lineNumber = 0;  // from 1, in the file
    double at = 0.0;     // real seconds since start
    Kind kind = Kind::TapPoint;
    std::string name;       // button name (TapButton) or key name (Key)
    Vec2 from, to;          // TapPoint: from; Drag: from and to, pixels
    double duration = 0.0;  // Drag: seconds from press to release
    float bow = 0.0f;       // Drag: pixels the path bows to the right of the straight line, at its middle
};

struct InputScript {
    std::string source = "script";  // for messages: the file's name
    std::vector<InputScriptLine> lines;

    /// Parses `text`. On a malformed line returns nullopt with `error` naming it ("<source>:<n>: ...").
    static std::optional<InputScript> parse(std::string_view text, std::string source, std::string& error);
    /// Reads and parses a file; an unreadable file is an error too.
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);
};

class InputScriptPlayer {
public:
    /// Where the button called `name` is on screen now (the centre of its zone, pixels), or nullopt
    /// when no such button is on screen.
    using ButtonLocator = std::function<std::optional<Vec2>(std::string_view name)>;

    InputScriptPlayer(InputScript script, ScriptedInput& input, ButtonLocator locate);

    /// Call before each frame with the real time of the frame before it: queues this frame's input.
    /// Returns false once a line could not be played (see error()); nothing more is played then.
    bool step(double now, PointerMode mode);
    /// Every line has been played and no gesture is in flight.
    bool finished() const;
    /// "<source>:<n>: button "X" is not on screen", or empty.
    const std::string& error() const { return m_error; }
    /// Time of the last line, seconds (0 for an empty script).
    double lastTime() const;

private:
    struct Gesture {
        std::vector<Vec2> points;  // press at the first, release at the last (Drag: from, to)
        double duration = 0.0;
        float bow = 0.0f;         // Drag: see InputScriptLine
        double startedAt = -1.0;  // real time of the press
        int frame = 0;            // frames played of this gesture
    };
    void playGesture(Gesture& g, double now, bool touch);

    InputScript m_script;
    ScriptedInput& m_input;
    ButtonLocator m_locate;
    size_t m_next = 0;
    std::vector<Gesture> m_gestures;  // queued, the first in flight
    std::string m_error;
};

}  // namespace engine
