#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
// Accumulated frame times drift by a few ulps; a wait that ends within this of now is over.
constexpr double kTimeEpsilon = 1e-7;
} // namespace

Scheduler::~Scheduler() {
    stopAll();
}

void Scheduler::start(Component& owner, Routine&& routine) {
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
    Running self{e.handle, e.owner, false, running_};
    running_ = &self;
    e.handle.promise().wait = WaitKind::None;
    e.handle.resume();
    running_ = self.outer;
    if (self.stopped || e.handle.done()) {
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
    // Routines started during this pass were already run once and wait for a later frame. The
    // routines that go on are packed to the front as the pass goes; a slot left behind is emptied
    // at once, so that a stop made meanwhile never finds a routine twice.
    const std::size_t count = entries_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Work on a copy: the vector may grow while the routine runs.
        Entry e = entries_[i];
        if (!e.handle) {
            continue;
        }
        if (due(e.handle.promise()) && !step(e)) {
            entries_[i].handle = {};
            continue;
        }
        if (kept != i) {
            entries_[kept] = e;
            entries_[i].handle = {};
        }
        ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept),
                   entries_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scheduler::stopOwnedBy(Component& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    for (Running* r = running_; r; r = r->outer) {
        if (r->owner == &owner) {
            r->stopped = true;
        }
    }
    for (auto& e : entries_) {
        if (e.owner != &owner || !e.handle) {
            continue;
        }
        bool isRunning = false;
        for (Running* r = running_; r && !isRunning; r = r->outer) {
            isRunning = r->handle == e.handle;
        }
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
