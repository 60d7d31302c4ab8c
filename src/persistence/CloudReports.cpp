/*
 * Turns run progress into game-services reports through PlayGamesScript's static methods, which do
 * nothing when there is no account.
 */
#include "persistence/CloudReports.h"

#include "persistence/PlayGamesScript.h"
#include "run/Scenario.h"

#include <cmath>

namespace cloud_reports {

namespace {
constexpr double kMillisecondsPerSecond = 1000.0;
} // namespace

std::string areaAchievement(int numberFase) {
    return scenarioAt(numberFase).achievement;
}

void checkpointReached(int knockDowns) {
    // A container with nothing knocked down sends no report.
    if (knockDowns > 0) {
        PlayGamesScript::IncrementAchievement(kKnockDownsAchievement, knockDowns);
    }
}

void areaCompleted(int numberFase, float tempoGlobalSeconds) {
    PlayGamesScript::UnlockAchievement(areaAchievement(numberFase));
    // No time recorded (0) or a damaged one is no score.
    if (std::isfinite(tempoGlobalSeconds) && tempoGlobalSeconds > 0.0f) {
        // Widened to double before scaling, then rounded to the nearest whole millisecond: 83.25
        // seconds is posted as 83250.
        PlayGamesScript::AddScoreToLeaderboard(
            kBestTotalTimeLeaderboard,
            std::llround(static_cast<double>(tempoGlobalSeconds) * kMillisecondsPerSecond));
    }
}

} // namespace cloud_reports
