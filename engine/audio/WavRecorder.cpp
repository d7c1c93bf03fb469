#include "engine/audio/WavRecorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int CHANNELS = 2;
constexpr int BLOCK = 4096;  // frames mixed and written at a time
constexpr int RAMP = 256;    // frames over which a volume change or a stop glides, so nothing clicks

void putLe(std::uint8_t* p, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The canonical 44-byte header of a PCM WAV file holding `frames` frames.
std::vector<std::uint8_t> header(long long frames) {
    const auto dataBytes = static_cast<std::uint32_t>(frames * CHANNELS * 2);
    std::vector<std::uint8_t> h(44);
    std::memcpy(h.data(), "RIFF", 4);
    putLe(&h[4], 36 + dataBytes, 4);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    putLe(&h[16], 16, 4);  // fmt chunk size
    putLe(&h[20], 1, 2);   // PCM
    putLe(&h[22], CHANNELS, 2);
    putLe(&h[24], WavRecorder::RATE, 4);
    putLe(&h[28], WavRecorder::RATE * CHANNELS * 2, 4);  // bytes per second
    putLe(&h[32], CHANNELS * 2, 2);                      // bytes per frame
    putLe(&h[34], 16, 2);                                // bits per sample
    std::memcpy(&h[36], "data", 4);
    putLe(&h[40], dataBytes, 4);
    return h;
}
}  // namespace

WavRecorder::WavRecorder(AudioMixer& output, std::function<double()> clock)
    : m_output(output), m_clock(std::move(clock)) {}

WavRecorder::~WavRecorder() { finish(); }

bool WavRecorder::open(const std::filesystem::path& file, std::string& error) {
    finish();
    m_file = std::fopen(file.c_str(), "wb");
    if (!m_file) {
        error = std::strerror(errno);
        return false;
    }
    const std::vector<std::uint8_t> h = header(0);
    if (std::fwrite(h.data(), 1, h.size(), m_file) != h.size()) {
        error = std::strerror(errno);
        std::fclose(m_file);
        m_file = nullptr;
        return false;
    }
    m_startTime = m_clock();
    m_written = 0;
    m_onDisk = 0;
    m_limiter = PeakLimiter{RATE};
    m_failed = false;
    m_error.clear();
    return true;
}

void WavRecorder::fail(const char* what) {
    if (m_failed) return;
    m_failed = true;
    m_error = std::string(what) + " (" + (errno ? std::strerror(errno) : "an unknown error") + ")";
}

bool WavRecorder::finish() {
    if (!m_file) return true;
    catchUp();
    writeHeader();
    // A file that could not be written whole ends after the data its header counts.
    if (m_failed) {
        std::fflush(m_file);
        (void)::ftruncate(::fileno(m_file), static_cast<off_t>(44 + m_onDisk * CHANNELS * 2));
    } else if (::fsync(::fileno(m_file)) != 0 && errno != EINVAL && errno != EROFS) {
        fail("cannot sync the file");  // a device or pipe (EINVAL) has nothing to sync
    }
    errno = 0;
    if (std::fclose(m_file) != 0) fail("cannot close the file");
    m_file = nullptr;
    return !m_failed;
}

long long WavRecorder::clockFrame() const { return std::llround((m_clock() - m_startTime) * RATE); }

void WavRecorder::catchUp() {
    if (!m_file) {
        // Nothing to write: voices are only kept for as long as they play.
        const long long now = clockFrame();
        std::erase_if(m_voices, [now](const Voice& v) { return v.stopping || (!v.loop && now >= v.endFrame); });
        return;
    }
    const long long target = clockFrame();
    const long long before = m_written;
    while (m_written < target) render(std::min<long long>(BLOCK, target - m_written));
    // A run that is killed never reaches finish(): every second the header is brought up to date,
    // so the file on disk is a whole WAV file up to the last second.
    if (m_written / RATE != before / RATE) writeHeader();
}

void WavRecorder::writeHeader() {
    // The header counts only what has reached the file: the data goes out first, and a failed write
    // (a full disk) leaves the count where the last whole write left it.
    errno = 0;
    if (!m_failed && std::fflush(m_file) != 0) fail("cannot write the sound");
    if (!m_failed) m_onDisk = m_written;
    const std::vector<std::uint8_t> h = header(m_onDisk);
    errno = 0;
    if (std::fseek(m_file, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), m_file) != h.size() ||
        std::fflush(m_file) != 0)
        fail("cannot write the header");
    if (std::fseek(m_file, 0, SEEK_END) != 0) fail("cannot write the header");
}

