#pragma once
// Inside the engine only: the order of the hook lists (start, per-frame, physics-step). A list
// runs by execution order, then by creation order; components made during a walk wait outside it
// (EngineHookLists.cpp keeps the lists, Engine.cpp walks them).
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

#include <vector>

namespace engine {

struct ComponentOrder {
    static bool runsBefore(const Component* a, const Component* b) {
        int oa = a->type().executionOrder, ob = b->type().executionOrder;
        return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    }
    // The list is in order apart from null slots (removed entries), which are stepped over.
    static void insertSorted(std::vector<Component*>& list, Component* c) {
        auto it = list.end();
        while (it != list.begin()) {
            Component* before = *(it - 1);
            if (before && !runsBefore(c, before)) {
                break;
            }
            --it;
        }
        list.insert(it, c);
    }
};

} // namespace engine
