#pragma once
// What the game-services account defines (its achievements and leaderboards, named in each
// language) and what it has recorded for the player (achievement progress, best scores), with
// the JSON forms they are kept in.
//
// Definitions file:
//   {"achievements": [{"id": "area_campinho", "steps": 0,
//                      "name": {"en": "...", "pt": "..."},
//                      "description": {"en": "...", "pt": "..."}}],
//    "leaderboards": [{"id": "best_total_time", "order": "lower", "format": "time",
//                      "name": {"en": "...", "pt": "..."}}],
//    "texts": {"best": {"en": "...", "pt": "..."}, ...}}
// "steps" 0 is an achievement unlocked at once, more makes an incremental one; "order" is
// "lower" or "higher" (the better score); "format" is "number" or "time" (milliseconds).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A text in each language, by the text lookup's language code ("en", "pt").
using LocalizedText = std::map<std::string, std::string>;
inline constexpr const char* kFallbackLanguage = "en";
// The text in `language`, else in English, else in any language; empty when there is none.
std::string pickLanguage(const LocalizedText& text, const std::string& language);

struct AchievementDefinition {
    std::string id;
    int steps = 0; // 0: unlocked at once; more: incremental, unlocked at that many steps
    LocalizedText name;
    LocalizedText description;
};

enum class ScoreFormat { Number, TimeMs };

struct LeaderboardDefinition {
    std::string id;
    bool lowerIsBetter = false;
    ScoreFormat format = ScoreFormat::Number;
    LocalizedText name;
};

struct AccountDefinitions {
    std::vector<AchievementDefinition> achievements;
    std::vector<LeaderboardDefinition> leaderboards;
    std::map<std::string, LocalizedText> texts; // the screens' own texts, by key

    // Empty and `error` set (naming the place) when the data is malformed; nothing is kept.
    static std::optional<AccountDefinitions> fromJson(const nlohmann::json& data,
                                                      std::string& error);
    const AchievementDefinition* achievement(const std::string& id) const;
    const LeaderboardDefinition* leaderboard(const std::string& id) const;
    std::string text(const std::string& key, const std::string& language) const;
};

struct AchievementProgress {
    int steps = 0;
    bool unlocked = false;
    bool operator==(const AchievementProgress&) const = default;
};

// Kept per leaderboard: this many best scores.
inline constexpr std::size_t kScoresKept = 10;

struct AccountRecords {
    std::map<std::string, AchievementProgress> achievements;
    std::map<std::string, std::vector<int64_t>> scores; // best first

    bool operator==(const AccountRecords&) const = default;
};

// Records as they stand in the folder's two files. A malformed file gives empty and `error`.
std::optional<std::map<std::string, AchievementProgress>>
achievementsFromJson(const nlohmann::json& data, std::string& error);
nlohmann::json achievementsToJson(const std::map<std::string, AchievementProgress>& records);
std::optional<std::map<std::string, std::vector<int64_t>>>
scoresFromJson(const nlohmann::json& data, std::string& error);
nlohmann::json scoresToJson(const std::map<std::string, std::vector<int64_t>>& scores);

// Merging two copies of the records (a sync tool's conflict copy into the file) loses nothing:
// the larger progress, an unlock from either, the best scores of both.
void mergeAchievements(std::map<std::string, AchievementProgress>& into,
                       const std::map<std::string, AchievementProgress>& other);
void mergeScores(std::map<std::string, std::vector<int64_t>>& into,
                 const std::map<std::string, std::vector<int64_t>>& other,
                 const AccountDefinitions& definitions);
// Inserts `score` (once: a board holds distinct scores) and keeps the best kScoresKept, best
// first.
void addScore(std::vector<int64_t>& scores, int64_t score, bool lowerIsBetter);

// A score as a player reads it: "1234", or "12:34.567" for a time.
std::string formatScore(int64_t score, ScoreFormat format);

} // namespace engine
