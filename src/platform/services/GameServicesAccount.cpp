/*
 * Turns the account's JSON into definitions, achievement progress and score lists, writes the last
 * two back, and merges two sets of records into one. The readers check a value's shape before
 * using it and report the first problem through `error` with its path, returning nothing instead
 * of a partial result. Definitions feed the rest: a leaderboard's direction decides how merged
 * scores are ordered, and its format belongs with formatScore. Nothing here touches files or keeps
 * state between calls.
 */
#include "platform/services/GameServicesAccount.h"

#include <algorithm>
#include <limits>
#include <set>

namespace engine {

namespace {

using Json = nlohmann::json;

// Adds to `out` as it goes, so a failure can leave some languages in it; fromJson drops the whole
// result in that case. `where` is the path so far, giving messages such as
// "achievements[2].name.en: expected a text".
bool readLocalized(const Json& j, const std::string& where, LocalizedText& out,
                   std::string& error) {
    if (!j.is_object()) {
        error = where + ": expected an object of texts by language";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) {
            error = where + "." + it.key() + ": expected a text";
            return false;
        }
        out[it.key()] = it.value().get<std::string>();
    }
    return true;
}

// Must run first on an entry: it proves the entry is an object, which the later contains() and
// value() calls rely on. `seen` belongs to one list, so an achievement and a leaderboard may share
// an id.
bool readId(const Json& entry, const std::string& where, std::set<std::string>& seen,
            std::string& id, std::string& error) {
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
        entry["id"].get<std::string>().empty()) {
        error = where + ": expected an object with a non-empty \"id\"";
        return false;
    }
    id = entry["id"].get<std::string>();
    // insert() reports whether the id was new, so the lookup and the recording are one step.
    if (!seen.insert(id).second) {
        error = where + ": the id \"" + id + "\" is used twice";
        return false;
    }
    return true;
}

bool readAchievements(const Json& list, AccountDefinitions& out, std::string& error) {
    if (!list.is_array()) {
        error = "achievements: expected an array";
        return false;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        std::string where = "achievements[" + std::to_string(i) + "]";
        AchievementDefinition a;
        if (!readId(e, where, seen, a.id, error)) {
            return false;
        }
        if (e.contains("steps")) {
            const Json& s = e["steps"];
            // The upper bound keeps the narrowing to int below lossless: 2147483647 is accepted
            // and 2147483648 refused.
            if (!s.is_number_integer() || s.get<int64_t>() < 0 ||
                s.get<int64_t>() > std::numeric_limits<int>::max()) {
                error = where + ".steps: expected a whole number from 0";
                return false;
            }
            a.steps = s.get<int>();
        }
        // A missing name or description reads as an empty object and leaves the text map empty;
        // only a present value of the wrong shape is an error.
        if (!readLocalized(e.value("name", Json::object()), where + ".name", a.name, error) ||
            !readLocalized(e.value("description", Json::object()), where + ".description",
                           a.description, error)) {
            return false;
        }
        out.achievements.push_back(std::move(a));
    }
    return true;
}

bool readLeaderboards(const Json& list, AccountDefinitions& out, std::string& error) {
    if (!list.is_array()) {
        error = "leaderboards: expected an array";
        return false;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        std::string where = "leaderboards[" + std::to_string(i) + "]";
        LeaderboardDefinition l;
        if (!readId(e, where, seen, l.id, error)) {
            return false;
        }
        std::string order = e.value("order", std::string("higher"));
        if (order != "lower" && order != "higher") {
            error = where + ".order: expected \"lower\" or \"higher\"";
            return false;
        }
        // Without an "order" the board ranks higher scores first, the same direction mergeScores
        // assumes for a board it does not know.
        l.lowerIsBetter = order == "lower";
        std::string format = e.value("format", std::string("number"));
        if (format != "number" && format != "time") {
            error = where + ".format: expected \"number\" or \"time\"";
            return false;
        }
        l.format = format == "time" ? ScoreFormat::TimeMs : ScoreFormat::Number;
        if (!readLocalized(e.value("name", Json::object()), where + ".name", l.name, error)) {
            return false;
        }
        out.leaderboards.push_back(std::move(l));
    }
    return true;
}

} // namespace

