/*
 * Checks the arguments offered to a component operation and finds fields, operations and
 * registered types by name. The lookups are linear scans that give null when nothing matches. The
 * registry keeps addresses, not copies, so a type must outlive its use there.
 */
#include "platform/core/TypeInfo.h"

#include <algorithm>

namespace engine {

std::string OperationInfo::checkArgs(const std::vector<Json>& values) const {
    if (values.size() != args.size()) {
        return "operation " + name + " takes " + std::to_string(args.size()) +
               " argument(s), got " + std::to_string(values.size());
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Json& v = values[i];
        bool ok = false;
        switch (args[i]) {
        case ArgKind::Int:
            ok = v.is_number_integer();
            break;
        case ArgKind::Float:
            // Whole numbers pass too: 3 fits Float, while 3.0 does not fit Int.
            ok = v.is_number();
            break;
        case ArgKind::Bool:
            ok = v.is_boolean();
            break;
        case ArgKind::Text:
            ok = v.is_string();
            break;
        }
        if (!ok) {
            // Indexed by the enum's value, so these texts must stay in the order of ArgKind.
            static const char* kNames[] = {"a whole number", "a number", "true or false", "a text"};
            return "argument " + std::to_string(i + 1) + " of " + name + " must be " +
                   kNames[static_cast<int>(args[i])];
        }
    }
    return {};
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields) {
        if (f.name == n) {
            return &f;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const auto& o : operations) {
        if (o.name == n) {
            return &o;
        }
    }
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    if (this == &other) {
        return true;
    }
    // Recurses, so indirect bases count as well; the bases must not form a cycle. Null entries are
    // skipped.
    return std::any_of(bases.begin(), bases.end(),
                       [&](const TypeInfo* b) { return b && b->isA(other); });
}

Registry& Registry::instance() {
    static Registry r;
    return r;
}

void Registry::add(TypeInfo& type) {
    // Compares addresses, not names: of two types sharing a name, find returns the one added
    // first.
    if (std::find(types_.begin(), types_.end(), &type) == types_.end()) {
        types_.push_back(&type);
    }
}

const TypeInfo* Registry::find(std::string_view name) const {
    for (const TypeInfo* t : types_) {
        if (t->name == name) {
            return t;
        }
    }
    return nullptr;
}

} // namespace engine
