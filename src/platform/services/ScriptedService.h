#pragma once
// A service whose test double a sim script or a test can drive and read: ready or not, finished
// or skipped, signed in or out, conflicts planted. The double is an engine module that also
// derives from this; the sim's "service" step and "service:NAME" dump item reach it by name.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

class ScriptedService {
public:
    virtual ~ScriptedService() = default;
    // The name a script uses for it ("ads", "social", ...).
    virtual std::string_view scriptName() const = 0;
    // One command of a script; false and `error` set when the command is malformed.
    virtual bool runScriptCommand(const nlohmann::json& command, std::string& error) = 0;
    // The recorded calls and the state, as the sim dumps them.
    virtual nlohmann::json scriptState() const = 0;
};

} // namespace engine
