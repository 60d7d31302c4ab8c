/*
 * Drives a sim script: it reads the file, hands each step to its table entry and resolves the
 * addresses that steps and dump items name. Anything that does not resolve ends in fail, which
 * throws, so handlers can use the results of the lookups without checking them. The runner catches
 * that error once, adds the step's number and kind, and throws it on to its caller, which ends the
 * script.
 */
#include "app/SimScript.h"

#include "platform/core/Address.h"
#include "platform/core/DataLimits.h"
#include "platform/core/Engine.h"
#include "platform/services/ScriptedService.h"

namespace sim {

void fail(std::string message) {
    throw SimError{std::move(message)};
}

engine::GameObject* SimContext::object(const std::string& address) {
    std::string error;
    engine::GameObject* o = engine::findByAddress(eng, address, &error);
    if (!o) {
        fail(error);
    }
    return o;
}

engine::ScriptedService* SimContext::service(const std::string& name) {
    for (auto* s : eng.modulesOf<engine::ScriptedService>()) {
        if (s->scriptName() == name) {
            return s;
        }
    }
    fail("no scripted service \"" + name + "\"");
}

FieldAddress SimContext::fieldAddress(const std::string& spec) {
    // Both marks are searched from the end, so the object's address may contain either.
    // "Player#Mover.speed" has them at 6 and 12, giving "Player", "Mover" and "speed". A dot
    // before the hash belongs to the address and means the member is missing.
    auto hash = spec.rfind('#');
    auto dot = spec.rfind('.');
    if (hash == std::string::npos || dot == std::string::npos || dot < hash) {
        fail("expected ADDR#Type.member, got \"" + spec + "\"");
    }
    engine::GameObject* o = object(spec.substr(0, hash));
    std::string typeName = spec.substr(hash + 1, dot - hash - 1);
    const engine::TypeInfo* type = engine::Registry::instance().find(typeName);
    if (!type) {
        fail("unknown component type \"" + typeName + "\"");
    }
    engine::Component* c = o->getComponent(*type);
    if (!c) {
        fail(engine::objectPath(*o) + " has no " + typeName);
    }
    return {o, c, type, spec.substr(dot + 1)};
}

void SimContext::frames(int n) {
    if (n < 0) {
        fail("a negative number of frames");
    }
    // The quit request is tested before each frame, so once the game has asked to quit a later
    // call runs no frame at all, though the script's other steps still run.
    for (int i = 0; i < n && !eng.quitRequested(); ++i) {
        if (runFrame) {
            runFrame();
        } else {
            eng.runFrame();
        }
    }
}

bool readScript(const std::filesystem::path& file, Json& script, std::string& error) {
    script = engine::readDataJson(file, error);
    if (script.is_discarded()) {
        return false;
    }
    return true;
}

namespace {

// Having found the key here is what lets a handler index the step with it directly. Extra keys,
// such as a set step's "value", are left to the handler.
void runStep(SimContext& ctx, const Json& step) {
    for (const StepHandler& h : stepHandlers()) {
        if (step.contains(h.key)) {
            h.run(ctx, step);
            return;
        }
    }
    fail("unknown step \"" + step.begin().key() + "\"");
}

} // namespace

void runScript(SimContext& ctx, const Json& script) {
    if (!script.is_array()) {
        fail("the script is not a JSON array of steps");
    }
    for (std::size_t i = 0; i < script.size(); ++i) {
        const Json& step = script[i];
        // Worked out before the try so that both handlers can use it; a step that is no object, or
        // an empty one, has no key to read.
        std::string kind = step.is_object() && !step.empty() ? step.begin().key() : "?";
        try {
            if (!step.is_object() || step.empty()) {
                fail("a step is an object with one key");
            }
            runStep(ctx, step);
        } catch (const SimError& e) {
            fail("step " + std::to_string(i + 1) + " (" + kind + "): " + e.message);
        } catch (const Json::exception& e) {
            // Handlers read values with get, which throws on a wrong type. This turns that into
            // the same kind of failure, so they need no type check of their own.
            fail("step " + std::to_string(i + 1) + " (" + kind + "): " + e.what());
        }
    }
}

Json dumpItem(SimContext& sim, const std::string& item) {
    for (const DumpHandler& h : dumpHandlers()) {
        // rfind from position 0 only tests the start of the item. "exists:Player" matches the
        // prefix "exists:" and passes on "Player"; an exact entry passes on an empty text, so
        // "logs" does not match "log" and is tried as a field address.
        if (h.exact ? item == h.prefix : item.rfind(h.prefix, 0) == 0) {
            return h.value(sim, item.substr(h.exact ? item.size() : h.prefix.size()));
        }
    }
    FieldAddress a = sim.fieldAddress(item);
    const engine::FieldInfo* f = a.type->field(a.member);
    if (!f) {
        fail("unknown field " + a.type->name + "." + a.member);
    }
    return f->dump(*a.component);
}

} // namespace sim
