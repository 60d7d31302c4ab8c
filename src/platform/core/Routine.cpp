/*
 * Recycles coroutine frames through per-thread free lists and records what each co_await waits
 * for. The await_transform overloads store the kind of wait and its frame or deadline in the
 * promise, then always suspend, leaving resumption to whoever holds the handle. Without a
 * scheduler the clock counts as 0.
 */
#include "platform/core/Routine.h"

#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace engine {
namespace {

// Frames up to kMaxPooled bytes are recycled through per-size free lists; larger ones and all
// frames under the address sanitizer go straight to the heap.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kClasses = kMaxPooled / kGranule;

struct FreeNode {
    FreeNode* next;
};

struct FramePool {
    FreeNode* heads[kClasses] = {};
    ~FramePool() {
        for (auto*& head : heads) {
            while (head) {
                FreeNode* n = head->next;
                std::free(head);
                head = n;
            }
        }
    }
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

FramePool& pool() {
    static thread_local FramePool p;
    return p;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (!kPooling || size > kMaxPooled) {
        return ::operator new(size);
    }
    // Rounds up to 64-byte classes: 64 bytes gives class 0, 65 gives class 1 (a 128-byte block)
    // and 1024 gives class 15, the last.
    std::size_t cls = (size - 1) / kGranule;
    FreeNode*& head = pool().heads[cls];
    if (head) {
        FreeNode* n = head;
        head = n->next;
        return n;
    }
    void* p = std::malloc((cls + 1) * kGranule);
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    // Must mirror the test in operator new, or a block would go back to an allocator it did not
    // come from.
    if (!kPooling || size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    std::size_t cls = (size - 1) / kGranule;
    auto* n = static_cast<FreeNode*>(p);
    // The freed frame's own first bytes hold the link, so the list needs no extra memory.
    n->next = pool().heads[cls];
    pool().heads[cls] = n;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    waitFrame = scheduler ? scheduler->time().frameCount() : 0;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::GameSeconds;
    // At game time 10.0 a wait of 1.5 seconds stores 11.5.
    waitUntil = (scheduler ? scheduler->time().time() : 0.0) + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = WaitKind::RealSeconds;
    waitUntil = (scheduler ? scheduler->time().realtimeSinceStartup() : 0.0) + w.seconds;
    return {};
}

} // namespace engine
