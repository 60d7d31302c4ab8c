/*
 * Plays the part of an online game account with files in a folder: saved games, achievements and
 * leaderboard scores. Requests for saves, progress and scores wait in queue_ until frameEnd serves
 * them and runs their handlers; signIn works at once and queues just its answer. Opening a save
 * settles its conflict copies and hands out an id that a read or commit must present. Progress and
 * scores go into pending_ first, and deliverPending merges them into the record files, so an
 * unusable folder delays them while frameEnd retries on a timer. The screens are filled from the
 * record files.
 */
#include "platform/services/DesktopGameServices.h"

#include "platform/core/DataLimits.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/CloudFolder.h"
#include "platform/services/GameServicesScreen.h"
#include "platform/services/Localization.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kAchievementsStem = "achievements";
constexpr const char* kLeaderboardsStem = "leaderboards";
constexpr const char* kRecordsExtension = ".json";
constexpr const char* kDamagedSuffix = ".damaged";
// A temporary file this old belongs to a write that was killed, not to one under way.
constexpr int64_t kStaleTemporaryMs = 60'000;
constexpr std::size_t kMaxRecordBytes = 1024 * 1024;
// Changes kept in the data folder are tried on the cloud folder again this often (real time).
constexpr float kRetrySeconds = 5.0f;
constexpr std::size_t kMaxNameLength = 100;
constexpr std::size_t kScoresShown = 5;
// Every round of conflict resolution removes a version; this many means the folder fights back.
constexpr int kMaxConflictRounds = 1000;

const char* const kPrefix = "GameServices: ";

// Names become file names: letters, digits, '_' and '-' only.
bool validName(const std::string& name) {
    // The limit counts bytes, before the extension is added. Having no '.' or '/', a name cannot
    // lead out of the folder, nor look like a conflict copy of another save, which needs a dot or
    // a space after the stem.
    if (name.empty() || name.size() > kMaxNameLength) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::string fileName(const fs::path& p) {
    return p.filename().string();
}

} // namespace

// Serves one round of resolveConflicts and turns the handler's answer into an index. Versions are
// told apart by file name, which is unique within the folder. A version that matches neither
// leaves choice as it was, and an empty choice makes resolveConflicts stop without removing
// anything.
class DesktopGameServices::Resolver : public ConflictResolver {
public:
    Resolver(const SavedGameMetadata& original, const SavedGameMetadata& unmerged)
        : original_(original), unmerged_(unmerged) {}

    void chooseMetadata(const SavedGameMetadata& chosen) override {
        if (chosen.version == original_.version) {
            choice = 0;
        } else if (chosen.version == unmerged_.version) {
            choice = 1;
        } else {
            Log::warning(std::string(kPrefix) + "the conflict handler chose a version \"" +
                         chosen.version + "\" it was not given");
        }
    }

    std::optional<int> choice; // 0 original, 1 unmerged

private:
    SavedGameMetadata original_;
    SavedGameMetadata unmerged_;
};

DesktopGameServices::DesktopGameServices(DesktopGameServicesOptions options)
    : options_(std::move(options)) {
    // With no account file, or one that cannot be used, loadPending is not reached: a pending file
    // is then neither read nor moved aside, as there are no definitions to check its ids against.
    if (options_.accountFile.empty()) {
        return;
    }
    std::string error;
    Json data = readDataJson(options_.accountFile, error);
    std::optional<AccountDefinitions> defs;
    if (!data.is_discarded()) {
        defs = AccountDefinitions::fromJson(data, error);
        // The path is put in front even after a successful parse; error is looked at just when
        // defs is empty.
        error = options_.accountFile.string() + ": " + error;
    }
    if (!defs) {
        Log::warning(std::string(kPrefix) + error +
                     "; the account has no achievements or leaderboards");
        return;
    }
    // loadPending checks ids against definitions_, so these have to be in place first.
    definitions_ = std::move(*defs);
    loadPending();
}

void DesktopGameServices::attached(Engine& engine) {
    engine_ = &engine;
}

void DesktopGameServices::enqueue(std::function<void()> request) {
    queue_.push_back(std::move(request));
}

