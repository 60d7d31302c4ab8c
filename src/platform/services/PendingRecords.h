#pragma once
// Achievement and leaderboard changes that the cloud folder could not take when they were made,
// kept (in the data folder) until it can. Each achievement's changes fold into two numbers, so
// that any run of increments and progress reports made offline lands as it would have online:
// the steps it ends with are min(total, max(steps + added, atLeast)).
//
// File: {"achievements": {ID: {"added": N, "atLeast": N, "unlocked": B}},
//        "leaderboards": {ID: [score, ...]}}
#include "platform/services/GameServicesAccount.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PendingRecords {
public:
    struct Achievement {
        int added = 0;         // steps still to add
        int atLeast = 0;       // the steps it has at least (a progress report)
        bool unlocked = false; // an unlock reported
        bool operator==(const Achievement&) const = default;
    };

    bool empty() const { return achievements_.empty() && scores_.empty(); }
    bool hasAchievements() const { return !achievements_.empty(); }
    bool hasScores() const { return !scores_.empty(); }

    // The changes the game makes, for achievements and boards the account defines.
    void increment(const AchievementDefinition& achievement, int steps);
    // `percent` from 0 to 100: the share of an incremental achievement's steps, or an unlock
    // (at 100) of one unlocked at once.
    void reportProgress(const AchievementDefinition& achievement, double percent);
    void reportScore(const LeaderboardDefinition& board, int64_t score);

    // Applies the changes to the records as they stand; whether any record changed.
    bool applyAchievements(std::map<std::string, AchievementProgress>& records,
                           const AccountDefinitions& definitions) const;
    bool applyScores(std::map<std::string, std::vector<int64_t>>& records,
                     const AccountDefinitions& definitions) const;
    // Forgets the changes once they reached the folder.
    void clearAchievements() { achievements_.clear(); }
    void clearScores() { scores_.clear(); }

    nlohmann::json toJson() const;
    // The changes a file holds. Empty and `error` set when the file is not of this form; entries
    // for achievements or boards the account no longer defines are left out, their ids in
    // `unknown`.
    static std::optional<PendingRecords> fromJson(const nlohmann::json& data,
                                                  const AccountDefinitions& definitions,
                                                  std::vector<std::string>& unknown,
                                                  std::string& error);

    const std::map<std::string, Achievement>& achievements() const { return achievements_; }
    const std::map<std::string, std::vector<int64_t>>& scores() const { return scores_; }
    bool operator==(const PendingRecords&) const = default;

private:
    std::map<std::string, Achievement> achievements_;
    std::map<std::string, std::vector<int64_t>> scores_; // best first, as a board keeps them
};

} // namespace engine
