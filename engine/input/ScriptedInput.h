#pragma once
// Input for tests and synthetic play: actions queued frame by frame and applied in step 1.
//
//   scripted.press({960, 200});  scripted.nextFrame();
//   scripted.move({960, 600});   scripted.nextFrame();
//   scripted.release({960, 900});
//
// Actions queued before nextFrame() belong to one frame; a frame with no queued actions leaves the
// button state as it was (a held button stays held, touches turn stationary).

#include <deque>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class ScriptedInput {
public:
    /// Moves the pointer to `p` and presses the primary button there; `eventTime` stands for the
    /// device's own stamp of the press, seconds (negative: none, as when replaying a script).
    void press(Vec2 p, double eventTime = -1.0);
    /// Moves the pointer (pixels) without changing the button.
    void move(Vec2 p);
    /// Moves the pointer to `p` and releases the primary button (`eventTime` as for press).
    void release(Vec2 p, double eventTime = -1.0);
    /// The held pointer rests this frame, as a backend that reads its events' stamps reports it
    /// (Input::pointerResting); in a release's frame, the release came after a rest.
    void restPointer();
    /// Sets one touch for the current frame (the pointer follows the first touch); `eventTime` stands
    /// for the device's stamp of this change, seconds (negative: none). A finger set again in the same
    /// frame changes as a backend reports it: one that began there stays Began at its landing point,
    /// and a lift in that frame shows as Ended in the next.
    void touch(int fingerId, Vec2 p, TouchPhase phase, double eventTime = -1.0);
    /// A key goes down this frame (and up in the next frame unless held with keyHold).
    void key(std::string name);
    /// Closes the current frame: further actions go to the next one.
    void nextFrame();
    /// Closes the current frame and adds `n` - 1 empty frames after it.
    void idleFrames(int n);
    /// Frames still queued (including an open one with actions).
    int pendingFrames() const;
    void clear();

    /// Applies the next queued frame to `input` (called by the backend in step 1).
    void apply(Input& input);

private:
    struct Action {
        enum Kind { Press, Move, Release, Rest, TouchSet, Key } kind;
        Vec2 p;
        int id = 0;
        double time = -1.0;
        TouchPhase phase = TouchPhase::Began;
        std::string key = {};
    };
    std::vector<Action>& open();
    std::deque<std::vector<Action>> m_frames;
    bool m_open = false;
    std::vector<std::string> m_releaseKeys;
};

}  // namespace engine