void DesktopGameServices::frameEnd(float realDeltaSeconds) {
    std::vector<std::function<void()>> serving;
    // The queue is emptied before anything is served. A request made by a handler, such as a read
    // asked for when an open succeeds, therefore waits for the next frameEnd and does not change
    // the list being walked.
    serving.swap(queue_);
    for (auto& request : serving) {
        request();
    }
    if (pending_.empty()) {
        return;
    }
    // The timer runs only while changes wait. With 0.01 s left, a frame of 0.016 s takes it below
    // zero, so it is set back to 5 s and one delivery is tried.
    secondsToRetry_ -= realDeltaSeconds;
    if (secondsToRetry_ <= 0.0f) {
        secondsToRetry_ = kRetrySeconds;
        deliverPending();
    }
}

void DesktopGameServices::quitting() {
    // A commit asked for just before quitting still reaches the folder.
    frameEnd(0.0f);
}

// Gives the reason the folder cannot be used, or an empty string when it can. Nothing is cached:
// isSignedIn asks again on each call, so a folder that vanishes signs the player out at once, and
// one that comes back restores the sign-in without another signIn.
std::string DesktopGameServices::folderProblem() const {
    const fs::path& folder = options_.folder;
    std::error_code ec;
    if (folder.empty()) {
        return "no cloud folder is set";
    }
    if (!fs::exists(folder, ec)) {
        return "the cloud folder " + folder.string() + " does not exist";
    }
    if (!fs::is_directory(folder, ec)) {
        return folder.string() + " is not a folder";
    }
    // On a directory, X is the right to reach the entries in it, which opening a file needs
    // besides the right to list.
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
        return "the cloud folder " + folder.string() + " cannot be read and written";
    }
    return {};
}

// enableSavedGames is looked at when an open is served, not when it is asked for, so a configure
// later in the same frame still counts for it.
void DesktopGameServices::configure(const GameServicesConfig& config) {
    recordCall("configure", config.enableSavedGames ? "savedGames" : "");
    config_ = config;
    configured_ = true;
}

void DesktopGameServices::activate() {
    recordCall("activate", "");
    activated_ = true;
}

void DesktopGameServices::signIn(SuccessHandler handler) {
    recordCall("signIn", "");
    std::string problem;
    if (!activated_) {
        problem = "the account was not activated";
    } else {
        if (options_.createFolder) {
            std::error_code ec;
            // An error is not handled here: folderProblem then finds the folder missing and names
            // the reason.
            fs::create_directories(options_.folder, ec);
        }
        problem = folderProblem();
    }
    signedIn_ = problem.empty();
    if (signedIn_) {
        lastFolderWarning_.clear();
        removeLeftTemporaries();
        // Changes that waited while signed out are written before the handler hears of the
        // sign-in. signedIn_ has to be set by now, because deliverPending asks isSignedIn.
        deliverPending();
    } else if (problem != lastFolderWarning_) {
        // A problem that repeats is logged once, not on each attempt. A successful sign-in forgets
        // it, so it is logged again if it returns later.
        Log::warning(std::string(kPrefix) + "signed out: " + problem);
        lastFolderWarning_ = problem;
    }
    enqueue([handler, ok = signedIn_] {
        if (handler) {
            handler(ok);
        }
    });
}

bool DesktopGameServices::isSignedIn() const {
    return activated_ && signedIn_ && folderProblem().empty();
}

fs::path DesktopGameServices::savePath(const std::string& name) const {
    return options_.folder / (name + kSaveExtension);
}

// A save that has no file yet keeps an empty version and the default time, which tells a new game
// from a stored one. An openId of 0 stands for a closed game, so an id that is handed out must not
// be 0.
SavedGameMetadata DesktopGameServices::metadataOf(const std::string& name, uint64_t openId) const {
    SavedGameMetadata m;
    m.name = name;
    fs::path path = savePath(name);
    std::error_code ec;
    if (fs::exists(path, ec)) {
        m.version = fileName(path);
        m.modifiedMs = modifiedMs(path);
    }
    m.isOpen = openId != 0;
    m.openId = openId;
    return m;
}

void DesktopGameServices::openWithManualConflictResolution(const std::string& name,
                                                           DataSource /*source*/, bool prefetchData,
                                                           ConflictHandler onConflict,
                                                           OpenHandler onOpened) {
    recordCall("open", name);
    enqueue(
        [this, name, prefetchData, onConflict = std::move(onConflict),
         onOpened = std::move(onOpened)] { serveOpen(name, prefetchData, onConflict, onOpened); });
}

