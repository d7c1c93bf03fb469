#include "engine/platform/sdl/SdlAudioMixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {
constexpr int CHANNEL_BITS = 8;  // voice id = generation << CHANNEL_BITS | channel
static_assert(SdlAudioMixer::MAX_CHANNELS <= (1 << CHANNEL_BITS));
constexpr int STOP_FADE_MS = 12;     // a stopped voice fades this fast rather than click
constexpr int DEVICE_FRAMES = 1024;  // the sound device's block
constexpr std::size_t LOOP_SCRATCH_FRAMES = 4 * DEVICE_FRAMES;

// The sound libraries under SDL (ALSA above all) print their own complaints straight to the error
// stream while a device is looked for; the game says in one line of its own what it found.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (m_saved < 0) return;
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};

int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// SDL_mixer's panning effect (under its audio lock, applied after a loop's own effect).
void applyPan(int channel, float pan) {
    float left = 1.0f, right = 1.0f;
    panGains(pan, left, right);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255.0f)),
                   static_cast<Uint8>(std::lround(right * 255.0f)));
}

int pitchKey(float pitch) { return std::max(1, static_cast<int>(std::lround(pitch * 100.0f))); }

// Channel effect of a looping voice: replaces the channel's samples with the clip read at the
// voice's present pitch. Runs on the sound thread; the channel's volume is applied after it.
void loopEffect(int, void* stream, int len, void* udata) {
    auto& loop = *static_cast<SdlAudioMixer::Loop*>(udata);
    const int bytes =
        loop.outFormat == AUDIO_F32SYS ? static_cast<int>(sizeof(float)) : static_cast<int>(sizeof(Sint16));
    const int frames = len / bytes / loop.outChannels;
    if (static_cast<int>(loop.scratch.size()) < frames) loop.scratch.resize(static_cast<size_t>(frames));
    std::fill(loop.scratch.begin(), loop.scratch.begin() + frames, 0.0f);
    const double rate =
        static_cast<double>(loop.clip->sampleRate) * loop.pitch.load(std::memory_order_relaxed) / loop.outRate;
    loop.cursor.mix(*loop.clip, rate, true, 1.0f, 1.0f, loop.scratch.data(), frames, 1);
    if (loop.outFormat == AUDIO_F32SYS) {
        auto* out = static_cast<float*>(stream);
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < loop.outChannels; ++c)
                out[i * loop.outChannels + c] = loop.scratch[static_cast<size_t>(i)];
        return;
    }
    auto* out = static_cast<Sint16*>(stream);
    for (int i = 0; i < frames; ++i) {
        const auto s =
            static_cast<Sint16>(std::lround(std::clamp(loop.scratch[static_cast<size_t>(i)], -1.0f, 1.0f) * 32767.0f));
        for (int c = 0; c < loop.outChannels; ++c) out[i * loop.outChannels + c] = s;
    }
}

// The whole mix, every channel added up, on the sound thread just before it goes to the device.
void masterBus(void* udata, Uint8* stream, int len) {
    auto& master = *static_cast<SdlAudioMixer::Master*>(udata);
    const int frames = len / static_cast<int>(sizeof(float)) / master.channels;
    master.limiter.process(reinterpret_cast<float*>(stream), frames, master.channels);
}
}  // namespace

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::open(std::string& error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // A float mix: SDL_mixer adds 16-bit channels with saturation, float ones without, so only a float
    // sum still holds a loud moment's peaks for the limiter to bring down rather than clipped.
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, DEVICE_FRAMES) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioMixer> m(new SdlAudioMixer());
    Mix_QuerySpec(&m->m_frequency, &m->m_format, &m->m_channels);
    if (m->m_format == AUDIO_F32SYS && m->m_channels > 0) {
        // The mixer's one post-mix hook is the master bus: nothing else in the game sets one.
        m->m_master = std::make_unique<Master>(m->m_frequency, m->m_channels);
        Mix_SetPostMix(masterBus, m->m_master.get());
    }
    Mix_AllocateChannels(FIRST_CHANNELS);
    m->m_voiceOnChannel.assign(FIRST_CHANNELS, 0);
    m->m_loops.resize(FIRST_CHANNELS);
    return m;
}

