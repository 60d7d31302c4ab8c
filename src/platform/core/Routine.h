#pragma once
// Suspended routines: C++20 coroutines owned by a component.
//
//   engine::Routine Goal::fade() {
//       co_await engine::waitRealSeconds(1.0f);
//       ...
//   }
//   startRoutine(fade());
//
// A routine's first run happens at once, inside startRoutine. It may wait for the next frame,
// for seconds of game time (frozen while the time scale is 0) or for seconds of real time; the
// engine resumes it in phase 6 of the frame, after the per-frame hooks.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds };

struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};

inline NextFrame nextFrame() {
    return {};
}
inline WaitSeconds waitSeconds(float seconds) {
    return {seconds};
}
inline WaitRealSeconds waitRealSeconds(float seconds) {
    return {seconds};
}

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        uint64_t waitFrame = 0;
        double waitUntil = 0.0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);

        // Routine frames are small and short-lived; they come from a free list.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

} // namespace engine