// The account and the configuration are checked before the folder's contents are touched, and the
// name before it becomes part of a path. On failure the handler gets closed, which carries the
// name but no id, so nothing can be read or committed with it.
void DesktopGameServices::serveOpen(const std::string& name, bool prefetchData,
                                    const ConflictHandler& onConflict,
                                    const OpenHandler& onOpened) {
    auto finish = [&](SavedGameRequestStatus status, const SavedGameMetadata& game) {
        if (onOpened) {
            onOpened(status, game);
        }
    };
    SavedGameMetadata closed;
    closed.name = name;
    if (auto planted = plantedFailure(Request::Open)) {
        // A planted status ends the request before the real checks and before the folder is
        // touched; reads and commits do the same.
        return finish(*planted, closed);
    }
    if (!isSignedIn()) {
        // A folder that is there but cannot be used is the storage failing, not the account.
        std::error_code ec;
        std::string problem = folderProblem();
        if (!problem.empty() && fs::exists(options_.folder, ec)) {
            Log::warning(std::string(kPrefix) + problem);
            return finish(SavedGameRequestStatus::InternalError, closed);
        }
        return finish(SavedGameRequestStatus::AuthenticationError, closed);
    }
    if (!config_.enableSavedGames) {
        Log::warning(std::string(kPrefix) + "saved games were not enabled in the configuration");
        return finish(SavedGameRequestStatus::InternalError, closed);
    }
    if (!validName(name)) {
        Log::warning(std::string(kPrefix) + "\"" + name +
                     "\" is not a saved game name (letters, digits, '_', '-')");
        return finish(SavedGameRequestStatus::BadInputError, closed);
    }
    removeLeftTemporaries();
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    // While a conflict is unsettled no id is given out, so the game cannot commit over versions it
    // has not chosen between.
    if (!resolveConflicts(name, prefetchData, onConflict, status)) {
        return finish(status, closed);
    }
    uint64_t id = nextOpenId_++;
    openGames_[id] = {name};
    finish(SavedGameRequestStatus::Success, metadataOf(name, id));
}

// Example: beside the save S lie the copies A and B, A being newer. The first round pairs S with
// A; if A is chosen, its data is written under S's name and A is removed. The next round lists the
// folder again and pairs the new S with B. It ends when one version or none is left.
bool DesktopGameServices::resolveConflicts(const std::string& name, bool prefetchData,
                                           const ConflictHandler& onConflict,
                                           SavedGameRequestStatus& status) {
    auto fail = [&](const std::string& why) {
        Log::warning(std::string(kPrefix) + name + ": " + why);
        status = SavedGameRequestStatus::InternalError;
        return false;
    };
    for (int round = 0; round < kMaxConflictRounds; ++round) {
        std::string error;
        std::vector<FileVersion> versions =
            versionsOf(options_.folder, name, kSaveExtension, error);
        if (!error.empty()) {
            return fail(error);
        }
        if (versions.size() < 2) {
            return true;
        }
        // The saved game itself is always one of the pair, so nothing is replaced unseen; without
        // it the two newest copies meet first.
        auto mainIt = std::find_if(versions.begin(), versions.end(),
                                   [](const FileVersion& v) { return v.isMain; });
        FileVersion original = mainIt != versions.end() ? *mainIt : versions[0];
        FileVersion unmerged =
            *std::find_if(versions.begin(), versions.end(),
                          [&](const FileVersion& v) { return v.path != original.path; });
        SavedGameMetadata originalMeta{name, fileName(original.path), original.modifiedMs, false,
                                       0};
        SavedGameMetadata unmergedMeta{name, fileName(unmerged.path), unmerged.modifiedMs, false,
                                       0};
        std::string readError;
        std::optional<Bytes> originalData = readWholeFile(original.path, kMaxSaveBytes, readError);
        std::optional<Bytes> unmergedData = readWholeFile(unmerged.path, kMaxSaveBytes, readError);
        if (!onConflict) {
            return fail("conflicting versions and no conflict handler");
        }
        recordCall("conflict", fileName(original.path) + " | " + fileName(unmerged.path));
        Resolver resolver(originalMeta, unmergedMeta);
        // A null pointer means either that no prefetch was asked for or that the file could not be
        // read; the handler cannot tell which from the pointer alone.
        onConflict(resolver, originalMeta, prefetchData && originalData ? &*originalData : nullptr,
                   unmergedMeta, prefetchData && unmergedData ? &*unmergedData : nullptr);
        if (!resolver.choice) {
            return fail("the conflict handler chose no version; every version is kept");
        }
        const FileVersion& chosen = *resolver.choice == 0 ? original : unmerged;
        const FileVersion& loser = *resolver.choice == 0 ? unmerged : original;
        const std::optional<Bytes>& chosenData =
            *resolver.choice == 0 ? originalData : unmergedData;
        std::error_code ec;
        if (!chosen.isMain) {
            if (!chosenData) {
                return fail("the chosen version " + fileName(chosen.path) + " cannot be read");
            }
            // The chosen data reaches the save's own name before its copy is removed. If a step
            // fails or the process dies in between, the data is still in at least one file.
            if (!writeFileAtomically(savePath(name), *chosenData, error)) {
                return fail(error);
            }
            // remove returns false without an error when the file has already gone, for instance
            // because the sync tool took it away; that counts as done.
            if (!fs::remove(chosen.path, ec) && ec) {
                return fail("cannot remove " + chosen.path.string() + ": " + ec.message());
            }
        }
        // When the loser is the save itself, its file has just been overwritten with the chosen
        // data and must stay.
        if (!loser.isMain && !fs::remove(loser.path, ec) && ec) {
            return fail("cannot remove " + loser.path.string() + ": " + ec.message());
        }
    }
    return fail("conflict copies keep coming back");
}

