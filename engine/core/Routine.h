#pragma once
// Timed sequences as C++20 coroutines, owned by a component and resumed by the frame loop (step 7).
//
//   Routine GameScript::resetPins() {
//       co_await waitSeconds(3.0f);   // game time: stands still while the time scale is 0
//       ...
//   }
//   startRoutine(resetPins());        // the first step runs at once, inside this call

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        double wakeAt = 0.0;    // seconds on the clock chosen below
        bool realTime = false;  // wait on real time instead of game time
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() { return std::exchange(m_handle, {}); }
    bool valid() const { return static_cast<bool>(m_handle); }

private:
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

/// Awaitable: suspends the routine for `seconds` of game time (0 resumes in the next frame).
struct WaitSeconds {
    float seconds;
    bool realTime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Suspends for `seconds` of game time; resumes in step 7 of the frame in which they have elapsed.
inline WaitSeconds waitSeconds(float seconds) { return {seconds, false}; }
/// Suspends for `seconds` of real time (keeps running while the game is paused).
inline WaitSeconds waitRealSeconds(float seconds) { return {seconds, true}; }
/// Suspends until the next frame's routine step.
inline WaitSeconds nextFrame() { return {0.0f, false}; }

/// Identifies a started routine so that it can be stopped; 0 is "none".
using RoutineId = std::uint64_t;

}  // namespace engine
