/*
 * Records the calls made to the network and holds the flags that scripts can overwrite. Sign-in
 * and sign-out take effect within the call, but init() only posts its result to completions_,
 * which frameEnd() runs.
 */
#include "platform/services/ScriptedSocialNetwork.h"

#include <nlohmann/json.hpp>

namespace engine {

void ScriptedSocialNetwork::init(std::function<void()> onInitComplete) {
    ++initCalls_;
    // Read now, so a script that changes initSucceeds_ before the frame ends affects later init()
    // calls and not this one.
    bool succeeds = initSucceeds_;
    completions_.post([this, succeeds, done = std::move(onInitComplete)] {
        // Set before done(), since the completion asks isInitialized() for the outcome. A failing
        // init leaves an earlier success standing: true || false stays true.
        initialized_ = initialized_ || succeeds;
        if (done) {
            done();
        }
    });
}

void ScriptedSocialNetwork::logInWithReadPermissions(const std::vector<std::string>& permissions) {
    logIns_.push_back(permissions);
    loggedIn_ = true;
}

void ScriptedSocialNetwork::logOut() {
    ++logOuts_;
    loggedIn_ = false;
}

void ScriptedSocialNetwork::shareLink(const std::string& url, const std::string& title,
                                      const std::string& description, const std::string& photoUrl) {
    shares_.push_back({url, title, description, photoUrl});
}

bool ScriptedSocialNetwork::runScriptCommand(const nlohmann::json& command, std::string& error) {
    bool known = false;
    for (const char* key : {"initialized", "initSucceeds", "loggedIn"}) {
        if (!command.contains(key)) {
            continue;
        }
        // The contains() test has to come first, as operator[] on a const json must not be given a
        // missing key. Keys before a refused one are already applied by then.
        if (!command[key].is_boolean()) {
            error = std::string("social: \"") + key + "\" takes true or false";
            return false;
        }
        bool on = command[key].get<bool>();
        std::string k = key;
        (k == "initialized" ? initialized_ : k == "initSucceeds" ? initSucceeds_ : loggedIn_) = on;
        known = true;
    }
    // Unknown keys beside a known one are ignored; a command with none of the three is refused.
    if (!known) {
        error = "social: commands are {\"initialized\": B}, {\"initSucceeds\": B}, "
                "{\"loggedIn\": B}";
    }
    return known;
}

nlohmann::json ScriptedSocialNetwork::scriptState() const {
    nlohmann::json shares = nlohmann::json::array();
    for (const auto& s : shares_) {
        shares.push_back({{"url", s.url},
                          {"title", s.title},
                          {"description", s.description},
                          {"photoUrl", s.photoUrl}});
    }
    return {{"initialized", initialized_},
            {"initCalls", initCalls_},
            {"activations", activations_},
            {"loggedIn", loggedIn_},
            {"logIns", logIns_},
            {"logOuts", logOuts_},
            {"shares", shares}};
}

} // namespace engine
