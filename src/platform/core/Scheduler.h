#pragma once
// Keeps the suspended routines of all components and resumes those whose wait is over.
#include "platform/core/Routine.h"

#include <vector>

namespace engine {

class Component;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void start(Component& owner, Routine&& routine);
    // Phase 6: resumes every routine whose wait is over, in the order they were started.
    void resumeDue();
    void stopOwnedBy(Component& owner);
    void stopAll();
    std::size_t size() const { return live_; }

    const Time& time() const { return time_; }

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
    };
    bool due(const Routine::promise_type& p) const;
    // Runs the routine until it waits or ends; false when it has ended (and was freed).
    bool step(Entry& e);
    void finish(Entry& e);

    const Time& time_;
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    // The routines running now, innermost first: each lives on the stack of the step running it.
    struct Running {
        Routine::Handle handle;
        Component* owner;
        bool stopped;
        Running* outer;
    };
    Running* running_ = nullptr;
};

} // namespace engine
