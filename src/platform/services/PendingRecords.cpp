/*
 * Collects changes to achievements and scores and later applies them to a set of records. An
 * achievement's change is held as steps to add, a floor its steps must reach and an unlock, so it
 * can be worked out without knowing the stored progress. The apply methods combine this with the
 * records and report whether anything changed; toJson and fromJson carry the changes through
 * storage. The definitions give the limits and decide which ids count.
 */
#include "platform/services/PendingRecords.h"

#include "platform/core/DataLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr double kUnlockedPercent = 100.0;

// The steps a progress report of `percent` stands for.
int stepsOf(const AchievementDefinition& achievement, double percent) {
    // Rounds down, so a step begun does not count: 50 percent of 25 steps is 12.5 and gives 12.
    // Percentages outside 0 to 100 are clamped first.
    return static_cast<int>(std::floor(std::clamp(percent, 0.0, kUnlockedPercent) /
                                       kUnlockedPercent * achievement.steps));
}

// Reads an optional count from 0 to `limit`. An absent key is no error and leaves `out` alone;
// false means the value is present but unusable.
bool readCount(const Json& entry, const char* key, int limit, int& out) {
    if (!entry.contains(key)) {
        return true;
    }
    std::int32_t v = 0;
    if (!jsonToInt32(entry[key], v) || v < 0 || v > limit) {
        return false;
    }
    out = v;
    return true;
}

} // namespace

void PendingRecords::increment(const AchievementDefinition& achievement, int steps) {
    // Achievements without steps cannot be incremented, and a count of zero or less is ignored, so
    // progress does not go backwards.
    if (achievement.steps <= 0 || steps <= 0) {
        return;
    }
    Achievement& a = achievements_[achievement.id];
    // Adding to steps already at the total changes nothing: both stay within it.
    a.added = static_cast<int>(
        std::min<int64_t>(static_cast<int64_t>(a.added) + steps, achievement.steps));
    // The floor grows too, because these steps come on top of an earlier report. With 10 steps in
    // all and none stored, adding 3, reporting 50 percent and adding 1 leaves added 4 and atLeast
    // 6; applying takes the larger, 6, the same as doing the three in order.
    a.atLeast = static_cast<int>(
        std::min<int64_t>(static_cast<int64_t>(a.atLeast) + steps, achievement.steps));
}

void PendingRecords::reportProgress(const AchievementDefinition& achievement, double percent) {
    // A NaN would pass through the clamp and make the conversion to int undefined.
    if (!std::isfinite(percent)) {
        return;
    }
    // Without steps there is no partial progress to keep: 99.9 percent leaves no trace, 100
    // unlocks.
    if (achievement.steps == 0) {
        if (percent >= kUnlockedPercent) {
            achievements_[achievement.id].unlocked = true;
        }
        return;
    }
    const int steps = stepsOf(achievement, percent);
    // Returning before the map is touched avoids an entry that asks for nothing.
    if (steps <= 0) {
        return;
    }
    Achievement& a = achievements_[achievement.id];
    a.atLeast = std::max(a.atLeast, steps);
}

void PendingRecords::reportScore(const LeaderboardDefinition& board, int64_t score) {
    addScore(scores_[board.id], score, board.lowerIsBetter);
}

// Apply a set of changes once: a second call would add `added` again, while the floor and the
// unlock have no further effect. The object is const, so dropping the applied changes is up to the
// caller.
bool PendingRecords::applyAchievements(std::map<std::string, AchievementProgress>& records,
                                       const AccountDefinitions& definitions) const {
    bool changed = false;
    for (const auto& [id, change] : achievements_) {
        const AchievementDefinition* def = definitions.achievement(id);
        if (!def) {
            continue;
        }
        AchievementProgress& p = records[id];
        AchievementProgress before = p;
        if (def->steps > 0) {
            // Added in 64 bits, so the sum cannot overflow an int before it is limited to the
            // total. With 4 steps stored, added 3 and atLeast 5, this gives 7.
            const int64_t grown =
                std::max<int64_t>(static_cast<int64_t>(p.steps) + change.added, change.atLeast);
            p.steps = static_cast<int>(std::min<int64_t>(def->steps, std::max(grown, int64_t{0})));
            // An unlock is never taken back, even if the steps are below the total.
            p.unlocked = p.unlocked || p.steps >= def->steps;
        }
        p.unlocked = p.unlocked || change.unlocked;
        changed = changed || !(p == before);
    }
    return changed;
}

