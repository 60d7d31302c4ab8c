/*
 * Totals the objects and components of a template tree with its instances expanded, and turns a
 * component's JSON values into a list in field order, which is kept until resolveFields rebuilds
 * it.
 */
#include "platform/core/Template.h"

namespace engine {
namespace {

// An instance node adds nothing itself, as the template's roots stand in for it: an object with 2
// components and a child instance of a one-object template with 3 gives 2 objects and 5
// components.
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

const std::vector<FieldValue>& ComponentData::fieldValues() const {
    if (!resolved_) {
        resolve();
    }
    return fieldValues_;
}

void ComponentData::resolveFields() {
    resolve();
}

void ComponentData::resolve() const {
    fieldValues_.clear();
    // Set before the type is tested, so data without a type counts as resolved, with an empty
    // list.
    resolved_ = true;
    if (!type) {
        return;
    }
    // The same place a value is named by when the file is read: "objects/0/components/1/speed".
    std::string base = jsonPath.size() > 1 ? jsonPath.substr(1) + "/" : std::string();
    for (std::size_t i = 0; i < type->fields.size(); ++i) {
        const std::string& name = type->fields[i].name;
        auto it = values.find(name);
        if (it != values.end()) {
            fieldValues_.push_back({i, *it, base + name});
        }
    }
}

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
