/*
 * Turns the clock's script commands into changes of one stored time, which stays put between them;
 * a text that does not parse leaves it as it was.
 */
#include "platform/services/ScriptedClock.h"

namespace engine {

bool ScriptedClock::runScriptCommand(const nlohmann::json& command, std::string& error) {
    if (command.contains("set") && command["set"].is_string()) {
        auto t = LocalDateTime::parse(command["set"].get<std::string>());
        if (!t) {
            error = "clock: \"set\" takes \"YYYY-MM-DD HH:MM:SS\"";
            return false;
        }
        now_ = *t;
        return true;
    }
    if (command.contains("advanceSeconds") && command["advanceSeconds"].is_number()) {
        // addDays takes days, so seconds are divided by 86400: 43200 moves the clock half a day.
        now_ = now_.addDays(command["advanceSeconds"].get<double>() / 86400.0);
        return true;
    }
    error = "clock: commands are {\"set\": TIME} and {\"advanceSeconds\": S}";
    return false;
}

nlohmann::json ScriptedClock::scriptState() const {
    return {{"now", now_.toString()}, {"weekday", now_.weekday()}};
}

} // namespace engine
