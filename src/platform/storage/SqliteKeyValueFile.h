#pragma once
// One SQLite file of typed key-value entries, shared by the settings store and the save file: it
// reads the file whole and commits changes as one transaction through its connection
// (SqliteStoreConnection), and decides what a failure means for the file in its folder: a damaged
// file is moved aside with its journal files, and what a failed open left beside it is cleared
// away. The stores keep their own cache and decide what each type code means.
//
// Only a file SQLite itself finds corrupt, or not a database of ours, counts as damaged. A full
// disk, a read-only file or folder, or an I/O error leaves the file exactly where it is: what can
// be read is read, the store plays on from memory, one warning says why progress cannot be saved,
// and every later commit tries the file again until one succeeds.
//
// Durability: the file runs in WAL mode with synchronous=FULL, so a commit that returned survives
// a killed process and a power cut; a commit cut short leaves the previous state. The connection
// holds the file exclusively from its first read until it closes.
#include "platform/storage/SqliteStoreConnection.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SqliteKeyValueFile {
public:
    using Cell = SqliteStoreConnection::Cell;
    using Entry = SqliteStoreConnection::Entry;
    using Change = SqliteStoreConnection::Change;

    // Floats as the stores keep them: a REAL, which holds every float exactly (a float widens to
    // a double and back bit for bit) and reads as a number in any SQLite tool. A NaN, which
    // SQLite would turn into NULL, keeps its 32-bit pattern in an integer, the form every float
    // had in files of earlier builds.
    static Cell floatCell(float value);
    // The float a cell holds in either form; empty when it holds none or a real too large for a
    // float. `olderForm` is set for a number an earlier build wrote as its bit pattern.
    static std::optional<float> floatOf(const Cell& cell, bool* olderForm = nullptr);

    // storeName opens every log line ("Settings store"). An empty path keeps the store in memory:
    // nothing is read or written, and every commit succeeds.
    SqliteKeyValueFile(std::filesystem::path file, std::string storeName);
    ~SqliteKeyValueFile();
    SqliteKeyValueFile(const SqliteKeyValueFile&) = delete;
    SqliteKeyValueFile& operator=(const SqliteKeyValueFile&) = delete;

    // Reads every entry of the file. A file that is not a database of ours, or fails the integrity
    // check, is moved aside to "<file>.damaged-<date>-<time>" with a warning, and the result is
    // empty. A file that can be read but not written is read, with one warning. A file that
    // cannot be read for another reason stays untouched and is never written. A missing file
    // gives an empty result; the first commit creates it.
    std::vector<Entry> load();

    // Applies the changes in one transaction, after removing every entry when clearFirst. On
    // failure none of it reaches the file, lastError() says why, and the first failure of a run
    // of them logs one warning; the commit that succeeds again logs that it did.
    bool commit(bool clearFirst, const std::vector<Change>& changes);

    // Closes the file and deletes it with its journal files; false (and lastError) if one stayed.
    bool remove();

    bool exists() const;
    bool inMemory() const { return path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    const std::string& storeName() const { return storeName_; }
    const std::string& lastError() const { return lastError_; }

private:
    using Failure = SqliteStoreConnection::Failure;

    bool openForWriting(std::string& error);
    void commitFailed();
    void moveAside(const std::string& reason);
    std::vector<bool> journalFilesPresent() const;
    void removeNewJournalFiles(const std::vector<bool>& existedBefore);
    bool hasJournalToReplay() const;
    void warnCannotSave(const std::string& why);

    std::filesystem::path path_;
    std::string storeName_;
    SqliteStoreConnection connection_;
    // Set when a file that could not be read is still in place: it must never be written over.
    bool blocked_ = false;
    // Set from the first failed commit (or a load that found the file unwritable) until a commit
    // succeeds: one warning per run of failures, not one per retry.
    bool failing_ = false;
    std::string lastError_;
};

} // namespace engine
