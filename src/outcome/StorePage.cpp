/*
 * Finds the store page's address; the static fallback keeps the returned reference valid.
 */
#include "outcome/StorePage.h"

#include "platform/core/Engine.h"

const std::string& StorePage::of(const engine::Engine& engine) {
    static const std::string kNone;
    const StorePage* page = engine.module<StorePage>();
    return page ? page->url() : kNone;
}
