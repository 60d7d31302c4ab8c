#pragma once
// The game's one way to the game-services account. When it starts it signs the player in; it
// keeps the cloud saved game "SavePower", a decimal number, in step with its local copy (the
// settings text "SavePower"): the load path merges the cloud copy into the local one, the save
// path raises the cloud copy to the local one. It passes achievements, leaderboard scores and
// the account's screens on to the account.
//
// A text that is not a whole number (a damaged file, a hand edit) counts below every number: it
// never replaces a number and a number always replaces it; each merge logs it once.
// Execution order 0.
#include "platform/core/Reflection.h"
#include "platform/services/GameServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class PlayGamesScript : public engine::Component {
public:
    static PlayGamesScript* Instance;                     // the component that started last
    static constexpr const char* SAVE_NAME = "SavePower"; // the saved game and its local copy's key
    bool isSaving = false;          // the open in flight serves the save path, not the load path
    bool isCloudDataLoaded = false; // a merge found the local copy ahead: saves go to the cloud

    static void reflect(engine::Reflect<PlayGamesScript>& r);
    ~PlayGamesScript() override;
    void start() override;
    void destroyed() override;

    // Load and save paths, bound to the settings buttons.
    void LoadData();
    void SaveData();

    // Achievements, leaderboards and the account's screens.
    static void UnlockAchievement(const std::string& id);
    static void IncrementAchievement(const std::string& id, int stepsToIncrement);
    static void AddScoreToLeaderboard(const std::string& leaderboardId, int64_t score);
    static void ShowAchievementsUI();
    static void ShowLeaderboardsUI();

    // The steps of the paths, run by the account's handlers.
    void ResolveConflict(engine::ConflictResolver& resolver,
                         const engine::SavedGameMetadata& original,
                         const engine::Bytes* originalData,
                         const engine::SavedGameMetadata& unmerged,
                         const engine::Bytes* unmergedData);
    void OnSavedGameOpened(engine::SavedGameRequestStatus status,
                           const engine::SavedGameMetadata& game);
    void OnSavedGameDataRead(engine::SavedGameRequestStatus status, const engine::Bytes& savedData);
    void StringToGameData(const std::string& cloudData, const std::string& localData);
    // The wallet's class-wide counters as "coins/cash/"; nothing calls it.
    std::string GameDataToString();

private:
    void SignIn();
    void LoadGame(const engine::SavedGameMetadata& game);
    void SaveGame(const engine::SavedGameMetadata& game);
    void commitLocal(const engine::SavedGameMetadata& game, engine::SavedGameRequestStatus status,
                     const engine::Bytes& cloudData);
    void LoadLocal();
    void SaveLocal();
    void openSavedGame();
    std::string localCopy() const;
    // The number a text holds (a signed 32-bit decimal), or empty.
    static std::optional<int32_t> parseNumber(const std::string& text);
    // The same, with one log line naming `which` when the text holds none.
    static std::optional<int32_t> readNumber(const std::string& text, const std::string& which);
    static engine::GameServices* services();

    // The account's handlers arrive later; they do nothing once this component is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
