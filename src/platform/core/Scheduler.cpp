#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Accumulated frame times drift by a few ulps; a wait that ends within this of now is over.
constexpr double kTimeEpsilon = 1e-7;
} // namespace

Scheduler::~Scheduler() {
    stopAll();
}

void Scheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) {
        return;
    }
    h.promise().scheduler = this;
    Entry e{h, &owner};
    ++owner.routineCount_;
    ++live_;
    if (step(e)) {
        entries_.push_back(e);
    }
}

bool Scheduler::due(const Routine::promise_type& p) const {
    switch (p.wait) {
    case WaitKind::None:
        return true;
    case WaitKind::NextFrame:
        return time_.frameCount() > p.waitFrame;
    case WaitKind::GameSeconds:
        return time_.time() + kTimeEpsilon >= p.waitUntil;
    case WaitKind::RealSeconds:
        return time_.realtimeSinceStartup() + kTimeEpsilon >= p.waitUntil;
    }
    return true;
}

bool Scheduler::step(Entry& e) {
    // Routines may start or stop other routines (or themselves) while they run, so the running
    // ones form a stack; a stop only flags those and they end when they next suspend.
    running_.push_back({e.handle, e.owner, false});
    e.handle.promise().wait = WaitKind::None;
    e.handle.resume();
    bool stopped = running_.back().stopped;
    running_.pop_back();
    if (stopped || e.handle.done()) {
        finish(e);
        return false;
    }
    return true;
}

void Scheduler::finish(Entry& e) {
    if (!e.handle) {
        return;
    }
    e.handle.destroy();
    e.handle = {};
    if (e.owner) {
        --e.owner->routineCount_;
    }
    --live_;
}

void Scheduler::resumeDue() {
    // Routines started during this pass were already run once and wait for a later frame.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].handle || !due(entries_[i].handle.promise())) {
            continue;
        }
        // Work on a copy: the vector may grow while the routine runs.
        Entry e = entries_[i];
        if (!step(e)) {
            entries_[i].handle = {};
        }
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
        entries_.end());
}

void Scheduler::stopOwnedBy(Component& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    for (auto& r : running_) {
        if (r.owner == &owner) {
            r.stopped = true;
        }
    }
    for (auto& e : entries_) {
        if (e.owner != &owner || !e.handle) {
            continue;
        }
        bool isRunning = std::any_of(running_.begin(), running_.end(),
                                     [&](const Running& r) { return r.handle == e.handle; });
        if (!isRunning) {
            finish(e);
        }
    }
}

void Scheduler::stopAll() {
    for (auto& e : entries_) {
        finish(e);
    }
    entries_.clear();
}

} // namespace engine
