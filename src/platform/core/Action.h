#pragma once
// Calls of bound operations that widgets make when clicked or changed, set in data:
//   "onClick": [{"target": {"ref": "controller"}, "call": "CoinController.addCoinsPlayerprefs"}]
// "args" gives fixed arguments; left out for an operation of one argument, the widget's own
// value (slider value, toggle state) is passed.
#include "platform/core/Reflection.h"

#include <vector>

namespace engine {

struct ActionCall {
    GameObject* target = nullptr;
    const TypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
    std::vector<Json> args;
    bool passesValue = false;
};

struct Action {
    std::vector<ActionCall> calls;

    // Runs every call in order; `value` is the widget's value for calls that pass it.
    void invoke(const Json& value = nullptr) const;
    bool empty() const { return calls.empty(); }
};

template <> struct FieldTraits<Action> {
    static bool read(const Json& j, LoadContext& ctx, Action& out);
    static Json dump(const Action& a);
};

// Calls operation `op` of the first component of `type` on `target`; the result, or null.
// `error` is set (and null returned) when the call cannot be made.
Json callOperation(GameObject& target, const TypeInfo& type, const OperationInfo& op,
                   const std::vector<Json>& args, std::string* error);

} // namespace engine
