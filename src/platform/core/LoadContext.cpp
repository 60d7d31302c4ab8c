/*
 * Keeps the path of the value being read, the errors recorded at that path, and two tables of ids.
 * Validation looks ids up among the declared component types, applying among the bound objects.
 */
#include "platform/core/LoadContext.h"

#include "platform/core/GameObject.h"

namespace engine {

std::string LoadContext::where() const {
    std::string p;
    // With prefix "objects/2" and segments "components" and "0" the result is
    // "/objects/2/components/0".
    if (prefix_) {
        p = "/" + *prefix_;
    }
    for (const auto& s : path_) {
        p += "/" + s;
    }
    return p.empty() ? "/" : p;
}

bool LoadContext::fail(const std::string& message) {
    errors_.push_back(file_ + ": " + where() + ": " + message);
    return false;
}

void LoadContext::declareId(const std::string& id, std::vector<const TypeInfo*> components) {
    declared_[id] = std::move(components);
}

void LoadContext::bindId(const std::string& id, GameObject* object) {
    bound_[id] = object;
}

bool LoadContext::hasId(const std::string& id) const {
    return validating() ? declared_.count(id) > 0 : bound_.count(id) > 0;
}

bool LoadContext::idHasComponent(const std::string& id, const TypeInfo& type) const {
    auto it = declared_.find(id);
    if (it == declared_.end()) {
        return false;
    }
    for (const TypeInfo* t : it->second) {
        // isA also accepts an object whose component is of a type derived from the one asked for.
        if (t->isA(type)) {
            return true;
        }
    }
    return false;
}

GameObject* LoadContext::object(const std::string& id) const {
    auto it = bound_.find(id);
    return it == bound_.end() ? nullptr : it->second;
}

} // namespace engine
