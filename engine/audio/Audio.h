#pragma once
// The engine's sound service: where audio sources play (the platform's mixer, or a WAV recorder in
// front of it) and the clock that ends voices on mixers without a device. One per engine, created on
// first use; it outlives scene loads.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Subsystem.h"

namespace engine {

class AudioMixer;
class WavRecorder;

class Audio : public Subsystem {
public:
    /// The engine's sound service, created on first use.
    static Audio& of(Engine& engine);
    explicit Audio(Engine& engine);
    /// Completes a recording still open.
    ~Audio() override;

    /// The mixer every audio source plays on.
    AudioMixer& mixer();
    /// From now on everything played is also mixed, on game time, into `file` (16-bit stereo
    /// 44.1 kHz WAV). False, with the reason in `error`, when the file cannot be written. Start it
    /// before anything plays.
    bool startRecording(const std::filesystem::path& file, std::string& error);
    /// Writes the end of the recording and closes it; false (and one log line) when the file could
    /// not be written whole. True when nothing is being recorded.
    bool finishRecording();
    /// The same, with what failed (the file and the system's reason) in `error` instead of the log.
    bool finishRecording(std::string& error);
    /// Seconds recorded so far (0 without a recording).
    double recordedSeconds() const;

    void frameStep(float dt) override;

private:
    Engine& m_engine;
    std::unique_ptr<WavRecorder> m_recorder;
    std::filesystem::path m_recordingFile;
};

}  // namespace engine