// The file is read when the request is served, so a commit queued earlier in the same frame has
// already run. That commit also closed the game, and a read with the old id then gets
// BadInputError. The name must match the one the id was given out for.
void DesktopGameServices::readBinaryData(const SavedGameMetadata& game, ReadHandler onRead) {
    recordCall("read", game.name);
    enqueue([this, game, onRead = std::move(onRead)] {
        auto finish = [&](SavedGameRequestStatus status, const Bytes& data) {
            if (onRead) {
                onRead(status, data);
            }
        };
        if (auto planted = plantedFailure(Request::Read)) {
            return finish(*planted, {});
        }
        if (!isSignedIn()) {
            return finish(SavedGameRequestStatus::AuthenticationError, {});
        }
        auto open = openGames_.find(game.openId);
        if (!game.isOpen || open == openGames_.end() || open->second.name != game.name) {
            return finish(SavedGameRequestStatus::BadInputError, {});
        }
        fs::path path = savePath(game.name);
        std::error_code ec;
        // A new game has no file yet. That is Success with no bytes, which the caller has to take
        // as an empty save and not as a failure.
        if (!fs::exists(path, ec)) {
            return finish(SavedGameRequestStatus::Success, {});
        }
        std::string error;
        std::optional<Bytes> data = readWholeFile(path, kMaxSaveBytes, error);
        if (!data) {
            Log::warning(std::string(kPrefix) + error);
            return finish(SavedGameRequestStatus::InternalError, {});
        }
        finish(SavedGameRequestStatus::Success, *data);
    });
}

void DesktopGameServices::commitUpdate(const SavedGameMetadata& game,
                                       const SavedGameMetadataUpdate& /*update*/, Bytes data,
                                       CommitHandler onCommitted) {
    // The data is copied into the call record here, before the capture below moves it away.
    recordCall("commit", game.name + " " + std::string(data.begin(), data.end()));
    enqueue([this, game, data = std::move(data), onCommitted = std::move(onCommitted)] {
        auto finish = [&](SavedGameRequestStatus status, const SavedGameMetadata& m) {
            if (onCommitted) {
                onCommitted(status, m);
            }
        };
        if (auto planted = plantedFailure(Request::Commit)) {
            return finish(*planted, game);
        }
        if (!isSignedIn()) {
            return finish(SavedGameRequestStatus::AuthenticationError, game);
        }
        // The id must still be open under the same name. The size limit is the one passed to reads
        // of saves, so data too large to be loaded again is refused; exactly kMaxSaveBytes is
        // accepted.
        auto open = openGames_.find(game.openId);
        if (!game.isOpen || open == openGames_.end() || open->second.name != game.name ||
            data.size() > kMaxSaveBytes) {
            return finish(SavedGameRequestStatus::BadInputError, game);
        }
        std::string error;
        if (!writeFileAtomically(savePath(game.name), data, error)) {
            Log::warning(std::string(kPrefix) + error);
            return finish(SavedGameRequestStatus::InternalError, game);
        }
        // A commit closes the game: a second one with the same metadata gets BadInputError and
        // needs a new open. A failed write returns before this, so its id stays good for another
        // try.
        openGames_.erase(open);
        finish(SavedGameRequestStatus::Success, metadataOf(game.name, 0));
    });
}

