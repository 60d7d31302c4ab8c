// The cloud folder's records as a sync tool may leave them: the achievements or leaderboards file
// and a conflict copy beside it (the input's two halves, split at its first NUL byte), and the
// changes waiting in the data folder. Each is read as the game reads it; the merge of the two
// copies loses nothing and does not care which came first, and what is written reads back as it
// was.
#include "FuzzSupport.h"

#include "platform/core/DataLimits.h"
#include "platform/services/GameServicesAccount.h"
#include "platform/services/PendingRecords.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Achievements = std::map<std::string, engine::AchievementProgress>;
using Scores = std::map<std::string, std::vector<int64_t>>;

const engine::AccountDefinitions& definitions() {
    static const engine::AccountDefinitions defs = [] {
        std::string error;
        auto d = engine::AccountDefinitions::fromJson(
            engine::readDataJson(std::string(KC_ASSETS_DIR) + "/GameServices/Account.json", error),
            error);
        if (!d) {
            std::abort();
        }
        return *d;
    }();
    return defs;
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// A board as the game keeps it: best first, each score once, no more than it keeps.
void checkBoards(const Scores& scores) {
    for (const auto& [id, s] : scores) {
        const engine::LeaderboardDefinition* board = definitions().leaderboard(id);
        const bool lower = board && board->lowerIsBetter;
        check(s.size() <= engine::kScoresKept);
        for (std::size_t i = 1; i < s.size(); ++i) {
            check(lower ? s[i - 1] < s[i] : s[i - 1] > s[i]);
        }
    }
}

// The records of one file as the game loads them: merged into nothing, then kept.
template <class Records, class Merge> Records loaded(const Records& read, Merge merge) {
    Records out;
    merge(out, read);
    return out;
}

void records(const engine::Json& a, const engine::Json& b) {
    std::string error;
    auto mergeA = [](Achievements& into, const Achievements& other) {
        engine::mergeAchievements(into, other);
    };
    auto mergeS = [](Scores& into, const Scores& other) {
        engine::mergeScores(into, other, definitions());
    };
    auto achA = engine::achievementsFromJson(a, error);
    auto achB = engine::achievementsFromJson(b, error);
    if (achA && achB) {
        Achievements ab = loaded(*achA, mergeA);
        mergeA(ab, *achB);
        Achievements ba = loaded(*achB, mergeA);
        mergeA(ba, *achA);
        check(ab == ba);
        Achievements twice = ab;
        mergeA(twice, *achA);
        check(twice == ab);
        check(engine::achievementsFromJson(engine::achievementsToJson(ab), error) == ab);
    }
    auto scoresA = engine::scoresFromJson(a, error);
    auto scoresB = engine::scoresFromJson(b, error);
    if (scoresA && scoresB) {
        Scores ab = loaded(*scoresA, mergeS);
        mergeS(ab, *scoresB);
        Scores ba = loaded(*scoresB, mergeS);
        mergeS(ba, *scoresA);
        checkBoards(ab);
        check(ab == ba);
        Scores twice = ab;
        mergeS(twice, *scoresB);
        check(twice == ab);
        check(engine::scoresFromJson(engine::scoresToJson(ab), error) == ab);
    }
}

void pending(const engine::Json& data) {
    std::string error;
    std::vector<std::string> unknown;
    auto p = engine::PendingRecords::fromJson(data, definitions(), unknown, error);
    if (!p) {
        return;
    }
    std::vector<std::string> none;
    check(engine::PendingRecords::fromJson(p->toJson(), definitions(), none, error) == *p);
    check(none.empty());
    Achievements achievements;
    Scores scores;
    p->applyAchievements(achievements, definitions());
    p->applyScores(scores, definitions());
    for (const auto& [id, progress] : achievements) {
        const engine::AchievementDefinition* def = definitions().achievement(id);
        check(def && progress.steps >= 0 && progress.steps <= def->steps);
    }
    checkBoards(scores);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    const std::string_view text = fuzz::text(data, size);
    const std::size_t split = std::min(text.find('\0'), text.size());
    std::string error;
    engine::Json a = engine::parseDataJson(text.substr(0, split), error);
    engine::Json b = split < text.size() ? engine::parseDataJson(text.substr(split + 1), error)
                                         : engine::Json::object();
    if (!a.is_discarded() && !b.is_discarded()) {
        records(a, b);
    }
    if (!a.is_discarded()) {
        pending(a);
    }
    return 0;
}
