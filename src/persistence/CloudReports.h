#pragma once
// The places of a run that report to the game-services account, and the account's identifiers
// they use (defined in assets/GameServices/Account.json).
#include <string>

namespace cloud_reports {

inline constexpr const char* kKnockDownsAchievement = "knockdowns";
inline constexpr const char* kBestTotalTimeLeaderboard = "best_total_time";

// The achievement for completing the scenario of index `numberFase` (its row of the scenario
// table).
std::string areaAchievement(int numberFase);

// At a checkpoint: the obstacles knocked down in the container just completed.
void checkpointReached(int knockDowns);
// When a scenario's last container is completed: its achievement, and the best total time
// ("TempoGlobal", seconds) as a score in milliseconds, lower being better.
void areaCompleted(int numberFase, float tempoGlobalSeconds);

} // namespace cloud_reports
