/*
 * Sorts each address into opened_ or refused_ and starts no program. The address check decides
 * first, then the handler_ flag.
 */
#include "platform/services/ScriptedUrlOpener.h"

#include "platform/core/Log.h"

namespace engine {

bool ScriptedUrlOpener::openUrl(const std::string& url) {
    std::string why;
    if (!isSafeWebAddress(url, &why)) {
        Log::warning("Not opening \"" + url + "\": " + why);
        refused_.push_back(url);
        return false;
    }
    // Tested second, so a bad address is logged with its own reason even with no handler present.
    if (!handler_) {
        Log::warning("No handler for web addresses on this machine; " + url + " was not opened");
        refused_.push_back(url);
        return false;
    }
    opened_.push_back(url);
    return true;
}

bool ScriptedUrlOpener::runScriptCommand(const nlohmann::json& command, std::string& error) {
    // An extra key refuses the whole command: {"handler": false, "x": 1} leaves handler_ as it
    // was.
    if (command.is_object() && command.size() == 1 && command.contains("handler") &&
        command["handler"].is_boolean()) {
        handler_ = command["handler"].get<bool>();
        return true;
    }
    error = "a url command is {\"handler\": true | false}";
    return false;
}

nlohmann::json ScriptedUrlOpener::scriptState() const {
    return {{"opened", opened_}, {"refused", refused_}, {"handler", handler_}};
}

} // namespace engine
