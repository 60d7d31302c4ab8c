/*
 * Loads lists of operation calls from JSON and runs them on game objects. Reading resolves each
 * "Type.operation" name to registry entries, so that running a call needs no lookup by name, only
 * the target's component of the stored type. A read that merely validates checks the same data but
 * resolves no target and leaves the output untouched.
 */
#include "platform/core/Action.h"

#include "platform/core/Log.h"

namespace engine {

// The component and the arguments are both checked before the operation runs. error is written
// only on failure and may be null; a caller that starts with an empty string can tell a refused
// call from an operation whose result is null.
Json callOperation(GameObject& target, const TypeInfo& type, const OperationInfo& op,
                   const std::vector<Json>& args, std::string* error) {
    Component* c = target.getComponent(type);
    if (!c) {
        if (error) {
            *error = objectPath(target) + " has no " + type.name;
        }
        return nullptr;
    }
    std::string bad = op.checkArgs(args);
    if (!bad.empty()) {
        if (error) {
            *error = bad;
        }
        return nullptr;
    }
    return op.invoke(*c, args);
}

void Action::invoke(const Json& value) const {
    for (const auto& call : calls) {
        // The target may have gone since the binding was made.
        if (!call.target || call.target->destroyPending()) {
            // Only this call is skipped; the ones after it still run.
            continue;
        }
        // A copy, so the widget's value can take the place of the arguments for this run without
        // changing the stored call.
        std::vector<Json> args = call.args;
        if (call.passesValue) {
            args = {value};
        }
        std::string error;
        callOperation(*call.target, *call.type, *call.operation, args, &error);
        // A call that could not be made is logged, and the loop goes on to the next.
        if (!error.empty()) {
            Log::warning("Widget action " + call.type->name + "." + call.operation->name + ": " +
                         error);
        }
    }
}

bool FieldTraits<Action>::read(const Json& j, LoadContext& ctx, Action& out) {
    if (!j.is_array()) {
        return ctx.fail("expected an array of calls");
    }
    Action result;
    // A bad entry clears this but does not end the loop, so the entries after it are checked too.
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadScope scope(ctx, std::to_string(i));
        const Json& c = j[i];
        if (!c.is_object() || !c.contains("call") || !c["call"].is_string() ||
            !c.contains("target")) {
            ok = ctx.fail("a call is {\"target\": {\"ref\": id}, \"call\": \"Type.operation\"}");
            continue;
        }
        std::string spec = c["call"].get<std::string>();
        // Splits at the first dot: "A.b.c" would mean type "A" and operation "b.c". With no dot
        // the type stays null and the entry is refused below as unknown.
        auto dot = spec.find('.');
        const TypeInfo* type =
            dot == std::string::npos ? nullptr : Registry::instance().find(spec.substr(0, dot));
        const OperationInfo* op = type ? type->operation(spec.substr(dot + 1)) : nullptr;
        if (!type || !op) {
            LoadScope s(ctx, "call");
            ok = ctx.fail("unknown operation \"" + spec + "\"");
            continue;
        }
        ActionCall call;
        call.type = type;
        call.operation = op;
        std::string id;
        {
            LoadScope s(ctx, "target");
            if (!detail::readRefId(c["target"], ctx, id)) {
                ok = false;
                continue;
            }
            if (id.empty()) {
                ok = ctx.fail("a call needs a target");
                continue;
            }
            // Checked by id, as no object is looked up while validating. In a real load a missing
            // component shows only when the call is made, as an error from callOperation.
            if (ctx.validating() && !ctx.idHasComponent(id, *type)) {
                ok = ctx.fail("object \"" + id + "\" has no " + type->name);
                continue;
            }
        }
        if (c.contains("args")) {
            LoadScope s(ctx, "args");
            if (!c["args"].is_array()) {
                ok = ctx.fail("expected an array");
                continue;
            }
            call.args = c["args"].get<std::vector<Json>>();
            // The same check callOperation makes, done here so that wrong fixed arguments are
            // reported at load and not at the first click.
            std::string bad = op->checkArgs(call.args);
            if (!bad.empty()) {
                ok = ctx.fail(bad);
                continue;
            }
        } else if (op->args.size() == 1) {
            // The single argument is supplied by invoke. An operation without arguments takes
            // neither branch and keeps an empty list, while one with two or more must have "args".
            call.passesValue = true;
        } else if (!op->args.empty()) {
            ok = ctx.fail("operation " + spec + " needs \"args\"");
            continue;
        }
        if (!ctx.validating()) {
            call.target = ctx.object(id);
        }
        result.calls.push_back(std::move(call));
    }
    if (ok && !ctx.validating()) {
        // All or nothing: if any entry failed, out keeps what it held before.
        out = std::move(result);
    }
    return ok;
}

// Gives one string per call, in order, such as "CoinController.addCoinsPlayerprefs"; targets and
// arguments are not part of it.
Json FieldTraits<Action>::dump(const Action& a) {
    Json arr = Json::array();
    for (const auto& c : a.calls) {
        arr.push_back(c.type->name + "." + c.operation->name);
    }
    return arr;
}

} // namespace engine