namespace {

// Reads a records file and the sync tool's copies of it, merged into one. A damaged file is
// moved aside (its name gains ".damaged") so that it is neither lost nor read again.
template <class Records, class Parse, class Merge>
Records loadMerged(const fs::path& folder, const std::string& stem, Parse parse, Merge merge,
                   std::vector<fs::path>& copies, bool& damagedMain) {
    Records merged;
    std::string error;
    for (const FileVersion& v : versionsOf(folder, stem, kRecordsExtension, error)) {
        std::string why;
        std::optional<Bytes> bytes = readWholeFile(v.path, kMaxRecordBytes, why);
        std::optional<Records> records;
        if (bytes) {
            Json data = parseDataJson(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), why);
            records = data.is_discarded() ? std::nullopt : parse(data, why);
            why = v.path.string() + ": " + why;
        }
        if (!records) {
            Log::warning(std::string(kPrefix) + why + "; moved aside as " + fileName(v.path) +
                         kDamagedSuffix);
            std::error_code ec;
            fs::rename(v.path, v.path.string() + kDamagedSuffix, ec);
            // With the main file moved aside there is none under that name, so the flag makes the
            // caller write one again even when there are no copies.
            damagedMain = damagedMain || v.isMain;
            continue;
        }
        merge(merged, *records);
        // Lists just the copies whose content is now in merged, because the caller deletes them
        // after storing it. A damaged copy has left the loop by then.
        if (!v.isMain) {
            copies.push_back(v.path);
        }
    }
    return merged;
}

} // namespace

// Usually this just reads. When copies were merged or the main file was damaged, the result is
// also stored under the main name, so a call made for display can write to the folder.
std::map<std::string, AchievementProgress> DesktopGameServices::loadAchievements() {
    std::vector<fs::path> copies;
    bool damaged = false;
    auto records = loadMerged<std::map<std::string, AchievementProgress>>(
        options_.folder, kAchievementsStem,
        [](const Json& j, std::string& e) { return achievementsFromJson(j, e); },
        [](auto& into, const auto& other) { mergeAchievements(into, other); }, copies, damaged);
    std::string error;
    // When the merge cannot be written the copies stay, to be merged again next time.
    if ((!copies.empty() || damaged) &&
        storeRecords(std::string(kAchievementsStem) + kRecordsExtension,
                     achievementsToJson(records), error)) {
        for (const fs::path& c : copies) {
            std::error_code ec;
            fs::remove(c, ec);
        }
    }
    return records;
}

// Works as loadAchievements does, except that merging needs definitions_ as well, so the account's
// definitions have to be loaded first.
std::map<std::string, std::vector<int64_t>> DesktopGameServices::loadScores() {
    std::vector<fs::path> copies;
    bool damaged = false;
    auto records = loadMerged<std::map<std::string, std::vector<int64_t>>>(
        options_.folder, kLeaderboardsStem,
        [](const Json& j, std::string& e) { return scoresFromJson(j, e); },
        [this](auto& into, const auto& other) { mergeScores(into, other, definitions_); }, copies,
        damaged);
    std::string error;
    if ((!copies.empty() || damaged) &&
        storeRecords(std::string(kLeaderboardsStem) + kRecordsExtension, scoresToJson(records),
                     error)) {
        // Reached only once the merged file is written; until then a copy may hold the sole record
        // of a score made on another machine.
        for (const fs::path& c : copies) {
            std::error_code ec;
            fs::remove(c, ec);
        }
    }
    return records;
}

bool DesktopGameServices::storeRecords(const std::string& name, const Json& data,
                                       std::string& error) {
    std::string text = data.dump(1);
    return writeFileAtomically(options_.folder / name, Bytes(text.begin(), text.end()), error);
}

void DesktopGameServices::removeLeftTemporaries() {
    // Judges by the name the temporary was meant to become: one of the two record files, or a
    // valid save name with the save extension. Temporaries for other targets are left alone
    // however old they are.
    auto ours = [](const std::string& target) {
        const std::string records[] = {std::string(kAchievementsStem) + kRecordsExtension,
                                       std::string(kLeaderboardsStem) + kRecordsExtension};
        if (target == records[0] || target == records[1]) {
            return true;
        }
        const std::size_t ext = std::char_traits<char>::length(kSaveExtension);
        return target.size() > ext && target.ends_with(kSaveExtension) &&
               validName(target.substr(0, target.size() - ext));
    };
    // The engine:: is needed because the member of the same name hides the free function in here.
    std::vector<std::string> removed =
        engine::removeLeftTemporaries(options_.folder, ours, kStaleTemporaryMs);
    if (!removed.empty()) {
        Log::info(std::string(kPrefix) + "removed " + std::to_string(removed.size()) +
                  " temporary file(s) left in " + options_.folder.string() +
                  " by writes that were cut short");
    }
}

