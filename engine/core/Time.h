#pragma once
// The clocks of the frame loop. Game time is real time (capped per frame) times the time scale;
// 0 pauses routines, delayed calls, tweens and physics while real time keeps running.

namespace engine {

class Time {
public:
    /// Game seconds since the engine started.
    double time() const { return m_time; }
    /// Game seconds of this frame (the fixed step inside fixedUpdate and physics callbacks).
    float deltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    /// Game seconds of this frame, whatever the pass.
    float frameDeltaTime() const { return m_deltaTime; }
    /// Exponentially smoothed deltaTime, seconds.
    float smoothDeltaTime() const { return m_smoothDeltaTime; }
    /// Real seconds since the engine started, and of this frame (not scaled, not capped).
    double realTime() const { return m_realTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    /// Game seconds since the current scene was loaded.
    float timeSinceSceneLoad() const { return static_cast<float>(m_sceneTime); }
    /// The game-time factor: 1 running, 0 paused.
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float s) { m_timeScale = s < 0.0f ? 0.0f : s; }
    /// The physics step, seconds (one constant for the whole game).
    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    /// Largest real delta a single frame may advance game time by, seconds.
    float maximumDeltaTime() const { return m_maximumDeltaTime; }
    long long frameCount() const { return m_frameCount; }
    bool inFixedStep() const { return m_inFixedStep; }

private:
    friend class Engine;
    double m_time = 0.0, m_realTime = 0.0, m_sceneTime = 0.0, m_fixedTime = 0.0, m_accumulator = 0.0;
    float m_deltaTime = 0.0f, m_smoothDeltaTime = 0.0f, m_unscaledDeltaTime = 0.0f;
    float m_timeScale = 1.0f;
    float m_fixedDeltaTime = 1.0f / 240.0f;
    float m_maximumDeltaTime = 1.0f / 3.0f;
    long long m_frameCount = 0;
    bool m_inFixedStep = false;
    bool m_smoothStarted = false;
};

}  // namespace engine