// Tries the exact language, then kFallbackLanguage, then the first entry of the map, so a text
// with at least one translation still yields something. Codes are compared whole: "pt-BR" does not
// find "pt". The result is empty only when the map is empty or the chosen text itself is.
std::string pickLanguage(const LocalizedText& text, const std::string& language) {
    if (auto it = text.find(language); it != text.end()) {
        return it->second;
    }
    if (auto it = text.find(kFallbackLanguage); it != text.end()) {
        return it->second;
    }
    return text.empty() ? std::string() : text.begin()->second;
}

// Each of the three sections may be left out and then counts as empty. The first error ends the
// parse, and the half-filled `out` is discarded with it.
std::optional<AccountDefinitions> AccountDefinitions::fromJson(const Json& data,
                                                               std::string& error) {
    if (!data.is_object()) {
        error = "expected an object with \"achievements\" and \"leaderboards\"";
        return std::nullopt;
    }
    AccountDefinitions out;
    if (!readAchievements(data.value("achievements", Json::array()), out, error) ||
        !readLeaderboards(data.value("leaderboards", Json::array()), out, error)) {
        return std::nullopt;
    }
    const Json texts = data.value("texts", Json::object());
    if (!texts.is_object()) {
        error = "texts: expected an object";
        return std::nullopt;
    }
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (!readLocalized(it.value(), "texts." + it.key(), out.texts[it.key()], error)) {
            return std::nullopt;
        }
    }
    return out;
}

// The pointer refers into the `achievements` vector: it is null for an unknown id and must not be
// kept across a change to that vector.
const AchievementDefinition* AccountDefinitions::achievement(const std::string& id) const {
    auto it = std::find_if(achievements.begin(), achievements.end(),
                           [&](const AchievementDefinition& a) { return a.id == id; });
    return it == achievements.end() ? nullptr : &*it;
}

const LeaderboardDefinition* AccountDefinitions::leaderboard(const std::string& id) const {
    auto it = std::find_if(leaderboards.begin(), leaderboards.end(),
                           [&](const LeaderboardDefinition& l) { return l.id == id; });
    return it == leaderboards.end() ? nullptr : &*it;
}

// An unknown key gives an empty string, the same result as a known key without translations.
std::string AccountDefinitions::text(const std::string& key, const std::string& language) const {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : pickLanguage(it->second, language);
}

std::optional<std::map<std::string, AchievementProgress>> achievementsFromJson(const Json& data,
                                                                               std::string& error) {
    if (!data.is_object() || !data.contains("achievements") || !data["achievements"].is_object()) {
        error = "expected {\"achievements\": {...}}";
        return std::nullopt;
    }
    std::map<std::string, AchievementProgress> out;
    for (auto it = data["achievements"].begin(); it != data["achievements"].end(); ++it) {
        const Json& e = it.value();
        // Missing fields pass through the defaults 0 and false; the types are checked here because
        // the typed value() calls below throw on, say, a string.
        if (!e.is_object() || !e.value("steps", Json(0)).is_number_integer() ||
            !e.value("unlocked", Json(false)).is_boolean()) {
            error = "achievements." + it.key() + ": expected {\"steps\": N, \"unlocked\": B}";
            return std::nullopt;
        }
        int64_t steps = e.value("steps", int64_t{0});
        // Out-of-range step counts are pulled into range, not refused as in the definitions: -5
        // becomes 0 and 3000000000 becomes 2147483647.
        out[it.key()] = {
            static_cast<int>(std::clamp<int64_t>(steps, 0, std::numeric_limits<int>::max())),
            e.value("unlocked", false)};
    }
    return out;
}

Json achievementsToJson(const std::map<std::string, AchievementProgress>& records) {
    Json list = Json::object();
    for (const auto& [id, p] : records) {
        list[id] = {{"steps", p.steps}, {"unlocked", p.unlocked}};
    }
    return {{"achievements", list}};
}

