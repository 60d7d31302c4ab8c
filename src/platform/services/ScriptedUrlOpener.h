#pragma once
// The URL opener's test double: records every address it is asked to open and what became of
// it, applying the same safety check as the desktop opener. Script name "url"; command
// {"handler": false} makes it behave as a machine with no handler (docs/sim.md).
#include "platform/services/ScriptedService.h"
#include "platform/services/UrlOpener.h"

#include <string>
#include <vector>

namespace engine {

class ScriptedUrlOpener : public UrlOpener, public ScriptedService {
public:
    bool openUrl(const std::string& url) override;

    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }
    void setHandlerPresent(bool present) { handler_ = present; }

    std::string_view scriptName() const override { return "url"; }
    bool runScriptCommand(const nlohmann::json& command, std::string& error) override;
    nlohmann::json scriptState() const override;

private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
    bool handler_ = true;
};

} // namespace engine
