#include "engine/audio/VoiceCursor.h"

#include <cmath>

namespace engine {

bool VoiceCursor::mix(const AudioClip& clip, double rate, bool loop, float gainFrom, float gainTo, float* out,
                      int frames, int stride) {
    const auto n = static_cast<long long>(clip.samples().size());
    if (n == 0) return false;
    const float* s = clip.samples().data();
    const float gainStep = frames > 0 ? (gainTo - gainFrom) / static_cast<float>(frames) : 0.0f;
    float gain = gainFrom;
    for (int i = 0; i < frames; ++i) {
        if (loop) {
            if (position >= static_cast<double>(n)) position = std::fmod(position, static_cast<double>(n));
        } else if (position >= static_cast<double>(n - 1)) {
            return false;
        }
        const auto at = static_cast<long long>(position);
        const float frac = static_cast<float>(position - static_cast<double>(at));
        const float a = s[at];
        const float b = s[at + 1 < n ? at + 1 : 0];
        out[static_cast<long long>(i) * stride] += gain * (a + (b - a) * frac);
        position += rate;
        gain += gainStep;
    }
    return true;
}

}  // namespace engine
