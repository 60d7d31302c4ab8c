// The steps of a sim script, one table entry each (docs/sim.md lists them for script writers).
#include "app/SimScript.h"

#include "platform/core/Address.h"
#include "platform/core/DataLimits.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/LoadContext.h"
#include "platform/services/ScriptedService.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>

namespace sim {
namespace {

// Checks the name before loading so that an unknown scene gets its own message. The load happens
// within this step, without a frames step.
void load(SimContext& sim, const Json& step) {
    if (!step["load"].is_string()) {
        fail("\"load\" takes a scene name");
    }
    const std::string name = step["load"].get<std::string>();
    if (!sim.eng.resources().hasScene(name)) {
        fail(unknownSceneMessage(sim.eng.resources(), name));
    }
    std::string error;
    if (!sim.eng.loadSceneNow(name, &error)) {
        fail(error.empty() ? "the scene " + name + " did not load" : error);
    }
}

// Frames one step may run: more than four days of play at 60 frames a second.
constexpr int kMaxStepFrames = 1 << 25;

void frames(SimContext& sim, const Json& step) {
    const Json& n = step["frames"];
    std::int32_t count = 0;
    // A number written as 60.0 is refused, since JSON counts it as a float. The conversion is
    // tried before the range is tested, so a huge count cannot wrap into a valid one.
    if (!n.is_number_integer() || !engine::jsonToInt32(n, count) || count < 0 ||
        count > kMaxStepFrames) {
        fail("\"frames\" is a whole number from 0 to " + std::to_string(kMaxStepFrames) + ", not " +
             n.dump());
    }
    sim.frames(count);
}

void seconds(SimContext& sim, const Json& step) {
    const Json& n = step["seconds"];
    const double frameSeconds = sim.eng.config().headlessFrameSeconds;
    // The same limit as for frames, turned into seconds with the current frame length. It also
    // keeps the rounded frame count below within an int.
    const double most = kMaxStepFrames * frameSeconds;
    const double s = n.is_number() ? n.get<double>() : -1.0;
    if (!n.is_number() || !std::isfinite(s) || s < 0.0 || s > most) {
        fail("\"seconds\" is a number from 0 to " + engine::formatFloat(static_cast<float>(most)) +
             ", not " + n.dump());
    }
    // Rounded to the nearest frame, so a tiny error in the division cannot drop one: with frames
    // of 1/60 s, 0.5 gives 30 and 0.02 gives 1, while 0.005 gives none.
    sim.frames(static_cast<int>(std::lround(s / frameSeconds)));
}

// Queues the event for the named object itself, with no look at what lies on top of it; press is
// the step that goes by screen position. The phase also picks the key to read, so it must match
// the step that called.
void pointer(SimContext& sim, const Json& step, engine::PointerPhase phase) {
    const char* key = phase == engine::PointerPhase::Down ? "down" : "up";
    sim.eng.input().queuePointer(phase, sim.object(step[key].get<std::string>()));
}

void down(SimContext& sim, const Json& step) {
    pointer(sim, step, engine::PointerPhase::Down);
}

void up(SimContext& sim, const Json& step) {
    pointer(sim, step, engine::PointerPhase::Up);
}

// A finger goes down at the middle of the object's widget and is routed like a real touch: the
// topmost widget there that takes pointer events gets the down, in the next frame. Each address
// is a finger of its own, lifted by a release step with the same address.
void press(SimContext& sim, const Json& step) {
    const std::string address = step["press"].get<std::string>();
    engine::GameObject* o = sim.object(address);
    auto* widget = o->getComponent<engine::Widget>();
    if (!widget) {
        fail(engine::objectPath(*o) + " has no widget to press on");
    }
    // The rectangle is laid out for the same screen size that the press is reported with, so both
    // are in the same pixels. A widget at x 100 with width 200 is pressed at x 200.
    const engine::Rect r = widget->screenRect(sim.screen);
    const engine::Vec2 middle{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    // The finger's id is the hash of the address text. It needs no meaning beyond being the same
    // again in release, so two spellings of one object's address count as two fingers.
    sim.presses.pressed(static_cast<std::int64_t>(std::hash<std::string>{}(address)), middle,
                        sim.screen);
}

void release(SimContext& sim, const Json& step) {
    const std::string address = step["release"].get<std::string>();
    // Works from the text alone and looks up no object, so a finger can be lifted even after the
    // pressed object is gone. The address must be written exactly as in the press step.
    sim.presses.released(static_cast<std::int64_t>(std::hash<std::string>{}(address)));
}

void click(SimContext& sim, const Json& step) {
    engine::GameObject* o = sim.object(step["click"].get<std::string>());
    auto* button = o->getComponent<engine::Button>();
    if (!button) {
        fail(engine::objectPath(*o) + " has no Button");
    }
    // Calls the button directly, past the input queue and the widgets above it, so no frame has to
    // run for the click to reach it.
    button->click();
}

void key(SimContext& sim, const Json& step) {
    // Only queues the key going down; letting it go takes a keyUp step with the same name.
    sim.eng.input().queueKeyDown(step["key"].get<std::string>());
}

void keyUp(SimContext& sim, const Json& step) {
    sim.eng.input().queueKeyUp(step["keyUp"].get<std::string>());
}

void call(SimContext& sim, const Json& step) {
    // Uses the field address form, with an operation's name in the place of the field's.
    FieldAddress a = sim.fieldAddress(step["call"].get<std::string>());
    const engine::OperationInfo* op = a.type->operation(a.member);
    if (!op) {
        fail("unknown operation " + a.type->name + "." + a.member);
    }
    // Stays empty when the step has no "args", and the operation's own check then decides whether
    // that will do.
    std::vector<Json> args;
    if (step.contains("args")) {
        if (!step["args"].is_array()) {
            fail("\"args\" must be an array");
        }
        args = step["args"].get<std::vector<Json>>();
    }
    // Must come before invoke, which is handed the arguments as raw JSON. An empty text means they
    // fit.
    std::string bad = op->checkArgs(args);
    if (!bad.empty()) {
        fail(bad);
    }
    Json result = op->invoke(*a.component, args);
    // An operation without a result prints nothing, so a reader of the output must not expect one
    // line per call step. The frame number lets the line be placed among the dumps.
    if (op->hasResult) {
        sim.out << Json{{"frame", sim.eng.time().frameCount()}, {"result", result}}.dump()
                << std::endl;
    }
}

void set(SimContext& sim, const Json& step) {
    FieldAddress a = sim.fieldAddress(step["set"].get<std::string>());
    const engine::FieldInfo* f = a.type->field(a.member);
    if (!f) {
        fail("unknown field " + a.type->name + "." + a.member);
    }
    // Tested first because indexing a const JSON object with a key it lacks is undefined.
    if (!step.contains("value")) {
        fail("a set step needs a \"value\"");
    }
    engine::LoadContext ctx(engine::LoadContext::Mode::Apply, &sim.eng.resources(), "script");
    if (!f->read(*a.component, step["value"], ctx)) {
        // Reports the first error the reader collected, with a general text for a refusal that
        // left none.
        fail(ctx.errors().empty() ? "bad value" : ctx.errors().front());
    }
}

// Stored values are 32-bit whole numbers and floats: a value past them is an error, not a wrap.
std::int32_t checkedInt(const std::string& key, const Json& value) {
    std::int32_t v = 0;
    if (!engine::jsonToInt32(value, v)) {
        fail("key " + key + ": " + value.dump() + " is outside the 32-bit range");
    }
    return v;
}

float checkedFloat(const std::string& key, const Json& value) {
    float v = 0.0f;
    // Whole numbers are accepted here too, as the callers test only for a number.
    if (!engine::jsonToFloat(value, v)) {
        fail("key " + key + ": " + value.dump() + " is outside a float's range");
    }
    return v;
}

void settings(SimContext& sim, const Json& step) {
    const Json& keys = step["settings"];
    if (!keys.is_object()) {
        fail("expected {\"Key\": {\"int\": 1}}");
    }
    auto& s = sim.game.settings();
    // Keys are written one at a time as they are checked, so those before a bad one have already
    // been set when the step fails.
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const Json& v = it.value();
        // Exactly one member, so the type is never ambiguous: {"int": 1, "text": "a"} is refused.
        if (!v.is_object() || v.size() != 1) {
            fail("key " + it.key() + ": expected {\"int\"|\"float\"|\"text\": value}");
        }
        std::string type = v.begin().key();
        const Json& value = v.begin().value();
        // The named type and the JSON value must agree: "int" refuses 1.0, while "float" takes 1
        // as well as 1.0. An unknown type name falls through to the same error as a mismatch.
        if (type == "int" && value.is_number_integer()) {
            s.setInt(it.key(), checkedInt(it.key(), value));
        } else if (type == "float" && value.is_number()) {
            s.setFloat(it.key(), checkedFloat(it.key(), value));
        } else if (type == "text" && value.is_string()) {
            s.setString(it.key(), value.get<std::string>());
        } else {
            fail("key " + it.key() + ": a value of the wrong type");
        }
    }
}

void save(SimContext& sim, const Json& step) {
    const Json& keys = step["save"];
    if (!keys.is_object()) {
        fail("expected {\"Key\": {\"bool\": true}}");
    }
    // Follows the settings step, with bool added, but writes to the save file. Each branch passes
    // a bool, a 32-bit integer, a float or a string, so the type named in the script decides what
    // is handed over, not how JSON holds the number.
    auto& s = sim.game.saveFile();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const Json& v = it.value();
        if (!v.is_object() || v.size() != 1) {
            fail("key " + it.key() + ": expected {\"bool\"|\"int\"|\"float\"|\"text\": value}");
        }
        std::string type = v.begin().key();
        const Json& value = v.begin().value();
        if (type == "bool" && value.is_boolean()) {
            s.save(it.key(), value.get<bool>());
        } else if (type == "int" && value.is_number_integer()) {
            s.save(it.key(), checkedInt(it.key(), value));
        } else if (type == "float" && value.is_number()) {
            s.save(it.key(), checkedFloat(it.key(), value));
        } else if (type == "text" && value.is_string()) {
            s.save(it.key(), value.get<std::string>());
        } else {
            fail("key " + it.key() + ": a value of the wrong type");
        }
    }
}

void service(SimContext& sim, const Json& step) {
    std::string error;
    // A step without a "command" sends an empty object, leaving the service to accept or refuse
    // it.
    Json command = step.value("command", Json::object());
    if (!sim.service(step["service"].get<std::string>())->runScriptCommand(command, error)) {
        fail(error);
    }
}

void screenshot(SimContext& sim, const Json& step) {
    if (!step["screenshot"].is_string() || step["screenshot"].get<std::string>().empty()) {
        fail("screenshot takes the file to write, such as \"/tmp/kick.png\"");
    }
    // The function is empty unless windowed play has set it. The file name is checked before this,
    // so a bad one is reported in a headless run too.
    if (!sim.screenshot) {
        fail("a screenshot needs the window: run the script with kickchain play --script");
    }
    std::string error;
    if (!sim.screenshot(step["screenshot"].get<std::string>(), error)) {
        fail(error);
    }
}

void dump(SimContext& sim, const Json& step) {
    const Json& items = step["dump"];
    if (!items.is_array()) {
        fail("dump takes an array of items");
    }
    // All values are collected before anything is printed, so a failing item leaves no partial
    // line.
    Json values = Json::object();
    for (const auto& item : items) {
        if (!item.is_string()) {
            fail("dump items are texts");
        }
        // The item's own text is the key, so a repeated item is evaluated again and keeps its last
        // value. "log" belongs in a dump once, because reading it clears the lines.
        values[item.get<std::string>()] = dumpItem(sim, item.get<std::string>());
    }
    // Each line goes out at once: a program watching the game through a pipe sees the moment
    // it was dumped at, even if the game is killed right after it.
    sim.out << Json{{"frame", sim.eng.time().frameCount()}, {"values", values}}.dump() << std::endl;
}

// The order counts when a step holds several of these keys: one with both "down" and "up" runs
// only down. Companion keys such as "args", "value" and "command" must not become entries that
// stand before their step.
constexpr StepHandler kSteps[] = {
    {"load", load},
    {"frames", frames},
    {"seconds", seconds},
    {"down", down},
    {"up", up},
    {"press", press},
    {"release", release},
    {"click", click},
    {"key", key},
    {"keyUp", keyUp},
    {"call", call},
    {"set", set},
    {"settings", settings},
    {"save", save},
    {"service", service},
    {"dump", dump},
    {"screenshot", screenshot},
};

} // namespace

// The span points at a table with static lifetime, so callers may keep it.
std::span<const StepHandler> stepHandlers() {
    return kSteps;
}

} // namespace sim
