/*
 * Keeps one number in step between the settings store and a cloud saved game, and forwards
 * achievements, scores and account screens. LoadData and SaveData both go through openSavedGame;
 * the isSaving flag then tells OnSavedGameOpened which path to continue. A load ends in
 * StringToGameData, which merges the two copies and may start a save; a save ends in commitLocal,
 * which writes only if the cloud is not ahead. The steps run in the account's handlers, each of
 * which first checks alive_. When the account or a save request fails, the local copy remains the
 * progress.
 */
#include "persistence/PlayGamesScript.h"

#include "outcome/CoinsAndCash.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

#include <charconv>

namespace {

using engine::SavedGameRequestStatus;

// Holds 1 until the first merge on this machine and 0 from then on; it picks the direction in
// which StringToGameData may copy.
constexpr const char* kFirstTimeKey = "IsFirstTime";
// Lets a saved game without bytes take part in comparisons as the number 0 instead of as
// unreadable text.
constexpr const char* kEmptyCloudText = "0";
constexpr double kUnlockedPercent = 100.0;
// Texts longer than this are cut in log lines (a damaged file may be large).
constexpr std::size_t kLoggedChars = 40;

const char* statusName(SavedGameRequestStatus status) {
    switch (status) {
    case SavedGameRequestStatus::Success:
        return "success";
    case SavedGameRequestStatus::TimeoutError:
        return "timeout";
    case SavedGameRequestStatus::InternalError:
        return "internal error";
    case SavedGameRequestStatus::AuthenticationError:
        return "authentication error";
    case SavedGameRequestStatus::BadInputError:
        return "bad input";
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // when an enumerator has no case.
    return "unknown status";
}

// The saved game's bytes as ASCII text; an empty saved game counts as "0".
std::string cloudText(const engine::Bytes& data) {
    return data.empty() ? std::string(kEmptyCloudText) : std::string(data.begin(), data.end());
}

// A text that holds no number counts below every number; two of them are equal.
bool greater(const std::optional<int32_t>& a, const std::optional<int32_t>& b) {
    // With a = 5 and b empty this is true; with a empty it is false whatever b holds, so a tie or
    // two unreadable texts never count as greater.
    return a && (!b || *a > *b);
}

std::string quoted(const std::string& text) {
    std::string shown;
    for (char c : text.substr(0, kLoggedChars)) {
        // Control characters and bytes outside ASCII become '?', so file content cannot break up a
        // log line. A text of 41 characters shows its first 40 followed by an ellipsis.
        bool printable = c >= 0x20 && c < 0x7f;
        shown += printable ? c : '?';
    }
    return "\"" + shown + (text.size() > kLoggedChars ? "...\"" : "\"");
}

} // namespace

PlayGamesScript* PlayGamesScript::Instance = nullptr;

void PlayGamesScript::reflect(engine::Reflect<PlayGamesScript>& r) {
    r.field("isSaving", &PlayGamesScript::isSaving)
        .field("isCloudDataLoaded", &PlayGamesScript::isCloudDataLoaded)
        .op("LoadData", &PlayGamesScript::LoadData)
        .op("SaveData", &PlayGamesScript::SaveData)
        .op("UnlockAchievement", &PlayGamesScript::UnlockAchievement)
        .op("IncrementAchievement", &PlayGamesScript::IncrementAchievement)
        .op("ShowAchievementsUI", &PlayGamesScript::ShowAchievementsUI)
        .op("ShowLeaderboardsUI", &PlayGamesScript::ShowLeaderboardsUI);
}

PlayGamesScript::~PlayGamesScript() {
    // A component that started later may have taken Instance over; the older one must not clear it
    // when it goes.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PlayGamesScript::destroyed() {
    // Dropping the only shared owner expires the weak pointers held by pending handlers, so they
    // do nothing even while this object still exists in memory.
    alive_.reset();
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Null when no engine is current or the engine gives no such module. The static reports test for
// this, while SignIn and openSavedGame rely on their callers having done so.
engine::GameServices* PlayGamesScript::services() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->module<engine::GameServices>() : nullptr;
}

void PlayGamesScript::start() {
    Instance = this;
    auto& settings = engine::settingsStore(engine());
    // Seeded only when absent, so progress from earlier sessions survives, and a new machine
    // starts with a text that parses as a number.
    if (!settings.hasKey(SAVE_NAME)) {
        settings.setString(SAVE_NAME, "0");
    }
    if (!settings.hasKey(kFirstTimeKey)) {
        settings.setInt(kFirstTimeKey, 1);
    }
    engine::GameServices* account = services();
    if (!account) {
        engine::Log::warning("PlayGamesScript: no game-services account; progress stays local");
        return;
    }
    engine::GameServicesConfig config;
    // Switched on before activate and sign-in, as the load and save paths work on a saved game.
    config.enableSavedGames = true;
    account->configure(config);
    account->activate();
    SignIn();
}

void PlayGamesScript::SignIn() {
    // Later calls test the signed-in state themselves.
    services()->signIn([](bool) {});
}

std::string PlayGamesScript::localCopy() const {
    auto& settings = engine::settingsStore(engine());
    return settings.getString(SAVE_NAME);
}

void PlayGamesScript::LoadData() {
    engine::GameServices* account = services();
    if (!account || !account->isSignedIn()) {
        LoadLocal();
        return;
    }
    // Set before the open, because OnSavedGameOpened reads the flag when the answer arrives.
    isSaving = false;
    openSavedGame();
}

void PlayGamesScript::SaveData() {
    engine::GameServices* account = services();
    // Until a merge has found the local copy ahead, saves stay on this machine even when the
    // player is signed in.
    if (!isCloudDataLoaded || !account || !account->isSignedIn()) {
        SaveLocal();
        return;
    }
    isSaving = true;
    openSavedGame();
}

void PlayGamesScript::openSavedGame() {
    // The handlers hold a weak pointer, not a shared one: a shared copy would keep the token alive
    // and hide that the component is gone.
    std::weak_ptr<int> alive = alive_;
    services()->openWithManualConflictResolution(
        SAVE_NAME, engine::DataSource::ReadCacheOrNetwork, true,
        [this, alive](engine::ConflictResolver& resolver, const engine::SavedGameMetadata& original,
                      const engine::Bytes* originalData, const engine::SavedGameMetadata& unmerged,
                      const engine::Bytes* unmergedData) {
            if (!alive.expired()) {
                ResolveConflict(resolver, original, originalData, unmerged, unmergedData);
            }
        },
        [this, alive](SavedGameRequestStatus status, const engine::SavedGameMetadata& game) {
            if (!alive.expired()) {
                OnSavedGameOpened(status, game);
            }
        });
}

std::optional<int32_t> PlayGamesScript::parseNumber(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    std::size_t last = text.find_last_not_of(" \t\r\n");
    std::string_view digits;
    if (first != std::string::npos) {
        digits = std::string_view(text).substr(first, last - first + 1);
    }
    // std::from_chars accepts a minus sign but no plus, so one leading plus is removed: "+7" gives
    // 7. "+-7" keeps its plus and is rejected, where removing it would have let -7 through.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') {
        digits.remove_prefix(1);
    }
    int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole trimmed text must be used up: " 12\n" gives 12, "12a" gives nothing, and
    // 2147483648 is out of range for 32 bits and gives nothing too.
    if (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size()) {
        return value;
    }
    return std::nullopt;
}

