#include "engine/platform/sdl/SdlAudioMixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
constexpr int CHANNELS = 32;
constexpr int CHANNEL_BITS = 8;   // voice id = generation << CHANNEL_BITS | channel
}  // namespace

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioMixer> m(new SdlAudioMixer());
    Mix_QuerySpec(&m->m_frequency, &m->m_format, &m->m_channels);
    Mix_AllocateChannels(CHANNELS);
    m->m_voiceOnChannel.assign(CHANNELS, 0);
    return m;
}

SdlAudioMixer::~SdlAudioMixer() {
    Mix_HaltChannel(-1);
    for (auto& [key, c] : m_chunks) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioMixer::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = m_chunks.find(clip.get());
    // A clip freed and another allocated at the same address must not reuse the old samples.
    if (it != m_chunks.end() && it->second.clip.lock() == clip) return it->second.chunk;
    if (it != m_chunks.end()) {
        Mix_FreeChunk(it->second.chunk);
        m_chunks.erase(it);
    }
    if (clip->samples.empty() || clip->sampleRate <= 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate, m_format, static_cast<Uint8>(m_channels),
                          m_frequency) < 0)
        return nullptr;
    Converted c;
    c.clip = clip;
    const int inBytes = static_cast<int>(clip->samples.size() * sizeof(float));
    cvt.len = inBytes;
    c.bytes.resize(static_cast<size_t>(inBytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c.bytes.data(), clip->samples.data(), static_cast<size_t>(inBytes));
    cvt.buf = c.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    c.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : inBytes));
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    m_chunks.emplace(clip.get(), std::move(c));
    return chunk;
}

int SdlAudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) return 0;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    const int voice = (m_nextGeneration++ << CHANNEL_BITS) | channel;
    if (m_nextGeneration > (1 << 20)) m_nextGeneration = 1;
    m_voiceOnChannel[static_cast<size_t>(channel)] = voice;
    return voice;
}

int SdlAudioMixer::channelOf(int voice) const {
    if (voice <= 0) return -1;
    const int channel = voice & ((1 << CHANNEL_BITS) - 1);
    if (channel >= CHANNELS || m_voiceOnChannel[static_cast<size_t>(channel)] != voice) return -1;
    return channel;
}

void SdlAudioMixer::stop(int voice) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_voiceOnChannel[static_cast<size_t>(channel)] = 0;
}

void SdlAudioMixer::setVolume(int voice, float volume) {
    const int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

bool SdlAudioMixer::isPlaying(int voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
