/*
 * Moves collider entries between a live and a parked list by the state of their object and their
 * own enabled flag. New entries start parked; refresh scans the parked list when something may
 * have changed, then the live one, and keeps the live list sorted by order. dropRemoved has to run
 * first, because refresh follows each entry's collider pointer.
 */
#include "platform/physics/ColliderRoster.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace engine {
namespace {

bool hostLive(const GameObject& o) {
    return o.activeInHierarchy() && !o.destroyPending();
}

bool byOrder(const ColliderEntry* a, const ColliderEntry* b) {
    return a->order < b->order;
}

} // namespace

void ColliderRoster::admit(ColliderEntry& e) {
    e.live = false;
    parked_.push_back({&e.collider->gameObject(), &e});
    // Makes the next refresh scan the parked list even if the epoch stands still.
    admitted_ = true;
}

void ColliderRoster::dropRemoved() {
    std::erase_if(live_, [](const ColliderEntry* e) { return !e->collider; });
    std::erase_if(parked_, [](const Parked& p) { return !p.entry->collider; });
}

void ColliderRoster::refresh(uint64_t activityEpoch) {
    woken_.clear();
    left_.clear();
    std::size_t kept = 0;
    if (admitted_ || activityEpoch != scannedEpoch_) {
        admitted_ = false;
        scannedEpoch_ = activityEpoch;
        for (const Parked& p : parked_) {
            if (hostLive(*p.host) && p.entry->collider->enabled()) {
                woken_.push_back(p.entry);
            } else {
                parked_[kept++] = p;
            }
        }
        parked_.resize(kept);
    }

    kept = 0;
    for (ColliderEntry* e : live_) {
        const GameObject& host = e->collider->gameObject();
        if (hostLive(host) && e->collider->enabled()) {
            live_[kept++] = e;
        } else {
            e->live = false;
            left_.push_back(e);
            parked_.push_back({&host, e});
        }
    }
    live_.resize(kept);

    if (woken_.empty()) {
        return;
    }
    std::sort(woken_.begin(), woken_.end(), byOrder);
    for (ColliderEntry* e : woken_) {
        e->live = true;
        live_.push_back(e);
    }
    // Both runs are sorted here, so merging is enough: live 1, 4, 7 and woken 2, 9 become 1, 2, 4,
    // 7, 9.
    std::inplace_merge(live_.begin(), live_.end() - static_cast<std::ptrdiff_t>(woken_.size()),
                       live_.end(), byOrder);
}

} // namespace engine
