#include "platform/storage/SqliteStoreConnection.h"

#include "platform/core/Log.h"

#include <cctype>
#include <cerrno>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// How long a statement waits for a lock held by another connection before it fails.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS entries("
                                     "key TEXT PRIMARY KEY NOT NULL, "
                                     "type INTEGER NOT NULL, "
                                     "value) WITHOUT ROWID";

// A lock held by another connection or a full memory says nothing about the file's health.
bool isTransient(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

// Why a file cannot be written, in the player's terms, or empty when nothing points to a reason
// beyond SQLite's own message.
std::string whyUnwritable(int rc, int systemErrno, const std::filesystem::path& folder) {
    int primary = rc & 0xff;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) {
        return "the disk is full";
    }
    std::string shown = folder.empty() ? std::string(".") : folder.string();
    if (::access(shown.c_str(), W_OK) != 0) {
        int folderErrno = errno;
        if (folderErrno == EROFS) {
            return "the folder " + shown + " is read-only";
        }
        if (folderErrno == EACCES || folderErrno == EPERM) {
            return "the folder " + shown + " is not writable";
        }
    }
    if (systemErrno == EROFS) {
        return "the file system is read-only";
    }
    if (primary == SQLITE_READONLY || systemErrno == EACCES || systemErrno == EPERM) {
        return "the file is read-only";
    }
    return {};
}

// A connection SQLite opened read-only (the file or its folder refused writing) cannot commit.
bool readOnlyConnection(sqlite3* db, const std::filesystem::path& file, std::string& error) {
    if (sqlite3_db_readonly(db, "main") != 1) {
        return false;
    }
    error = "attempt to write a readonly database: " +
            whyUnwritable(SQLITE_READONLY, sqlite3_system_errno(db), file.parent_path());
    return true;
}

// The path in an SQLite file URI: everything but unreserved characters and slashes escaped.
std::string uriPath(const std::filesystem::path& file) {
    std::string out;
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return out;
}

bool writeAheadLogBuilt() {
    static const bool built = sqlite3_compileoption_used("OMIT_WAL") == 0;
    return built;
}

bool bindCell(sqlite3_stmt* stmt, int index, const SqliteStoreConnection::Cell& cell) {
    int rc = SQLITE_OK;
    if (const auto* number = std::get_if<int64_t>(&cell)) {
        rc = sqlite3_bind_int64(stmt, index, *number);
    } else if (const auto* real = std::get_if<double>(&cell)) {
        rc = sqlite3_bind_double(stmt, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&cell)) {
        rc = sqlite3_bind_text64(stmt, index, text->data(), text->size(), SQLITE_STATIC,
                                 SQLITE_UTF8);
    } else {
        const auto& blob = std::get<std::vector<uint8_t>>(cell);
        rc = sqlite3_bind_blob64(stmt, index, blob.data(), blob.size(), SQLITE_STATIC);
    }
    return rc == SQLITE_OK;
}

} // namespace

SqliteStoreConnection::SqliteStoreConnection(const std::filesystem::path& file,
                                             const std::string& storeName)
    : path_(file), storeName_(storeName) {}

SqliteStoreConnection::~SqliteStoreConnection() {
    close();
}

bool SqliteStoreConnection::openChecked(int flags, Failure& failure) {
    return openAndCheck(path_.string(), flags, failure);
}

bool SqliteStoreConnection::open(const std::string& name, int flags) {
    if (sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The data folder is locked to one game, so the connection may keep the file to itself, and
    // an exclusive connection keeps the log's index in its own memory. A shared index is a file
    // mapped into memory: on a full disk, a write through the map into a part of the file that has
    // no disk block yet (an ext4 with 1 KB blocks leaves three in every 4 KB page of it) kills
    // the game with SIGBUS instead of failing the commit. Without a write-ahead log (the browser
    // build) there is no index, and an exclusive connection would only keep a journal file
    // beside the store after every commit.
    std::string error;
    return !writeAheadLogBuilt() || exec("PRAGMA locking_mode=EXCLUSIVE", error);
}

bool SqliteStoreConnection::openAndCheck(const std::string& name, int flags, Failure& failure) {
    // No CREATE flag: a file that vanished since the check is not silently replaced.
    if (!open(name, flags)) {
        failure.error = sqliteError();
        noteFailure(failure);
        return false;
    }

    // The check runs before anything that could write, so a damaged file stays as it was.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        failure.error = sqliteError();
        noteFailure(failure);
        return false;
    }
    std::string verdict;
    int rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        failure.error = sqliteError();
        noteFailure(failure);
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) {
        return false;
    }
    if (verdict != "ok") {
        failure.error = "integrity check: " + verdict;
        failure.damaged = true;
        return false;
    }
    return true;
}

bool SqliteStoreConnection::openImmutable(Failure& failure) {
    return openAndCheck("file:" + uriPath(path_) + "?immutable=1",
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure);
}

