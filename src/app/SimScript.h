#pragma once
// What a sim script's steps and dump items work on: the game, its engine, the output and the log
// since the last dump. Each kind of step and dump item is one entry of a table (SimSteps.cpp,
// SimDumps.cpp); a new one is one more entry there and one line in docs/sim.md.
#include "app/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/PressTracker.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class ScriptedService;
}

namespace sim {

using engine::Json;

// Stops the script; the runner names the step it happened in.
struct SimError {
    std::string message;
};
[[noreturn]] void fail(std::string message);

// "ADDR#Type.member", resolved.
struct FieldAddress {
    engine::GameObject* object;
    engine::Component* component;
    const engine::TypeInfo* type;
    std::string member;
};

struct SimContext {
    Game& game;
    engine::Engine& eng;
    std::ostream& out;
    // Started before the game is created, so the first dump shows what start-up logged (a
    // damaged store moved aside, a missing clip).
    engine::LogCapture& log;
    // Windowed play replaces how a frame runs (it draws and shows each one) and can take
    // pictures; headless, a frame is the engine's own and a screenshot step fails.
    std::function<void()> runFrame;
    std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;
    // The screen the press steps touch, in pixels: a landscape phone's headless; the window's own
    // when it plays the script.
    engine::Vec2 screen{1280.0f, 720.0f};
    // The press steps' fingers, routed to the widget under them as a real touch is.
    engine::PressTracker presses;

    SimContext(Game& g, std::ostream& o, engine::LogCapture& l)
        : game(g), eng(g.engine()), out(o), log(l), presses(eng) {}

    // Each fails the script when nothing matches.
    engine::GameObject* object(const std::string& address);
    engine::ScriptedService* service(const std::string& name);
    FieldAddress fieldAddress(const std::string& spec);
    // Runs up to `n` frames, fewer when the game asks to quit.
    void frames(int n);
};

// A step is an object whose first matching key, in table order, names its kind.
struct StepHandler {
    std::string_view key;
    void (*run)(SimContext& sim, const Json& step);
};
std::span<const StepHandler> stepHandlers();

// A dump item is matched exactly (`exact`) or by its prefix; `rest` is what follows the prefix.
// An item that matches no entry is a field address, ADDR#Type.field.
struct DumpHandler {
    std::string_view prefix;
    bool exact;
    Json (*value)(SimContext& sim, const std::string& rest);
};
std::span<const DumpHandler> dumpHandlers();
Json dumpItem(SimContext& sim, const std::string& item);

// A script file as JSON; false with `error` set ("FILE: malformed JSON").
bool readScript(const std::filesystem::path& file, Json& script, std::string& error);
// Runs every step in order; a failing step throws SimError naming its number and kind.
void runScript(SimContext& sim, const Json& script);

} // namespace sim
