#pragma once
// One SQLite connection to a store file and its table of typed entries: opened with the settings
// every use of the file shares, checked, set up for writing, read whole, or changed in one
// transaction. Each step says whether it worked and, when not, what failed and why; what to do
// about it (move the file aside, play on from memory, try again later) is SqliteKeyValueFile's.
//
// The connection holds the file exclusively from its first read until it closes (one game owns
// the data folder), which keeps the write-ahead log's index in the connection's own memory: a
// shared index is a file mapped into memory, and on a full disk a write through the map into a
// part of that file with no disk block yet kills the game with SIGBUS instead of failing.
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStoreConnection {
public:
    // A stored value as the owning store encoded it, in SQLite's own storage classes: an integer,
    // a real, a text or a blob.
    using Cell = std::variant<int64_t, double, std::string, std::vector<uint8_t>>;

    struct Entry {
        std::string key;
        int32_t type;
        Cell value;
    };

    // One change of a commit: erase removes the key, otherwise the key takes type and value.
    struct Change {
        std::string key;
        bool erase;
        int32_t type;
        Cell value;
    };

    // What a failed step found: `damaged` for a file that is not a sound database of ours,
    // `transient` for a lock held elsewhere or a lack of memory.
    struct Failure {
        std::string error;
        bool damaged = false;
        bool transient = false;
    };

    // `file` is the store's file; `storeName` opens the log lines ("Settings store").
    SqliteStoreConnection(const std::filesystem::path& file, const std::string& storeName);
    ~SqliteStoreConnection();
    SqliteStoreConnection(const SqliteStoreConnection&) = delete;
    SqliteStoreConnection& operator=(const SqliteStoreConnection&) = delete;

    bool isOpen() const { return db_ != nullptr; }

    // Opens the file as it is, without creating it (a file that vanished since the check is not
    // silently replaced), and runs SQLite's quick check before anything could write, so that a
    // damaged file stays as it was.
    bool openChecked(int flags, Failure& failure);
    // The same for a file read as one that nothing changes: it needs no other file beside it.
    bool openImmutable(Failure& failure);
    // Opens the existing file, or creates it (with its folder) when `create`, ready to write.
    bool openForWriting(bool create, std::string& error);
    // Makes a connection openChecked opened ready to write; false, with why, when it cannot be.
    bool prepareForWriting(std::string& error);
    // Marks `failure` damaged or transient from the connection's last result code.
    void noteFailure(Failure& failure);

    // Every entry of the table; an empty file is a store with none. A file with other tables, or
    // an entries table without our columns, is someone else's: damaged.
    bool readAll(std::vector<Entry>& entries, Failure& failure);
    // Applies the changes in one transaction, after removing every entry when clearFirst; on
    // failure none of it reaches the file and `error` says why.
    bool write(bool clearFirst, const std::vector<Change>& changes, std::string& error);

    void close();

private:
    bool open(const std::string& name, int flags);
    bool openAndCheck(const std::string& name, int flags, Failure& failure);
    bool configure(std::string& error);
    bool prepare(std::string& error);
    bool exec(const char* sql, std::string& error);
    // SQLite's message for the last failure, with what in the file system caused it when known.
    std::string sqliteError() const;

    std::filesystem::path path_;
    std::string storeName_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

} // namespace engine