SdlAudioMixer::~SdlAudioMixer() {
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [key, c] : m_chunks) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::release(Converted& c) {
    // A channel still reading the samples must let go of them first.
    for (int ch = 0; ch < channels(); ++ch)
        if (Mix_GetChunk(ch) == c.chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(c.chunk);
}

Mix_Chunk* SdlAudioMixer::chunkFor(const std::shared_ptr<const AudioClip>& clip, int key) {
    const Key k{clip.get(), key};
    auto it = m_chunks.find(k);
    // A clip freed and another allocated at the same address must not reuse the old samples.
    if (it != m_chunks.end() && it->second.clip.lock() == clip) return it->second.chunk;
    if (it != m_chunks.end()) {
        release(it->second);
        m_chunks.erase(it);
    }
    if (clip->samples().empty() || clip->sampleRate <= 0) return nullptr;
    // Read as if recorded at a rate `pitch` times its own, the clip comes out at that pitch.
    const int sourceRate =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(clip->sampleRate) * key / 100.0)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sourceRate, m_format, static_cast<Uint8>(m_channels), m_frequency) < 0)
        return nullptr;
    Converted c;
    c.clip = clip;
    const int inBytes = static_cast<int>(clip->samples().size() * sizeof(float));
    cvt.len = inBytes;
    c.bytes.resize(static_cast<size_t>(inBytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c.bytes.data(), clip->samples().data(), static_cast<size_t>(inBytes));
    cvt.buf = c.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    c.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : inBytes));
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    m_chunks.emplace(k, std::move(c));
    return chunk;
}

int SdlAudioMixer::freeChannel() {
    for (int ch = 0; ch < channels(); ++ch)
        if (!Mix_Playing(ch)) return ch;
    if (channels() >= MAX_CHANNELS) return -1;
    // Every channel is busy: take more rather than cut a sound off.
    const int first = channels();
    const int count = std::min(MAX_CHANNELS, first * 2);
    Mix_AllocateChannels(count);
    m_voiceOnChannel.resize(static_cast<size_t>(count), 0);
    m_loops.resize(static_cast<size_t>(count));
    return first;
}

int SdlAudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float pitch, float pan) {
    if (!clip) return 0;
    // A loop is read at its pitch by its channel's effect; a one-shot is converted at its pitch.
    const bool effectLoop = loop && (m_format == AUDIO_F32SYS || m_format == AUDIO_S16SYS);
    Mix_Chunk* chunk = chunkFor(clip, effectLoop ? 100 : pitchKey(pitch));
    if (!chunk) return 0;
    const int channel = freeChannel();
    if (channel < 0) return 0;
    // An idle channel may still have been read by the sound thread's last block, and nothing orders that
    // read before ours. Unregistering takes SDL_mixer's audio lock: once it returns the callback has let
    // go of this channel's loop state, and its reads happen before the writes below.
    Mix_UnregisterAllEffects(channel);
    if (effectLoop) {
        auto& state = m_loops[static_cast<size_t>(channel)];
        if (!state) state = std::make_unique<Loop>();
        state->clip = clip;
        state->cursor = VoiceCursor{};
        state->pitch.store(std::max(pitch, 0.01f));
        state->outRate = m_frequency;
        state->outChannels = m_channels;
        state->outFormat = m_format;
        // Room for a device block and more, here rather than on the sound thread in its first block.
        if (state->scratch.size() < LOOP_SCRATCH_FRAMES) state->scratch.resize(LOOP_SCRATCH_FRAMES);
        // Registering takes the lock too, so the sound thread sees the state whole.
        Mix_RegisterEffect(channel, loopEffect, nullptr, state.get());
    } else if (auto& state = m_loops[static_cast<size_t>(channel)]) {
        state->clip.reset();  // this voice is no loop: a pitch change leaves it alone
    }
    if (pan != 0.0f) applyPan(channel, pan);
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
        Mix_UnregisterAllEffects(channel);
        return 0;
    }
    const int voice = (m_nextGeneration++ << CHANNEL_BITS) | channel;
    if (m_nextGeneration > (1 << 20)) m_nextGeneration = 1;
    m_voiceOnChannel[static_cast<size_t>(channel)] = voice;
    return voice;
}

int SdlAudioMixer::channelOf(int voice) const {
    if (voice <= 0) return -1;
    const int channel = voice & ((1 << CHANNEL_BITS) - 1);
    if (channel >= channels() || m_voiceOnChannel[static_cast<size_t>(channel)] != voice) return -1;
    return channel;
}

void SdlAudioMixer::stop(int voice) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    if (Mix_FadeOutChannel(channel, STOP_FADE_MS) == 0) Mix_HaltChannel(channel);
    m_voiceOnChannel[static_cast<size_t>(channel)] = 0;
}

void SdlAudioMixer::setVolume(int voice, float volume) {
    const int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

void SdlAudioMixer::setPitch(int voice, float pitch) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    if (const auto& state = m_loops[static_cast<size_t>(channel)]; state && state->clip)
        state->pitch.store(std::max(pitch, 0.01f), std::memory_order_relaxed);
}

void SdlAudioMixer::setPan(int voice, float pan) {
    const int channel = channelOf(voice);
    if (channel >= 0) applyPan(channel, pan);
}

bool SdlAudioMixer::isPlaying(int voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
