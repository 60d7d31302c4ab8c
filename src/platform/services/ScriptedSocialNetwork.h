#pragma once
// The social network of the sim and the tests: answers every call at once and records it, and a
// script decides whether the network starts initialised and whether initialisation works.
//
// Script commands ("social"):
//   {"initialized": B}    the network is (or is not) initialised already
//   {"initSucceeds": B}   whether the next initialisations leave it initialised (default true)
//   {"loggedIn": B}       the signed-in state
#include "platform/services/ScriptedService.h"
#include "platform/services/SocialNetwork.h"

namespace engine {

class ScriptedSocialNetwork : public SocialNetwork, public ScriptedService {
public:
    struct Share {
        std::string url, title, description, photoUrl;
    };

    void frameEnd(float /*realDeltaSeconds*/) override { completions_.run(); }

    bool isInitialized() const override { return initialized_; }
    void init(std::function<void()> onInitComplete) override;
    void activateApp() override { ++activations_; }
    void logInWithReadPermissions(const std::vector<std::string>& permissions) override;
    void logOut() override;
    bool isLoggedIn() const override { return loggedIn_; }
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   const std::string& photoUrl) override;

    void setInitialized(bool on) { initialized_ = on; }
    void setInitSucceeds(bool on) { initSucceeds_ = on; }
    int initCalls() const { return initCalls_; }
    int activations() const { return activations_; }
    const std::vector<std::vector<std::string>>& logIns() const { return logIns_; }
    int logOuts() const { return logOuts_; }
    const std::vector<Share>& shares() const { return shares_; }

    std::string_view scriptName() const override { return "social"; }
    bool runScriptCommand(const nlohmann::json& command, std::string& error) override;
    nlohmann::json scriptState() const override;

private:
    CompletionQueue completions_;
    bool initialized_ = false;
    bool initSucceeds_ = true;
    bool loggedIn_ = false;
    int initCalls_ = 0;
    int activations_ = 0;
    int logOuts_ = 0;
    std::vector<std::vector<std::string>> logIns_;
    std::vector<Share> shares_;
};

} // namespace engine