std::optional<int32_t> PlayGamesScript::readNumber(const std::string& text,
                                                   const std::string& which) {
    std::optional<int32_t> value = parseNumber(text);
    if (value) {
        return value;
    }
    engine::Log::warning("PlayGamesScript: " + which + " " + quoted(text) +
                         " is not a whole number; it never replaces a number");
    return std::nullopt;
}

void PlayGamesScript::ResolveConflict(engine::ConflictResolver& resolver,
                                      const engine::SavedGameMetadata& original,
                                      const engine::Bytes* originalData,
                                      const engine::SavedGameMetadata& unmerged,
                                      const engine::Bytes* unmergedData) {
    // A version whose data is missing loses to the other one without any comparison; if both are
    // missing, the unmerged one is chosen.
    if (!originalData) {
        resolver.chooseMetadata(unmerged);
        return;
    }
    if (!unmergedData) {
        resolver.chooseMetadata(original);
        return;
    }
    std::optional<int32_t> a = readNumber(cloudText(*originalData), "the cloud version");
    std::optional<int32_t> b = readNumber(cloudText(*unmergedData), "the conflicting version");
    // The higher number wins: 10 against an unmerged 12 picks the unmerged version. Equal numbers,
    // or two unreadable texts, keep the original.
    resolver.chooseMetadata(greater(b, a) ? unmerged : original);
}

