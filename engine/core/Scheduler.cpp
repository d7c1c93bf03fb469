#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

// Waits store their wake-up time in the promise; the scheduler reads it after the resume returns.
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.realTime = realTime;
    p.wakeAt = (p.scheduler ? p.scheduler->now(realTime) : 0.0) + seconds;
}

Scheduler::~Scheduler() {
    for (auto& e : m_entries)
        if (e->handle) e->handle.destroy();
}

RoutineId Scheduler::start(Component* owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->handle = routine.release();
    entry->handle.promise().scheduler = this;
    entry->id = m_nextId++;
    Entry& e = *entry;
    m_entries.push_back(std::move(entry));
    resume(e);
    return e.alive ? e.id : 0;
}

RoutineId Scheduler::invokeAfter(Component* owner, float seconds, std::function<void()> fn, bool realTime) {
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->call = std::move(fn);
    entry->realTime = realTime;
    entry->wakeAt = now(realTime) + seconds;
    entry->suspendFrame = m_frame;
    entry->id = m_nextId++;
    RoutineId id = entry->id;
    m_entries.push_back(std::move(entry));
    return id;
}

Scheduler::Entry* Scheduler::find(RoutineId id) {
    for (auto& e : m_entries)
        if (e->id == id && e->alive) return e.get();
    return nullptr;
}

void Scheduler::kill(Entry& e) {
    if (!e.alive) return;
    e.alive = false;
    // A routine that stops itself (or its owner) keeps its frame until its resume has returned.
    if (e.handle && !e.running) {
        e.handle.destroy();
        e.handle = {};
    }
    if (!e.running) e.call = nullptr;
}

void Scheduler::stop(RoutineId id) {
    if (Entry* e = find(id)) kill(*e);
}

void Scheduler::stopRoutines(const Component* owner) {
    for (auto& e : m_entries)
        if (e->owner == owner && e->handle) kill(*e);
}

void Scheduler::cancelInvokes(const Component* owner) {
    for (auto& e : m_entries)
        if (e->owner == owner && !e->handle) kill(*e);
}

int Scheduler::count(const Component* owner) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [owner](const auto& e) {
        return e->alive && (owner == nullptr || e->owner == owner);
    }));
}

void Scheduler::resume(Entry& e) {
    e.running = true;
    ++m_depth;
    if (e.handle) {
        e.handle.resume();
        if (e.handle.done())
            e.alive = false;
        else {
            e.wakeAt = e.handle.promise().wakeAt;
            e.realTime = e.handle.promise().realTime;
            e.suspendFrame = m_frame;
        }
    } else {
        auto fn = std::move(e.call);
        e.alive = false;
        fn();
    }
    --m_depth;
    e.running = false;
    if (!e.alive) {
        if (e.handle) e.handle.destroy();
        e.handle = {};
        e.call = nullptr;
    }
}

void Scheduler::runDue(long long frame) {
    m_frame = frame;
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = m_entries[i].get();
        if (!e->alive || e->running || e->suspendFrame == frame) continue;
        // A small tolerance so that 180 frames of 1/60 s make exactly the 3 s they should.
        if (now(e->realTime) + 1e-6 < e->wakeAt) continue;
        resume(*e);
    }
    if (m_depth == 0) compact();
}

void Scheduler::compact() {
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->alive && !e->running; }),
        m_entries.end());
}

}  // namespace engine
