#pragma once
// The advertisement network's test double: nothing is ready until a script or test says so, and
// an advertisement that goes up stays up until it is told how it ended. Script name "ads";
// commands (docs/sim.md): {"ready": P or [P, ...]}, {"unready": P or [...]},
// {"finish": "finished" | "skipped" | "failed"}, {"autoFinish": RESULT or null},
// {"error": "message"}.
#include "platform/services/AdNetwork.h"
#include "platform/services/ScriptedService.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class ScriptedAdNetwork : public AdNetwork, public ScriptedService {
public:
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(std::string_view placement) const override;
    void show(const std::string& placement) override;
    bool isShowing() const override { return showing_.has_value(); }

    // What a test drives. Reports made here go out at once.
    void setReady(const std::string& placement, bool ready);
    // Closes the advertisement that is up; false when none is.
    bool finish(AdResult result);
    // Every advertisement shown from now on closes at the end of its frame with `result`.
    void setAutoFinish(std::optional<AdResult> result) { autoFinish_ = result; }
    void sendError(const std::string& message);

    int initializations() const { return static_cast<int>(inits_.size()); }
    const std::vector<std::string>& shown() const { return shown_; }
    const std::optional<std::string>& showing() const { return showing_; }

    std::string_view scriptName() const override { return "ads"; }
    bool runScriptCommand(const nlohmann::json& command, std::string& error) override;
    nlohmann::json scriptState() const override;

protected:
    void advance(float realDeltaSeconds) override;

private:
    struct Init {
        std::string gameId;
        bool testMode;
    };
    std::vector<Init> inits_;
    std::set<std::string, std::less<>> ready_;
    std::optional<std::string> showing_;
    std::vector<std::string> shown_;
    std::vector<std::pair<std::string, AdResult>> results_;
    std::optional<AdResult> autoFinish_;
};

// "finished", "skipped", "failed"; false for any other text.
bool parseAdResult(const std::string& text, AdResult& out);

} // namespace engine
