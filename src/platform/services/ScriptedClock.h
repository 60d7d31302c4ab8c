#pragma once
// The clock of the sim and the tests: a fixed local time that only a script or a test moves.
//
// Script commands ("clock"):
//   {"set": "2024-01-01 10:00:00"}   the current local time
//   {"advanceSeconds": S}             moves it on (or back, when negative)
#include "platform/services/Clock.h"
#include "platform/services/ScriptedService.h"

namespace engine {

class ScriptedClock : public Clock, public ScriptedService {
public:
    // Monday 1 January 2024, 10:00.
    static constexpr LocalDateTime kStart{2024, 1, 1, 10, 0, 0};

    LocalDateTime now() const override { return now_; }
    void set(const LocalDateTime& t) { now_ = t; }

    std::string_view scriptName() const override { return "clock"; }
    bool runScriptCommand(const nlohmann::json& command, std::string& error) override;
    nlohmann::json scriptState() const override;

private:
    LocalDateTime now_ = kStart;
};

} // namespace engine
