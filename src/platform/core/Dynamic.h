#pragma once
// Reaching a component by its registered type name: its fields read and written and its
// operations called through the reflection, so that code can talk to a component type that a
// scene may or may not carry without naming the C++ type.
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

#include <string_view>
#include <vector>

namespace engine {

// The first component of the registered type `typeName` on the object; null when the type is
// not registered or the object carries none.
Component* findComponentNamed(const GameObject* object, std::string_view typeName);
// The field's value; null when there is no such component or field.
Json readField(const Component* component, std::string_view field);
bool readBoolField(const Component* component, std::string_view field, bool fallback = false);
// False when there is no such component or field, or the value does not fit.
bool writeField(Component* component, std::string_view field, const Json& value);
// The operation's result (null for none); null, and nothing done, when it is missing.
Json invokeOperation(Component* component, std::string_view operation,
                     const std::vector<Json>& args = {});

} // namespace engine
