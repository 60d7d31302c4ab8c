/*
 * Lets code use a component through names alone, looking up its type in the registry and its
 * fields and operations in the type's reflection data. A null component is accepted throughout, so
 * the result of findComponentNamed can be passed straight on.
 */
#include "platform/core/Dynamic.h"

#include "platform/core/LoadContext.h"
#include "platform/core/Log.h"

namespace engine {

Component* findComponentNamed(const GameObject* object, std::string_view typeName) {
    if (!object) {
        return nullptr;
    }
    const TypeInfo* type = Registry::instance().find(typeName);
    return type ? object->getComponent(*type) : nullptr;
}

Json readField(const Component* component, std::string_view field) {
    if (!component) {
        return nullptr;
    }
    const FieldInfo* f = component->type().field(field);
    // A missing field reads the same as a missing component, so callers cannot tell the two apart.
    return f ? f->dump(*component) : Json(nullptr);
}

bool readBoolField(const Component* component, std::string_view field, bool fallback) {
    Json v = readField(component, field);
    // Nothing is converted: a field holding the number 1 gives the fallback, not true.
    return v.is_boolean() ? v.get<bool>() : fallback;
}

bool writeField(Component* component, std::string_view field, const Json& value) {
    if (!component) {
        return false;
    }
    const FieldInfo* f = component->type().field(field);
    if (!f) {
        return false;
    }
    LoadContext ctx(LoadContext::Mode::Apply, nullptr, component->type().name);
    return f->read(*component, value, ctx);
}

Json invokeOperation(Component* component, std::string_view operation,
                     const std::vector<Json>& args) {
    if (!component) {
        return nullptr;
    }
    const OperationInfo* op = component->type().operation(operation);
    if (!op) {
        return nullptr;
    }
    // An empty text means the arguments fit. Otherwise the operation is not run and the reason is
    // logged, whereas a missing component or operation returns null silently.
    std::string bad = op->checkArgs(args);
    if (!bad.empty()) {
        Log::warning(component->type().name + "." + std::string(operation) + ": " + bad);
        return nullptr;
    }
    return op->invoke(*component, args);
}

} // namespace engine