void WavRecorder::render(long long frames) {
    const int n = static_cast<int>(frames);
    const auto size = static_cast<size_t>(n);
    m_left.assign(size, 0.0f);
    m_right.assign(size, 0.0f);
    for (Voice& v : m_voices) {
        // A change of volume or of place glides over the first RAMP frames; the rest of the block holds it.
        const int ramp = std::min(n, RAMP);
        const float k = static_cast<float>(ramp) / RAMP;
        const float to = v.gain + (v.target - v.gain) * k;
        const float leftTo = v.left + (v.leftTarget - v.left) * k, rightTo = v.right + (v.rightTarget - v.right) * k;
        m_voice.assign(size, 0.0f);
        bool more = v.cursor.mix(*v.clip, v.rate, v.loop, v.gain, to, m_voice.data(), ramp, 1);
        v.gain = to;
        if (more && n > ramp)
            more = v.cursor.mix(*v.clip, v.rate, v.loop, v.gain, v.gain, m_voice.data() + ramp, n - ramp, 1);
        for (int i = 0; i < n; ++i) {
            const float t = i < ramp ? static_cast<float>(i) / static_cast<float>(ramp) : 1.0f;
            const float s = m_voice[static_cast<size_t>(i)];
            m_left[static_cast<size_t>(i)] += s * (v.left + (leftTo - v.left) * t);
            m_right[static_cast<size_t>(i)] += s * (v.right + (rightTo - v.right) * t);
        }
        v.left = leftTo;
        v.right = rightTo;
        if (!more || (v.stopping && v.gain <= 0.0f)) v.clip.reset();
    }
    std::erase_if(m_voices, [](const Voice& v) { return !v.clip; });
    m_mix.resize(size * CHANNELS);
    for (size_t i = 0; i < size; ++i) {
        m_mix[i * 2] = m_left[i];
        m_mix[i * 2 + 1] = m_right[i];
    }
    m_limiter.process(m_mix.data(), n, CHANNELS);
    m_pcm.resize(size * CHANNELS);
    for (size_t i = 0; i < m_mix.size(); ++i)
        m_pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(m_mix[i], -1.0f, 1.0f) * 32767.0f));
    // The file is little-endian, as is every machine the game runs on. After a failed write nothing
    // more is written: the voices still play on, the file keeps what it holds.
    errno = 0;
    if (!m_failed && std::fwrite(m_pcm.data(), sizeof(std::int16_t), m_pcm.size(), m_file) != m_pcm.size())
        fail("cannot write the sound");
    m_written += n;
}

WavRecorder::Voice* WavRecorder::find(int voice) {
    for (Voice& v : m_voices)
        if (v.id == voice && !v.stopping) return &v;
    return nullptr;
}

const WavRecorder::Voice* WavRecorder::find(int voice) const {
    for (const Voice& v : m_voices)
        if (v.id == voice && !v.stopping) return &v;
    return nullptr;
}

int WavRecorder::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float pitch, float pan) {
    if (!clip || clip->samples().empty() || clip->sampleRate <= 0) return 0;
    catchUp();
    Voice v;
    v.id = m_next++;
    v.outputId = m_output.play(clip, volume, loop, pitch, pan);
    panGains(pan, v.left, v.right);
    v.leftTarget = v.left;
    v.rightTarget = v.right;
    v.rate = static_cast<double>(clip->sampleRate) * std::max(pitch, 0.01f) / RATE;
    v.loop = loop;
    v.gain = v.target = std::clamp(volume, 0.0f, 1.0f);
    v.endFrame = clockFrame() + static_cast<long long>(std::ceil(static_cast<double>(clip->samples().size()) / v.rate));
    v.clip = std::move(clip);
    m_voices.push_back(std::move(v));
    return m_voices.back().id;
}

void WavRecorder::stop(int voice) {
    Voice* v = find(voice);
    if (!v) return;
    catchUp();
    m_output.stop(v->outputId);
    v->stopping = true;
    v->target = 0.0f;
}

void WavRecorder::setVolume(int voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    catchUp();
    m_output.setVolume(v->outputId, volume);
    v->target = std::clamp(volume, 0.0f, 1.0f);
}

void WavRecorder::setPitch(int voice, float pitch) {
    Voice* v = find(voice);
    if (!v || !v->loop) return;
    catchUp();
    m_output.setPitch(v->outputId, pitch);
    v->rate = static_cast<double>(v->clip->sampleRate) * std::max(pitch, 0.01f) / RATE;
}

void WavRecorder::setPan(int voice, float pan) {
    Voice* v = find(voice);
    if (!v) return;
    catchUp();
    m_output.setPan(v->outputId, pan);
    panGains(pan, v->leftTarget, v->rightTarget);
}

bool WavRecorder::isPlaying(int voice) const {
    const Voice* v = find(voice);
    return v && (v->loop || clockFrame() < v->endFrame);
}

}  // namespace engine
