#pragma once
// Test helper: reads back a 16-bit PCM WAV file as the recorder writes it, and measures its level
// over a stretch of time.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TestSupport {

struct WavFile {
    bool valid = false;
    int rate = 0, channels = 0, bits = 0, format = 0;
    std::uint32_t riffSize = 0, dataSize = 0;
    std::vector<std::int16_t> samples;  // interleaved

    long long frames() const { return channels ? static_cast<long long>(samples.size()) / channels : 0; }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0.0; }
    /// Largest |sample| in [from, to) seconds, 0..1.
    float peak(double from, double to) const {
        int top = 0;
        for (long long i = first(from); i < first(to); ++i)
            top = std::max(top, std::abs(static_cast<int>(samples[static_cast<size_t>(i)])));
        return static_cast<float>(top) / 32768.0f;
    }
    /// Root mean square over [from, to) seconds, 0..1.
    float rms(double from, double to) const {
        double sum = 0.0;
        const long long a = first(from), b = first(to);
        for (long long i = a; i < b; ++i) sum += std::pow(samples[static_cast<size_t>(i)] / 32768.0, 2);
        return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
    }

private:
    long long first(double t) const {
        return std::clamp<long long>(static_cast<long long>(t * rate) * channels, 0,
                                     static_cast<long long>(samples.size()));
    }
};

/// A WAV file name in the temporary folder that no other test process (of this worktree or another
/// one on the same machine) uses at the same time.
inline std::filesystem::path privateTempWav(const std::string& stem) {
    return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + ".wav");
}

inline std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

/// The file's canonical 44-byte header and its samples; `valid` false when it is not such a file.
inline WavFile readWav(const std::filesystem::path& file) {
    WavFile w;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVEfmt ", 8) != 0 ||
        std::memcmp(&bytes[36], "data", 4) != 0)
        return w;
    w.riffSize = le(&bytes[4], 4);
    w.format = static_cast<int>(le(&bytes[20], 2));
    w.channels = static_cast<int>(le(&bytes[22], 2));
    w.rate = static_cast<int>(le(&bytes[24], 4));
    w.bits = static_cast<int>(le(&bytes[34], 2));
    w.dataSize = le(&bytes[40], 4);
    w.samples.resize((bytes.size() - 44) / 2);
    std::memcpy(w.samples.data(), &bytes[44], w.samples.size() * 2);
    w.valid = true;
    return w;
}

}  // namespace TestSupport
