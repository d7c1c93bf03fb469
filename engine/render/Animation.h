#pragma once
// A keyframe player for its own object's transform: each clip is a list of (time, local position,
// local rotation) keys, interpolated linearly (rotations along the shorter arc). Clips run on game
// time in `update` and hold their last key when they end.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;   // seconds from the clip's start, increasing
    Vec3 localPosition;  // world units, relative to the parent
    Quat localRotation;
};

struct AnimationClip {
    std::string name;
    std::vector<Keyframe> keys;
    /// Seconds from the first key to the last (0 when empty).
    float length() const { return keys.empty() ? 0.0f : keys.back().time; }
    /// Pose at `t` seconds, clamped to the clip; false when the clip has no keys.
    bool sample(float t, Vec3& position, Quat& rotation) const;
};

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    int defaultClip = 0;             // index into clips, played by play()
    bool playAutomatically = false;  // start the default clip when the component starts
    /// Advance on the physics steps instead of the frames: a kinematic body the clip moves then
    /// moves a little every step, as the physics needs to push with it.
    bool animatePhysics = false;
    /// Clip seconds played per second of game time (1: as keyed); a change takes effect at once,
    /// also in the middle of a clip.
    float speed = 1.0f;

    /// Plays the default clip from its start (restarts it when already playing).
    void play();
    /// Plays the clip named `name` from its start; false (and nothing changes) when there is none.
    bool play(std::string_view name);
    void stop();
    bool isPlaying() const { return m_playing >= 0; }
    /// Seconds into the clip being played.
    float playTime() const { return m_time; }

    void onStart() override;
    void update() override;
    void fixedUpdate() override;

private:
    void advance();
    void apply();
    int m_playing = -1;
    float m_time = 0.0f;
};

}  // namespace engine