bool SqliteStoreConnection::openForWriting(bool create, std::string& error) {
    if (!create) {
        if (!open(path_.string(), SQLITE_OPEN_READWRITE)) {
            error = sqliteError();
            return false;
        }
        return prepareForWriting(error);
    }
    std::error_code ec;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (ec) {
            error =
                "cannot create the folder " + path_.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    if (!open(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        error = sqliteError();
        return false;
    }
    return prepareForWriting(error);
}

bool SqliteStoreConnection::prepareForWriting(std::string& error) {
    return configure(error) && prepare(error) && !readOnlyConnection(db_, path_, error);
}

void SqliteStoreConnection::noteFailure(Failure& failure) {
    if (!db_) {
        return;
    }
    int rc = sqlite3_extended_errcode(db_);
    int primary = rc & 0xff;
    failure.damaged = failure.damaged || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    failure.transient = isTransient(rc);
}

bool SqliteStoreConnection::configure(std::string& error) {
    return exec("PRAGMA journal_mode=WAL", error) && exec("PRAGMA synchronous=FULL", error) &&
           exec(kCreateTable, error);
}

bool SqliteStoreConnection::prepare(std::string& error) {
    const char* upsert = "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                         "value = excluded.value";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &erase_, nullptr) != SQLITE_OK) {
        error = sqliteError();
        return false;
    }
    return true;
}

bool SqliteStoreConnection::readAll(std::vector<Entry>& entries, Failure& failure) {
    // An empty file is a new store; a database with other tables and not ours is someone else's.
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT count(*), count(*) FILTER (WHERE name = 'entries') "
                           "FROM sqlite_schema WHERE type = 'table'",
                           -1, &tables, nullptr) != SQLITE_OK ||
        sqlite3_step(tables) != SQLITE_ROW) {
        failure.error = sqliteError();
        noteFailure(failure);
        sqlite3_finalize(tables);
        return false;
    }
    int64_t tableCount = sqlite3_column_int64(tables, 0);
    bool hasEntries = sqlite3_column_int64(tables, 1) > 0;
    sqlite3_finalize(tables);
    if (!hasEntries) {
        if (tableCount > 0) {
            failure.error = "it is not a store file";
            failure.damaged = true;
            return false;
        }
        return true;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries", -1, &select, nullptr) !=
        SQLITE_OK) {
        failure.error = sqliteError();
        noteFailure(failure);
        // A table of that name without our columns is someone else's.
        if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_ERROR) {
            failure.error = "it is not a store file (" + failure.error + ")";
            failure.damaged = true;
        }
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText ? keyText : "",
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        auto type = static_cast<int32_t>(sqlite3_column_int64(select, 1));
        Cell value;
        switch (sqlite3_column_type(select, 2)) {
        case SQLITE_INTEGER:
            value = static_cast<int64_t>(sqlite3_column_int64(select, 2));
            break;
        case SQLITE_FLOAT:
            value = sqlite3_column_double(select, 2);
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            value =
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            break;
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(select, 2));
            auto size = static_cast<size_t>(sqlite3_column_bytes(select, 2));
            value = data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
            break;
        }
        default:
            // A null value was not written by this code; leave the row alone.
            Log::warning(storeName_ + ": ignoring \"" + key + "\" in " + path_.string() +
                         ": its value has no usable form");
            continue;
        }
        entries.push_back({std::move(key), type, std::move(value)});
    }
    if (rc != SQLITE_DONE) {
        failure.error = sqliteError();
        noteFailure(failure);
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

bool SqliteStoreConnection::write(bool clearFirst, const std::vector<Change>& changes,
                                  std::string& error) {
    if (!exec("BEGIN IMMEDIATE", error)) {
        return false;
    }
    bool ok = !clearFirst || exec("DELETE FROM entries", error);
    for (size_t i = 0; ok && i < changes.size(); ++i) {
        const Change& change = changes[i];
        sqlite3_stmt* stmt = change.erase ? erase_ : upsert_;
        ok = sqlite3_bind_text64(stmt, 1, change.key.data(), change.key.size(), SQLITE_STATIC,
                                 SQLITE_UTF8) == SQLITE_OK;
        if (ok && !change.erase) {
            ok = sqlite3_bind_int64(stmt, 2, change.type) == SQLITE_OK &&
                 bindCell(stmt, 3, change.value);
        }
        ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
        if (!ok) {
            error = sqliteError();
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    ok = ok && exec("COMMIT", error);
    if (!ok) {
        // SQLite may already have rolled back after an I/O error; a second rollback is harmless.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

void SqliteStoreConnection::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqliteStoreConnection::exec(const char* sql, std::string& error) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqliteError();
        return false;
    }
    return true;
}

std::string SqliteStoreConnection::sqliteError() const {
    if (!db_) {
        return "out of memory";
    }
    std::string message = sqlite3_errmsg(db_);
    std::string why = whyUnwritable(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_),
                                    path_.parent_path());
    return why.empty() ? message : message + ": " + why;
}

} // namespace engine