void DesktopGameServices::loadPending() {
    // symlink_status looks at the link itself, so a link whose target is missing does not pass for
    // "no file" and goes on to the read below.
    std::error_code ec;
    if (options_.pendingFile.empty() ||
        fs::symlink_status(options_.pendingFile, ec).type() == fs::file_type::not_found) {
        return;
    }
    std::string error;
    Json data = readDataJson(options_.pendingFile, error);
    std::vector<std::string> unknown;
    std::optional<PendingRecords> pending;
    if (!data.is_discarded()) {
        pending = PendingRecords::fromJson(data, definitions_, unknown, error);
        error = options_.pendingFile.string() + ": " + error;
    }
    if (!pending) {
        std::string moveError;
        // The file is moved and not just ignored, because the next storePending would write over
        // it and the changes in it could no longer be looked at.
        fs::path aside = moveAsideDamaged(options_.pendingFile, moveError);
        Log::warning(std::string(kPrefix) + error + "; " +
                     (aside.empty() ? moveError : "moved it to " + aside.string()) +
                     " and starting with no changes waiting");
        return;
    }
    for (const std::string& id : unknown) {
        Log::warning(std::string(kPrefix) + options_.pendingFile.string() + ": \"" + id +
                     "\" is no achievement or leaderboard of the account; its change is dropped");
    }
    pending_ = std::move(*pending);
    // There is a file, so a delivery has to remove it; nothing has been added to it, so a delivery
    // that fails need not write it again.
    pendingInFile_ = true;
    pendingChanged_ = false;
}

void DesktopGameServices::storePending() {
    if (options_.pendingFile.empty()) {
        return;
    }
    std::string error;
    bool ok = true;
    if (pending_.empty()) {
        std::error_code ec;
        // Removing a file that is not there sets no error, so it counts as done.
        fs::remove(options_.pendingFile, ec);
        ok = !ec;
        error = ec ? "cannot remove " + options_.pendingFile.string() + ": " + ec.message() : "";
    } else {
        std::string text = pending_.toJson().dump(1);
        ok = writeFileAtomically(options_.pendingFile, Bytes(text.begin(), text.end()), error);
    }
    // A failed removal leaves the file in place, and a failed write may leave an older one. The
    // flags then stay set, so the next deliverPending comes back here, whether or not changes are
    // still waiting.
    pendingInFile_ = !pending_.empty() || !ok;
    pendingChanged_ = !ok;
    if (ok) {
        pendingFileFailing_ = false;
    } else if (!pendingFileFailing_) {
        // The first failure in a row is logged; the flag silences the following ones until a store
        // succeeds.
        pendingFileFailing_ = true;
        Log::warning(std::string(kPrefix) + error +
                     "; the achievement and leaderboard changes waiting are kept in memory");
    }
}

// Returns whether nothing is left waiting. Achievements and scores are stored and cleared
// separately, so trouble with one file does not hold back the other.
bool DesktopGameServices::deliverPending() {
    if (pending_.empty()) {
        if (pendingInFile_) {
            storePending();
        }
        return true;
    }
    std::string error;
    if (!isSignedIn()) {
        error = folderProblem();
        if (error.empty()) {
            error = "signed out";
        }
    } else {
        if (pending_.hasAchievements()) {
            // The records are read afresh each time, as another machine's changes may have arrived
            // since the last delivery. If applying returns false the write is skipped and the
            // changes are cleared; otherwise they are cleared only after the write has succeeded.
            auto records = loadAchievements();
            if (!pending_.applyAchievements(records, definitions_) ||
                storeRecords(std::string(kAchievementsStem) + kRecordsExtension,
                             achievementsToJson(records), error)) {
                pending_.clearAchievements();
            }
        }
        if (pending_.hasScores()) {
            auto records = loadScores();
            if (!pending_.applyScores(records, definitions_) ||
                storeRecords(std::string(kLeaderboardsStem) + kRecordsExtension,
                             scoresToJson(records), error)) {
                pending_.clearScores();
            }
        }
    }
    const bool delivered = pending_.empty();
    // A warning opens an outage and this message closes it. The retries in between, about one
    // every 5 s, find deliveryFailing_ set and add nothing to the log here.
    if (delivered && deliveryFailing_) {
        deliveryFailing_ = false;
        Log::info(std::string(kPrefix) + "achievements and leaderboards written to " +
                  options_.folder.string() + " again after earlier failures");
    } else if (!delivered && !deliveryFailing_) {
        deliveryFailing_ = true;
        Log::warning(std::string(kPrefix) + "achievements and leaderboards cannot be written to " +
                     "the cloud folder now (" + error + "); the changes are kept" +
                     (options_.pendingFile.empty() ? std::string()
                                                   : " in " + options_.pendingFile.string()) +
                     " and written once it can take them");
    }
    // The file follows what waits: written when that changed, removed once nothing does.
    if (delivered ? pendingInFile_ : pendingChanged_) {
        storePending();
    }
    return delivered;
}

