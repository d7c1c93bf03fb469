#pragma once
// Whether work may run on threads of its own. The desktop and headless builds have threads; the
// WebAssembly page has one thread only (no shared memory), where a std::async task with the async
// policy would never run and its future would wait for ever.

#include <future>
#include <new>
#include <system_error>
#include <type_traits>
#include <utility>

namespace engine {

/// The launch policy for work that may run beside the frame: a thread of its own where the platform
/// has threads, else when its result is first asked for.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr std::launch WORKER_LAUNCH = std::launch::deferred;
inline constexpr bool WORKER_THREADS = false;
#else
inline constexpr std::launch WORKER_LAUNCH = std::launch::async;
/// Whether a std::thread of its own can be started.
inline constexpr bool WORKER_THREADS = true;
#endif

/// Starts `fn` on a thread of its own where the platform has threads. Where none can be started just
/// now (no memory for its stack, the process's thread limit), the work is not lost and the game does
/// not end: it runs on the thread that first asks the future for its result.
template <class Fn>
std::future<std::invoke_result_t<std::decay_t<Fn>>> runBeside(Fn&& fn) {
    if constexpr (WORKER_THREADS) {
        try {
            return std::async(std::launch::async, fn);
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
    }
    return std::async(std::launch::deferred, std::forward<Fn>(fn));
}

}  // namespace engine