void PlayGamesScript::OnSavedGameOpened(SavedGameRequestStatus status,
                                        const engine::SavedGameMetadata& game) {
    if (status == SavedGameRequestStatus::Success) {
        if (isSaving) {
            SaveGame(game);
        } else {
            LoadGame(game);
        }
        return;
    }
    engine::Log::info(std::string("PlayGamesScript: the cloud copy could not be opened (") +
                      statusName(status) + ")");
    // A failed open ends on the local side of whichever path asked for it.
    if (isSaving) {
        SaveLocal();
    } else {
        LoadLocal();
    }
}

void PlayGamesScript::LoadGame(const engine::SavedGameMetadata& game) {
    std::weak_ptr<int> alive = alive_;
    services()->readBinaryData(
        game, [this, alive](SavedGameRequestStatus status, const engine::Bytes& d) {
            if (!alive.expired()) {
                OnSavedGameDataRead(status, d);
            }
        });
}

void PlayGamesScript::SaveGame(const engine::SavedGameMetadata& game) {
    // The cloud copy is read first so that a save never lowers it: another machine may have
    // raised it since this one last merged.
    std::weak_ptr<int> alive = alive_;
    // The handler takes its own copy of game, since the reference passed in may no longer be valid
    // when the read completes.
    services()->readBinaryData(
        game, [this, alive, game](SavedGameRequestStatus status, const engine::Bytes& cloud) {
            if (!alive.expired()) {
                commitLocal(game, status, cloud);
            }
        });
}

void PlayGamesScript::commitLocal(const engine::SavedGameMetadata& game,
                                  SavedGameRequestStatus status, const engine::Bytes& cloudData) {
    if (status != SavedGameRequestStatus::Success) {
        engine::Log::info(std::string("PlayGamesScript: the cloud copy could not be read (") +
                          statusName(status) + ")");
        SaveLocal();
        return;
    }
    std::optional<int32_t> local = readNumber(localCopy(), "the local copy");
    // With no local number there is nothing to raise the cloud to, so the cloud copy is left
    // untouched.
    if (!local) {
        SaveLocal();
        return;
    }
    // A cloud text that holds no number was logged by the merge that led here; the local
    // number replaces it.
    std::optional<int32_t> cloud = parseNumber(cloudText(cloudData));
    // Local 12 against cloud 15 stops here and keeps 15; local 12 against cloud 9, or an equal 12,
    // goes on to write "12".
    if (cloud && *cloud > *local) {
        engine::Log::info("PlayGamesScript: the cloud copy " + std::to_string(*cloud) +
                          " is ahead of the local copy " + std::to_string(*local) + "; it is kept");
        return;
    }
    // Written from the parsed number, not from the stored text, so a local " +7" reaches the cloud
    // as "7".
    std::string text = std::to_string(*local);
    std::weak_ptr<int> alive = alive_;
    services()->commitUpdate(
        game, engine::SavedGameMetadataUpdate{}, engine::Bytes(text.begin(), text.end()),
        [this, alive, text](SavedGameRequestStatus s, const engine::SavedGameMetadata&) {
            if (alive.expired()) {
                return;
            }
            if (s != SavedGameRequestStatus::Success) {
                engine::Log::info(std::string("PlayGamesScript: the cloud copy could not "
                                              "be written (") +
                                  statusName(s) + ")");
                SaveLocal();
                return;
            }
            engine::Log::info("PlayGamesScript: the cloud copy is now " + text);
        });
}

