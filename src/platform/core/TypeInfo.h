#pragma once
// What the engine knows of a component type: its name, execution order, which hooks it
// overrides, how to make one, and its serialised fields and bindable operations in declaration
// order. Filled by Reflect<T> (Reflection.h) when the type is registered.
#include "platform/core/Component.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class LoadContext;
using Json = nlohmann::json;

enum class ArgKind { Int, Float, Bool, Text };

struct FieldInfo {
    std::string name;
    // Reads a data value into the field (or, in a validating context, only checks it).
    std::function<bool(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> dump;
};

struct OperationInfo {
    std::string name;
    std::vector<ArgKind> args;
    bool hasResult = false;
    // Arguments must have been checked with checkArgs.
    std::function<Json(Component&, const std::vector<Json>&)> invoke;

    // Empty when the arguments fit; otherwise what is wrong.
    std::string checkArgs(const std::vector<Json>& values) const;
};

class TypeInfo {
public:
    std::string name;
    bool registered = false;
    int executionOrder = 0;
    bool hasUpdate = false;
    bool hasPhysicsStep = false;
    bool hasPointer = false;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Types this one may stand in for when a field asks for one of them.
    std::vector<const TypeInfo*> bases;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    bool isA(const TypeInfo& other) const;
};

// Registered component types by name.
class Registry {
public:
    static Registry& instance();
    void add(TypeInfo& type);
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const { return types_; }

private:
    std::vector<const TypeInfo*> types_;
};

// One TypeInfo per C++ type, registered or not (test components need no registration).
template <class T> TypeInfo& typeInfo() {
    static TypeInfo info = [] {
        TypeInfo t;
        t.cppType = typeid(T);
        t.name = typeid(T).name();
        if constexpr (std::is_default_constructible_v<T>) {
            t.create = [] { return std::make_unique<T>(); };
        }
        t.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        t.hasPhysicsStep = !std::is_same_v<decltype(&T::physicsStep), void (Component::*)()>;
        t.hasPointer = !std::is_same_v<decltype(&T::pointerDown), void (Component::*)()> ||
                       !std::is_same_v<decltype(&T::pointerUp), void (Component::*)()>;
        return t;
    }();
    return info;
}

} // namespace engine