// Goes through the loaders, so filling a screen may also merge conflict copies. An unusable folder
// gives empty records, not an error.
AccountRecords DesktopGameServices::readRecords() {
    AccountRecords records;
    if (!folderProblem().empty()) {
        return records;
    }
    records.achievements = loadAchievements();
    records.scores = loadScores();
    return records;
}

void DesktopGameServices::reportProgress(const std::string& achievementId, double progress,
                                         SuccessHandler handler) {
    recordCall("reportProgress", achievementId + " " + std::to_string(progress));
    enqueue([this, achievementId, progress, handler = std::move(handler)] {
        bool ok = false;
        const AchievementDefinition* def = definitions_.achievement(achievementId);
        if (!def) {
            Log::warning(std::string(kPrefix) + "no achievement \"" + achievementId + "\"");
        } else if (std::isfinite(progress)) {
            // The change is put in pending_ and marked before the delivery, so that a failed
            // delivery also writes it to the pending file. A NaN or infinite progress does not get
            // here; its handler hears false.
            pending_.reportProgress(*def, progress);
            pendingChanged_ = true;
            // deliverPending also returns true when nothing waits, before it looks at the account,
            // so the sign-in is asked for separately.
            ok = deliverPending() && isSignedIn();
        }
        if (handler) {
            handler(ok);
        }
    });
}

// False does not mean that the steps are lost: they may be waiting in pending_ for the folder, and
// a caller that repeats the call would add them again. An achievement defined with 0 steps cannot
// be incremented.
void DesktopGameServices::incrementAchievement(const std::string& achievementId, int steps,
                                               SuccessHandler handler) {
    recordCall("increment", achievementId + " " + std::to_string(steps));
    enqueue([this, achievementId, steps, handler = std::move(handler)] {
        bool ok = false;
        const AchievementDefinition* def = definitions_.achievement(achievementId);
        if (!def || def->steps == 0) {
            Log::warning(std::string(kPrefix) + "no incremental achievement \"" + achievementId +
                         "\"");
        } else if (steps <= 0) {
            Log::warning(std::string(kPrefix) + "an increment of " + std::to_string(steps) +
                         " steps for \"" + achievementId + "\" changes nothing");
        } else {
            pending_.increment(*def, steps);
            pendingChanged_ = true;
            ok = deliverPending();
        }
        if (handler) {
            handler(ok);
        }
    });
}

// The handler hears true when nothing at all is left waiting. An achievement change that still
// cannot be stored therefore makes this false even if the score itself was written.
void DesktopGameServices::reportScore(int64_t score, const std::string& leaderboardId,
                                      SuccessHandler handler) {
    recordCall("reportScore", leaderboardId + " " + std::to_string(score));
    enqueue([this, score, leaderboardId, handler = std::move(handler)] {
        bool ok = false;
        const LeaderboardDefinition* def = definitions_.leaderboard(leaderboardId);
        if (!def) {
            Log::warning(std::string(kPrefix) + "no leaderboard \"" + leaderboardId + "\"");
        } else {
            pending_.reportScore(*def, score);
            pendingChanged_ = true;
            ok = deliverPending();
        }
        if (handler) {
            handler(ok);
        }
    });
}

std::string DesktopGameServices::language() const {
    auto* texts = engine_ ? engine_->module<Localization>() : nullptr;
    return texts ? texts->language() : std::string(kFallbackLanguage);
}