void PlayGamesScript::OnSavedGameDataRead(SavedGameRequestStatus status,
                                          const engine::Bytes& savedData) {
    // Leaving before the merge keeps the first-time flag as it was, so a first load that fails is
    // still treated as the first when it is tried again.
    if (status != SavedGameRequestStatus::Success) {
        engine::Log::info(std::string("PlayGamesScript: the cloud copy could not be read (") +
                          statusName(status) + "); nothing changes");
        return;
    }
    StringToGameData(cloudText(savedData), localCopy());
}

void PlayGamesScript::StringToGameData(const std::string& cloudData, const std::string& localData) {
    auto& settings = engine::settingsStore(engine());
    std::optional<int32_t> cloud = readNumber(cloudData, "the cloud copy");
    std::optional<int32_t> local = readNumber(localData, "the local copy");
    if (settings.getInt(kFirstTimeKey) == 1) {
        // The first merge on this machine only ever raises the local copy.
        settings.setInt(kFirstTimeKey, 0);
        // Cloud 12 against local "0" stores "12". With cloud 5 and local 9 nothing is copied, and
        // the flag is already cleared, so the next load is the one that pushes 9 up.
        if (greater(cloud, local)) {
            settings.setString(SAVE_NAME, std::to_string(*cloud));
        }
        return;
    }
    // Later merges only ever push the local copy up to the cloud.
    if (greater(local, cloud)) {
        // Must be set before SaveData, which would otherwise stay local. Nothing in this class
        // sets it back, so later saves go to the cloud while the player is signed in.
        isCloudDataLoaded = true;
        SaveData();
    }
}

std::string PlayGamesScript::GameDataToString() {
    // The slashes make this a text parseNumber rejects, so it cannot stand in for the number kept
    // under SAVE_NAME.
    return std::to_string(CoinsAndCash::_muchCoins) + "/" +
           std::to_string(CoinsAndCash::_muchCash) + "/";
}

void PlayGamesScript::LoadLocal() {
    engine::Log::info("PlayGamesScript: signed out; the local copy " + quoted(localCopy()) +
                      " stays as it is");
}

// The save path falls back to this when the player is signed out, when no merge has opened the
// cloud to saves, when the local text holds no number, or when an open, read or write fails.
void PlayGamesScript::SaveLocal() {
    // The local copy is already the progress to keep; it only has to reach the disk.
    engine::settingsStore(engine()).save();
    engine::Log::info("PlayGamesScript: the local copy " + quoted(localCopy()) +
                      " is kept on this machine");
}

void PlayGamesScript::UnlockAchievement(const std::string& id) {
    if (engine::GameServices* account = services()) {
        // Reports the achievement as fully complete in one step; the empty handler means a failed
        // report is neither logged nor repeated here.
        account->reportProgress(id, kUnlockedPercent, [](bool) {});
    }
}

void PlayGamesScript::IncrementAchievement(const std::string& id, int stepsToIncrement) {
    if (engine::GameServices* account = services()) {
        account->incrementAchievement(id, stepsToIncrement, [](bool) {});
    }
}

void PlayGamesScript::AddScoreToLeaderboard(const std::string& leaderboardId, int64_t score) {
    if (engine::GameServices* account = services()) {
        // The account call takes the score first and the leaderboard second, the reverse of this
        // method's own parameters.
        account->reportScore(score, leaderboardId, [](bool) {});
    }
}

void PlayGamesScript::ShowAchievementsUI() {
    if (engine::GameServices* account = services()) {
        account->showAchievementsUI();
    }
}

void PlayGamesScript::ShowLeaderboardsUI() {
    if (engine::GameServices* account = services()) {
        account->showLeaderboardUI();
    }
}