// A single malformed score refuses the whole document. Scores keep the order of the file; ranking
// them is addScore's work.
std::optional<std::map<std::string, std::vector<int64_t>>> scoresFromJson(const Json& data,
                                                                          std::string& error) {
    if (!data.is_object() || !data.contains("leaderboards") || !data["leaderboards"].is_object()) {
        error = "expected {\"leaderboards\": {...}}";
        return std::nullopt;
    }
    std::map<std::string, std::vector<int64_t>> out;
    for (auto it = data["leaderboards"].begin(); it != data["leaderboards"].end(); ++it) {
        if (!it.value().is_array()) {
            error = "leaderboards." + it.key() + ": expected an array of scores";
            return std::nullopt;
        }
        // Creating the entry before the loop keeps a board with an empty array in the result.
        std::vector<int64_t>& scores = out[it.key()];
        for (const Json& s : it.value()) {
            if (!s.is_number_integer()) {
                error = "leaderboards." + it.key() + ": expected whole-number scores";
                return std::nullopt;
            }
            scores.push_back(s.get<int64_t>());
        }
    }
    return out;
}

Json scoresToJson(const std::map<std::string, std::vector<int64_t>>& scores) {
    Json list = Json::object();
    for (const auto& [id, s] : scores) {
        list[id] = s;
    }
    return {{"leaderboards", list}};
}

// Progress never goes back: 3 steps and locked merged with 1 step and unlocked gives 3 steps and
// unlocked. Taking the maximum instead of a sum means merging the same records again changes
// nothing, but steps made separately on both sides are not added together.
void mergeAchievements(std::map<std::string, AchievementProgress>& into,
                       const std::map<std::string, AchievementProgress>& other) {
    for (const auto& [id, p] : other) {
        AchievementProgress& mine = into[id];
        mine.steps = std::max(mine.steps, p.steps);
        mine.unlocked = mine.unlocked || p.unlocked;
    }
}

void mergeScores(std::map<std::string, std::vector<int64_t>>& into,
                 const std::map<std::string, std::vector<int64_t>>& other,
                 const AccountDefinitions& definitions) {
    for (const auto& [id, theirs] : other) {
        // A board absent from the definitions is not dropped; its scores are merged as
        // higher-is-better.
        const LeaderboardDefinition* board = definitions.leaderboard(id);
        bool lower = board && board->lowerIsBetter;
        std::vector<int64_t>& mine = into[id];
        for (int64_t s : theirs) {
            addScore(mine, s, lower);
        }
    }
}

// Expects `scores` ordered best first in the same direction as `lowerIsBetter`, because the binary
// search below depends on it, and leaves it in that order with at most kScoresKept entries.
void addScore(std::vector<int64_t>& scores, int64_t score, bool lowerIsBetter) {
    auto better = [lowerIsBetter](int64_t a, int64_t b) { return lowerIsBetter ? a < b : a > b; };
    // The player's own board: the same score made twice is one place on it.
    if (std::find(scores.begin(), scores.end(), score) != scores.end()) {
        return;
    }
    // Finds the first score the new one beats and inserts before it: with higher better, 250 added
    // to 300, 200, 100 gives 300, 250, 200, 100. A score that beats none goes to the end, where a
    // full list cuts it off again.
    scores.insert(std::upper_bound(scores.begin(), scores.end(), score, better), score);
    if (scores.size() > kScoresKept) {
        scores.resize(kScoresKept);
    }
}

// Times are in milliseconds: 83456 gives 456 ms, 23 seconds and 1 minute, shown as "1:23.456".
// Minutes are not split into hours, so 3600000 is "60:00.000". A negative score is printed as a
// plain number, since division and remainder would put a minus sign in several parts.
std::string formatScore(int64_t score, ScoreFormat format) {
    if (format == ScoreFormat::Number || score < 0) {
        return std::to_string(score);
    }
    int64_t ms = score % 1000;
    int64_t seconds = (score / 1000) % 60;
    int64_t minutes = score / 60000;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds), static_cast<long long>(ms));
    return text;
}

} // namespace engine
