#pragma once
// The game-services account: sign-in, saved games opened with manual conflict resolution,
// achievements, leaderboards and the account's own achievements and leaderboards screens.
//
// Every handler is called later on the main thread, at the end of a frame (the module's
// frameEnd): a request made during frame N is answered at the end of frame N, and a request made
// inside a handler at the end of the next frame. A conflict handler runs inside the open it
// belongs to, before its completion handler.
#include "platform/core/Module.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct GameServicesConfig {
    bool enableSavedGames = false; // saved games are available only when asked for
};

enum class SavedGameRequestStatus {
    Success,
    TimeoutError,
    InternalError,       // the storage failed (an unreadable folder, a failed write)
    AuthenticationError, // the player is signed out or the account's storage is gone
    BadInputError,       // a bad name, a game that is not open
};

// Where an open reads from. The desktop folder is its own cache: both read the folder.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// One version of a saved game, as an open or a conflict hands it over.
struct SavedGameMetadata {
    std::string name;       // the saved game's name
    std::string version;    // which stored version this is (opaque to the game)
    int64_t modifiedMs = 0; // when the version was last written, ms since 1970; 0 when new
    bool isOpen = false;    // an open game that may be read and committed
    uint64_t openId = 0;    // which open it belongs to (opaque to the game)
};

// What a commit changes besides the data. The desktop folder keeps no description or play time,
// so an update built with nothing in it changes nothing but the data.
struct SavedGameMetadataUpdate {};

// Handed to a conflict handler: the handler picks one of the two versions it was given.
class ConflictResolver {
public:
    virtual ~ConflictResolver() = default;
    virtual void chooseMetadata(const SavedGameMetadata& chosen) = 0;
};

using Bytes = std::vector<uint8_t>;
// The data pointers are null when the version's data was not prefetched or could not be read.
using ConflictHandler = std::function<void(
    ConflictResolver& resolver, const SavedGameMetadata& original, const Bytes* originalData,
    const SavedGameMetadata& unmerged, const Bytes* unmergedData)>;
using OpenHandler = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
using ReadHandler = std::function<void(SavedGameRequestStatus, const Bytes&)>;
using CommitHandler = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
using SuccessHandler = std::function<void(bool success)>;

class GameServices : public Module {
public:
    // Set-up, once per start of the component that owns the account's use.
    virtual void configure(const GameServicesConfig& config) = 0;
    virtual void activate() = 0;
    virtual void signIn(SuccessHandler handler) = 0;
    virtual bool isSignedIn() const = 0;

    // Saved games. An open with conflicting versions hands them to `onConflict` two at a time
    // (the newest first) until one is left; the others are removed. A game that does not exist
    // yet opens empty. A handler that does not choose fails the open, and nothing is removed.
    virtual void openWithManualConflictResolution(const std::string& name, DataSource source,
                                                  bool prefetchData, ConflictHandler onConflict,
                                                  OpenHandler onOpened) = 0;
    virtual void readBinaryData(const SavedGameMetadata& game, ReadHandler onRead) = 0;
    // Replaces the data whole: after a crash the game holds either the old or the new data.
    // The game is closed afterwards.
    virtual void commitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              Bytes data, CommitHandler onCommitted) = 0;

    // Achievements: progress in percent (100 unlocks); steps for incremental ones.
    virtual void reportProgress(const std::string& achievementId, double progress,
                                SuccessHandler handler) = 0;
    virtual void incrementAchievement(const std::string& achievementId, int steps,
                                      SuccessHandler handler) = 0;
    // Leaderboards: the score in the leaderboard's own unit.
    virtual void reportScore(int64_t score, const std::string& leaderboardId,
                             SuccessHandler handler) = 0;

    // The account's screens, drawn over the current scene.
    virtual void showAchievementsUI() = 0;
    virtual void showLeaderboardUI() = 0;
};

} // namespace engine
