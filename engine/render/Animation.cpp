#include "engine/render/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

bool AnimationClip::sample(float t, Vec3& position, Quat& rotation) const {
    if (keys.empty()) return false;
    if (t <= keys.front().time) {
        position = keys.front().localPosition;
        rotation = keys.front().localRotation;
        return true;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
        position = lerp(a.localPosition, b.localPosition, u);
        // Normalised lerp along the shorter arc: keys are close together, so this is smooth enough.
        Quat q = b.localRotation;
        if (a.localRotation.x * q.x + a.localRotation.y * q.y + a.localRotation.z * q.z + a.localRotation.w * q.w <
            0.0f)
            q = {-q.x, -q.y, -q.z, -q.w};
        rotation =
            Quat{a.localRotation.x + (q.x - a.localRotation.x) * u, a.localRotation.y + (q.y - a.localRotation.y) * u,
                 a.localRotation.z + (q.z - a.localRotation.z) * u, a.localRotation.w + (q.w - a.localRotation.w) * u}
                .normalized();
        return true;
    }
    position = keys.back().localPosition;
    rotation = keys.back().localRotation;
    return true;
}

void Animation::play() {
    if (defaultClip < 0 || defaultClip >= static_cast<int>(clips.size())) return;
    m_playing = defaultClip;
    m_time = 0.0f;
    apply();
}

bool Animation::play(std::string_view name) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) {
            m_playing = static_cast<int>(i);
            m_time = 0.0f;
            apply();
            return true;
        }
    return false;
}

void Animation::stop() { m_playing = -1; }

void Animation::onStart() {
    if (playAutomatically && !isPlaying()) play();
}

void Animation::update() {
    if (!animatePhysics) advance();
}

void Animation::fixedUpdate() {
    if (animatePhysics) advance();
}

void Animation::advance() {
    if (m_playing < 0) return;
    if (m_playing >= static_cast<int>(clips.size())) {  // the clips were replaced while playing
        m_playing = -1;
        return;
    }
    m_time += time().deltaTime() * speed;
    apply();
    if (m_time >= clips[static_cast<size_t>(m_playing)].length()) m_playing = -1;
}

void Animation::apply() {
    Vec3 p;
    Quat q;
    if (!clips[static_cast<size_t>(m_playing)].sample(m_time, p, q)) return;
    transform().setLocalPosition(p);
    transform().setLocalRotation(q);
}

}  // namespace engine
