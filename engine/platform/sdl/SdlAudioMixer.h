#pragma once
// AudioMixer on SDL_mixer: each clip is converted once to the device's format and played on a free
// mixing channel. Voice ids carry a generation so a reused channel never answers for an old voice.
// Lacks: streaming music, positional sound.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioMixer : public AudioMixer {
public:
    /// Opens the sound device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<SdlAudioMixer> open(std::string& error);
    ~SdlAudioMixer() override;

    int play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

private:
    SdlAudioMixer() = default;
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    int channelOf(int voice) const;

    std::unordered_map<const AudioClip*, Converted> m_chunks;
    std::vector<int> m_voiceOnChannel;   // the voice id each channel plays (0: none)
    int m_nextGeneration = 1;
    int m_frequency = 44100, m_channels = 2;
    std::uint16_t m_format = 0;
};

}  // namespace engine
