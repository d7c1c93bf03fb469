#pragma once
// Whether work may run on threads of its own. The desktop and headless builds have threads; the
// WebAssembly page has one thread only (no shared memory), where a std::async task with the async
// policy would never run and its future would wait for ever.

#include <future>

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

}  // namespace engine
