/*
 * Finds scenario rows by index or exact scene name, and builds flag keys.
 */
#include "run/Scenario.h"

const Scenario& scenarioAt(int index) {
    constexpr int kLast = static_cast<int>(std::size(kScenarios)) - 1;
    // Index 3 fails the `< kLast` test but still gets row 3, the fallback.
    return kScenarios[index >= 0 && index < kLast ? index : kLast];
}

const Scenario* scenarioNamed(std::string_view sceneName) {
    for (const Scenario& s : kScenarios) {
        if (sceneName == s.sceneName) {
            return &s;
        }
    }
    return nullptr;
}

std::string containerFlagKey(std::string_view saveKey, int container) {
    return "GolSalvo" + std::string(saveKey) + std::to_string(container);
}