bool PendingRecords::applyScores(std::map<std::string, std::vector<int64_t>>& records,
                                 const AccountDefinitions& definitions) const {
    bool changed = false;
    for (const auto& [id, scores] : scores_) {
        const LeaderboardDefinition* board = definitions.leaderboard(id);
        if (!board) {
            continue;
        }
        std::vector<int64_t>& kept = records[id];
        // addScore does not say whether it kept the score, so the list is compared with a copy; a
        // score that misses the best ones is no change.
        std::vector<int64_t> before = kept;
        for (int64_t s : scores) {
            addScore(kept, s, board->lowerIsBetter);
        }
        changed = changed || kept != before;
    }
    return changed;
}

Json PendingRecords::toJson() const {
    Json achievements = Json::object();
    for (const auto& [id, a] : achievements_) {
        achievements[id] = {{"added", a.added}, {"atLeast", a.atLeast}, {"unlocked", a.unlocked}};
    }
    Json boards = Json::object();
    for (const auto& [id, s] : scores_) {
        boards[id] = s;
    }
    return {{"achievements", achievements}, {"leaderboards", boards}};
}

std::optional<PendingRecords> PendingRecords::fromJson(const Json& data,
                                                       const AccountDefinitions& definitions,
                                                       std::vector<std::string>& unknown,
                                                       std::string& error) {
    if (!data.is_object()) {
        error = "expected {\"achievements\": {...}, \"leaderboards\": {...}}";
        return std::nullopt;
    }
    // Stands in for an absent section. It is static because the references below are bound to it,
    // and it spares copying the sections that are present.
    static const Json kNone = Json::object();
    const Json& achievements = data.contains("achievements") ? data["achievements"] : kNone;
    const Json& boards = data.contains("leaderboards") ? data["leaderboards"] : kNone;
    if (!achievements.is_object() || !boards.is_object()) {
        error = "expected {\"achievements\": {...}, \"leaderboards\": {...}}";
        return std::nullopt;
    }
    PendingRecords out;
    for (auto it = achievements.begin(); it != achievements.end(); ++it) {
        const AchievementDefinition* def = definitions.achievement(it.key());
        if (!def) {
            // An id without a definition is no error: it is passed to the caller by name and left
            // out of the result.
            unknown.push_back(it.key());
            continue;
        }
        const Json& e = it.value();
        Achievement a;
        // The achievement's own total is the limit, so one without steps accepts just 0 for both
        // counts.
        if (!e.is_object() || !readCount(e, "added", def->steps, a.added) ||
            !readCount(e, "atLeast", def->steps, a.atLeast) ||
            (e.contains("unlocked") && !e["unlocked"].is_boolean())) {
            error = "achievements." + it.key() + ": expected {\"added\": N, \"atLeast\": N, " +
                    "\"unlocked\": B} with N from 0 to " + std::to_string(def->steps);
            return std::nullopt;
        }
        // value() throws on a wrong type, so the boolean test above has to come first.
        a.unlocked = e.value("unlocked", false);
        out.achievements_[it.key()] = a;
    }
    for (auto it = boards.begin(); it != boards.end(); ++it) {
        const LeaderboardDefinition* board = definitions.leaderboard(it.key());
        if (!board) {
            unknown.push_back(it.key());
            continue;
        }
        if (!it.value().is_array()) {
            error = "leaderboards." + it.key() + ": expected an array of scores";
            return std::nullopt;
        }
        // Fractions are refused, and so are unsigned numbers above the int64_t maximum, which the
        // conversion would turn negative.
        for (const Json& s : it.value()) {
            if (!s.is_number_integer() ||
                (s.is_number_unsigned() &&
                 s.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))) {
                error = "leaderboards." + it.key() + ": expected whole-number scores";
                return std::nullopt;
            }
            // Goes through reportScore so that order, distinctness and the length limit hold
            // whatever the stored array looked like.
            out.reportScore(*board, s.get<int64_t>());
        }
    }
    return out;
}

} // namespace engine
