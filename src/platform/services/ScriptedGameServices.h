#pragma once
// The game-services account of tests and the sim: the desktop account on a folder of its own
// (a temporary one), which a script or a test drives and reads as "gameservices". It records
// every call and can sign the player out, fail the next open, read or commit, write the cloud
// copy of a saved game and plant the conflict copies a sync tool leaves. Commands:
//   {"signedIn": false}                          the player is signed out (true: signed in again)
//   {"fail": "open"|"read"|"commit", "status": "timeout"|"internal"|"authentication"|"badInput"}
//   {"cloud": "25", "name": "SavePower"}         the saved game's data (null removes it)
//   {"conflict": "12", "name": "SavePower", "tool": "syncthing"|"dropbox", "newer": true}
// State: {"signedIn", "calls": ["open SavePower", ...], "files": {file name: content}}.
#include "platform/services/DesktopGameServices.h"
#include "platform/services/ScriptedService.h"

#include <deque>

namespace engine {

class ScriptedGameServices : public DesktopGameServices, public ScriptedService {
public:
    explicit ScriptedGameServices(DesktopGameServicesOptions options);

    bool isSignedIn() const override;

    std::string_view scriptName() const override { return "gameservices"; }
    bool runScriptCommand(const nlohmann::json& command, std::string& error) override;
    nlohmann::json scriptState() const override;

    // The same, for tests.
    void setSignedOut(bool out) { signedOut_ = out; }
    void failNext(const std::string& request, SavedGameRequestStatus status);
    // Writes a saved game's data as a sync tool would bring it in.
    bool writeCloud(const std::string& name, const std::string& text);
    // A conflict copy of the saved game, a second newer (or older) than the game itself.
    bool plantConflict(const std::string& name, const std::string& text, bool syncthing,
                       bool newer);
    const std::deque<std::string>& calls() const { return calls_; }
    int callCount(const std::string& prefix) const;

protected:
    std::optional<SavedGameRequestStatus> plantedFailure(Request request) override;
    void recordCall(const std::string& call, const std::string& detail) override;

private:
    bool signedOut_ = false;
    std::map<Request, SavedGameRequestStatus> failures_;
    std::deque<std::string> calls_;
    int planted_ = 0;
};

} // namespace engine
