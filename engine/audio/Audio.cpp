#include "engine/audio/Audio.h"

#include "engine/audio/WavRecorder.h"
#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Audio& Audio::of(Engine& engine) {
    if (auto* a = engine.subsystem<Audio>()) return *a;
    return engine.addSubsystem<Audio>(engine);
}

Audio::Audio(Engine& engine) : m_engine(engine) {}

Audio::~Audio() { finishRecording(); }

AudioMixer& Audio::mixer() {
    if (m_recorder) return *m_recorder;
    return m_engine.platform().audio();
}

bool Audio::startRecording(const std::filesystem::path& file, std::string& error) {
    // Once sources hold the recorder's voice ids it stays in the path, file or no file.
    if (!m_recorder)
        m_recorder =
            std::make_unique<WavRecorder>(m_engine.platform().audio(), [this] { return m_engine.time().time(); });
    m_recordingFile = file;
    return m_recorder->open(file, error);
}

bool Audio::finishRecording() {
    std::string error;
    if (finishRecording(error)) return true;
    Log::error("audio: " + error);
    return false;
}

bool Audio::finishRecording(std::string& error) {
    if (!m_recorder || !m_recorder->isOpen()) return true;
    if (m_recorder->finish()) return true;
    error = "the recording " + m_recordingFile.string() + " could not be written whole: " + m_recorder->error();
    return false;
}

double Audio::recordedSeconds() const { return m_recorder ? m_recorder->recordedSeconds() : 0.0; }

void Audio::frameStep(float dt) {
    mixer().advance(dt);
    if (m_recorder) m_recorder->catchUp();
}

}  // namespace engine
