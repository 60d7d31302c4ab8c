#include "platform/core/Template.h"

namespace engine {
namespace {

void count(const NodeData& n, int& objects, int& components) {
    if (n.prefab) {
        for (const auto& r : n.prefab->roots) {
            count(r, objects, components);
        }
    } else {
        ++objects;
        components += static_cast<int>(n.components.size());
    }
    for (const auto& c : n.children) {
        count(c, objects, components);
    }
}

} // namespace

int Template::objectCount() const {
    int o = 0, c = 0;
    for (const auto& r : roots) {
        count(r, o, c);
    }
    return o;
}

int Template::componentCount() const {
    int o = 0, c = 0;
    for (const auto& r : roots) {
        count(r, o, c);
    }
    return c;
}

} // namespace engine
