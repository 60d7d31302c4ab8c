/*
 * Starts each recipe with std::async before waiting for the first, so they overlap; get() then
 * blocks in input order and rethrows what a recipe threw.
 */
#include "Clip.h"

#include <future>

namespace audiogen {

std::vector<Clip> makeEach(const std::vector<Clip (*)()>& recipes) {
    std::vector<std::future<Clip>> pending;
    pending.reserve(recipes.size());
    for (Clip (*recipe)() : recipes) {
        pending.push_back(std::async(std::launch::async, recipe));
    }
    std::vector<Clip> clips;
    clips.reserve(pending.size());
    for (std::future<Clip>& clip : pending) {
        clips.push_back(clip.get());
    }
    return clips;
}

} // namespace audiogen
