#pragma once
// The game-services account on a desktop: a cloud folder, which a file-sync tool may keep in
// step across machines. The local player is signed in while the folder is usable.
//
// In the folder:
//   NAME.save           a saved game, its data as is, replaced whole at each commit
//   achievements.json   achievement progress ({"achievements": {ID: {"steps", "unlocked"}}})
//   leaderboards.json   the best scores ({"leaderboards": {ID: [best, ...]}})
// and the conflict copies a sync tool leaves beside them: a saved game's are handed to the
// game's conflict handler when it opens; the records' are merged in (nothing is lost) and
// removed when the records are next read. The temporary files of writes that were killed are
// removed when the folder is next opened (at sign-in and at each open of a saved game).
//
// Achievement and leaderboard changes the folder cannot take (it is missing, read-only, full)
// are kept in a file of the data folder and delivered once it can: at the next change, at
// sign-in, and every few seconds while any wait.
#include "platform/services/GameServices.h"
#include "platform/services/GameServicesAccount.h"
#include "platform/services/PendingRecords.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameServicesScreen;
struct ScreenRow;

struct DesktopGameServicesOptions {
    std::filesystem::path folder;      // the cloud folder
    bool createFolder = false;         // made at sign-in when missing (the default folder only)
    std::filesystem::path accountFile; // the achievement and leaderboard definitions
    // Shown when the scene has no screen of that kind (resource paths).
    std::string achievementsScreen = "UI/AchievementsScreen";
    std::string leaderboardsScreen = "UI/LeaderboardsScreen";
    // Where changes wait while the folder cannot take them (in the data folder); empty keeps
    // them in memory only.
    std::filesystem::path pendingFile;
};

class DesktopGameServices : public GameServices {
public:
    explicit DesktopGameServices(DesktopGameServicesOptions options);

    void configure(const GameServicesConfig& config) override;
    void activate() override;
    void signIn(SuccessHandler handler) override;
    bool isSignedIn() const override;

    void openWithManualConflictResolution(const std::string& name, DataSource source,
                                          bool prefetchData, ConflictHandler onConflict,
                                          OpenHandler onOpened) override;
    void readBinaryData(const SavedGameMetadata& game, ReadHandler onRead) override;
    void commitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      Bytes data, CommitHandler onCommitted) override;

    void reportProgress(const std::string& achievementId, double progress,
                        SuccessHandler handler) override;
    void incrementAchievement(const std::string& achievementId, int steps,
                              SuccessHandler handler) override;
    void reportScore(int64_t score, const std::string& leaderboardId,
                     SuccessHandler handler) override;

    void showAchievementsUI() override;
    void showLeaderboardUI() override;

    void attached(Engine& engine) override;
    // Serves the requests made so far; the ones their handlers make wait for the next frame.
    void frameEnd(float realDeltaSeconds) override;
    void quitting() override;

    const std::filesystem::path& folder() const { return options_.folder; }
    const AccountDefinitions& definitions() const { return definitions_; }
    // The records as they stand in the folder now (with conflict copies merged in).
    AccountRecords readRecords();
    // Requests not served yet.
    std::size_t pendingRequests() const { return queue_.size(); }
    // Achievement and leaderboard changes not delivered to the folder yet.
    const PendingRecords& undelivered() const { return pending_; }

    static constexpr const char* kSaveExtension = ".save";
    static constexpr std::size_t kMaxSaveBytes = 3 * 1024 * 1024;

protected:
    enum class Request { Open, Read, Commit };
    // Test doubles plant failures and record calls here.
    virtual std::optional<SavedGameRequestStatus> plantedFailure(Request /*request*/) {
        return std::nullopt;
    }
    virtual void recordCall(const std::string& /*call*/, const std::string& /*detail*/) {}
    // The language the screens are drawn in.
    virtual std::string language() const;

private:
    class Resolver;
    struct OpenGame {
        std::string name;
    };

    void enqueue(std::function<void()> request);
    // Why the folder cannot be used, or empty when it can.
    std::string folderProblem() const;
    void serveOpen(const std::string& name, bool prefetchData, const ConflictHandler& onConflict,
                   const OpenHandler& onOpened);
    // Hands conflicting versions to the handler until one is left; false and `status` set when
    // the open must fail.
    bool resolveConflicts(const std::string& name, bool prefetchData,
                          const ConflictHandler& onConflict, SavedGameRequestStatus& status);
    SavedGameMetadata metadataOf(const std::string& name, uint64_t openId) const;
    std::filesystem::path savePath(const std::string& name) const;

    // Removes what killed writes left in the folder.
    void removeLeftTemporaries();

    // Records: read with their conflict copies merged in, written whole.
    std::map<std::string, AchievementProgress> loadAchievements();
    std::map<std::string, std::vector<int64_t>> loadScores();
    bool storeRecords(const std::string& fileName, const nlohmann::json& data, std::string& error);
    // Writes the changes waiting to the folder; whether none is left waiting. Those that cannot
    // be written wait in the pending file, with one warning for each spell of failures.
    bool deliverPending();
    void loadPending();
    void storePending();
    void show(int kind, const std::string& screenPath, std::vector<ScreenRow> rows);
    std::vector<ScreenRow> achievementRows();
    std::vector<ScreenRow> leaderboardRows();

    DesktopGameServicesOptions options_;
    AccountDefinitions definitions_;
    Engine* engine_ = nullptr;
    GameServicesConfig config_;
    bool configured_ = false;
    bool activated_ = false;
    bool signedIn_ = false;
    std::vector<std::function<void()>> queue_;
    std::map<uint64_t, OpenGame> openGames_;
    uint64_t nextOpenId_ = 1;
    // One warning per kind of trouble, not one per frame.
    std::string lastFolderWarning_;
    PendingRecords pending_;
    bool pendingInFile_ = false;      // the pending file holds changes
    bool pendingChanged_ = false;     // changes made since the pending file was written
    bool deliveryFailing_ = false;    // in a spell of failed deliveries (warned once)
    bool pendingFileFailing_ = false; // the pending file could not be written (warned once)
    float secondsToRetry_ = 0.0f;
};

} // namespace engine
