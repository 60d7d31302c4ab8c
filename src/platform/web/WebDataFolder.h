#pragma once
// The player's data folder (the stores' SQLite files and what lies beside them) kept in the
// browser's IndexedDB, so that it survives reloads. The page reads it back into the folder
// before the game starts (kickchain-page.js). persist() writes what changed in the folder since
// it last ran: new and changed files, and removals, in one IndexedDB transaction that is
// committed at once, so that it lands even from a page that is being closed.
#include <filesystem>

namespace engine {

class WebDataFolder {
public:
    explicit WebDataFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // After each frame (a store's flush, a damaged file moved aside), when focus goes and when
    // the page is left. Cheap when nothing changed. False, with a log line the first time, when
    // the page has no IndexedDB: the game then plays without keeping its data.
    bool persist();

private:
    std::filesystem::path folder_;
    bool warned_ = false;
};

} // namespace engine