// The rows follow definitions_, so the account's achievements are listed even when signed out,
// with default progress where there is no record. Changes still in pending_ do not show until they
// are delivered.
std::vector<ScreenRow> DesktopGameServices::achievementRows() {
    std::string lang = language();
    AccountRecords records = isSignedIn() ? readRecords() : AccountRecords{};
    std::vector<ScreenRow> rows;
    for (const AchievementDefinition& def : definitions_.achievements) {
        AchievementProgress p;
        if (auto it = records.achievements.find(def.id); it != records.achievements.end()) {
            p = it->second;
        }
        ScreenRow row;
        row.title = pickLanguage(def.name, lang);
        row.detail = pickLanguage(def.description, lang);
        row.achieved = p.unlocked;
        if (def.steps > 0) {
            // With 3 of 10 steps the progress is 0.3 and the detail ends in "3 / 10". The test
            // above also keeps this from dividing by zero.
            row.progress = static_cast<float>(p.steps) / static_cast<float>(def.steps);
            row.detail += "  " + std::to_string(p.steps) + " / " + std::to_string(def.steps);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ScreenRow> DesktopGameServices::leaderboardRows() {
    std::string lang = language();
    AccountRecords records = isSignedIn() ? readRecords() : AccountRecords{};
    std::vector<ScreenRow> rows;
    for (const LeaderboardDefinition& def : definitions_.leaderboards) {
        // Indexing adds an empty list for a leaderboard without scores. That changes just this
        // local copy, and the reference stays valid because a std::map does not move its entries.
        const std::vector<int64_t>& scores = records.scores[def.id];
        ScreenRow heading;
        heading.title = pickLanguage(def.name, lang);
        // front() is shown as the best score, so the lists have to be kept best first; testing for
        // empty first keeps front() off an empty list.
        heading.detail = scores.empty() ? definitions_.text("noScores", lang)
                                        : definitions_.text("best", lang) + " " +
                                              formatScore(scores.front(), def.format);
        heading.achieved = !scores.empty();
        rows.push_back(std::move(heading));
        // Eight scores give five rows, numbered 1 to 5, three give three, and none leaves the
        // heading alone.
        for (std::size_t i = 0; i < scores.size() && i < kScoresShown; ++i) {
            ScreenRow row;
            row.title = std::to_string(i + 1) + ".  " + formatScore(scores[i], def.format);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

void DesktopGameServices::show(int kind, const std::string& screenPath,
                               std::vector<ScreenRow> rows) {
    if (!engine_) {
        return;
    }
    // A live screen of the same kind is used again, so asking twice refreshes it and does not lay
    // a second one on top. One that is about to be destroyed does not count, as it would vanish
    // with the new rows.
    GameServicesScreen* screen = nullptr;
    for (GameObject* o : engine_->objects()) {
        auto* s = o->getComponent<GameServicesScreen>();
        if (s && s->kind == kind && !o->destroyPending()) {
            screen = s;
            break;
        }
    }
    if (!screen) {
        // A template that does not load, or that holds no GameServicesScreen, leaves screen null,
        // and the warning below is the only result.
        const Template* t = engine_->resources().loadTemplate(screenPath);
        GameObject* o = t ? engine_->instantiate(t) : nullptr;
        screen = o ? o->getComponentInChildren<GameServicesScreen>(true) : nullptr;
    }
    if (!screen) {
        Log::warning(std::string(kPrefix) + "no screen to show (" + screenPath + ")");
        return;
    }
    std::string lang = language();
    std::string status;
    // Being signed out is tested first because rows may be present then too. Empty rows mean that
    // the account defines nothing of this kind: a definition gives at least one row even when the
    // player has no progress or score.
    if (!isSignedIn()) {
        status = definitions_.text("signedOut", lang);
    } else if (rows.empty()) {
        status = definitions_.text("nothingYet", lang);
    }
    screen->present(definitions_.text(kind == GameServicesScreen::kAchievements ? "achievements"
                                                                                : "leaderboards",
                                      lang),
                    rows, status);
}

void DesktopGameServices::showAchievementsUI() {
    recordCall("showAchievements", "");
    // The rows are built within this call and not through queue_, so a report still queued from
    // the same frame is not in them. showLeaderboardUI works the same way.
    show(GameServicesScreen::kAchievements, options_.achievementsScreen, achievementRows());
}

void DesktopGameServices::showLeaderboardUI() {
    recordCall("showLeaderboards", "");
    show(GameServicesScreen::kLeaderboards, options_.leaderboardsScreen, leaderboardRows());
}

} // namespace engine
