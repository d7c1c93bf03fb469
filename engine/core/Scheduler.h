#pragma once
// Runs routines and delayed calls on game time (or real time) for the frame loop's step 7.
// Allowed while it runs: starting, stopping and cancelling anything, including the entry being
// resumed; entries created during the step wait for the next frame.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts `routine` for `owner`, running its first step at once. Returns 0 when it already finished.
    RoutineId start(Component* owner, Routine routine);
    /// Calls `fn` once, `seconds` later on game time (or real time), unless cancelled first.
    RoutineId invokeAfter(Component* owner, float seconds, std::function<void()> fn, bool realTime = false);
    /// Stops one routine or delayed call; unknown ids are ignored.
    void stop(RoutineId id);
    /// Stops every routine of `owner` (delayed calls stay).
    void stopRoutines(const Component* owner);
    /// Cancels every delayed call of `owner`.
    void cancelInvokes(const Component* owner);
    /// Number of live routines and delayed calls of `owner` (both when owner is null).
    int count(const Component* owner = nullptr) const;

    /// Resumes everything that is due; called once per frame.
    void runDue(long long frame);
    /// Clocks read by waits: game seconds and real seconds since start.
    void setClocks(double gameTime, double realTime) {
        m_gameTime = gameTime;
        m_realTime = realTime;
    }
    double now(bool realTime) const { return realTime ? m_realTime : m_gameTime; }
    long long frame() const { return m_frame; }
    void setFrame(long long frame) { m_frame = frame; }

private:
    friend struct WaitSeconds;
    struct Entry {
        Component* owner = nullptr;
        Routine::Handle handle;      // a routine, or
        std::function<void()> call;  // a delayed call
        double wakeAt = 0.0;
        bool realTime = false;
        RoutineId id = 0;
        long long suspendFrame = -1;  // nothing resumes in the frame it suspended in
        bool alive = true;
        bool running = false;
    };
    Entry* find(RoutineId id);
    void kill(Entry& e);
    void resume(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    RoutineId m_nextId = 1;
    double m_gameTime = 0.0, m_realTime = 0.0;
    long long m_frame = 0;
    int m_depth = 0;
};

}  // namespace engine
