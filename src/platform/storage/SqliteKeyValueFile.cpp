#include "platform/storage/SqliteKeyValueFile.h"

#include "platform/core/Log.h"

#include <bit>
#include <cmath>
#include <ctime>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace engine {
namespace {

// How long a statement waits for a lock held by another connection before it fails.
constexpr int kBusyTimeoutMs = 2000;
// The journal files that belong to a database, moved and deleted together with it.
constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS entries("
                                     "key TEXT PRIMARY KEY NOT NULL, "
                                     "type INTEGER NOT NULL, "
                                     "value) WITHOUT ROWID";

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// A lock held by another connection or a full memory says nothing about the file's health.
bool isTransient(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool bindCell(sqlite3_stmt* stmt, int index, const SqliteKeyValueFile::Cell& cell) {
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

SqliteKeyValueFile::Cell SqliteKeyValueFile::floatCell(float value) {
    if (std::isnan(value)) {
        return int64_t{std::bit_cast<uint32_t>(value)};
    }
    return static_cast<double>(value);
}

std::optional<float> SqliteKeyValueFile::floatOf(const Cell& cell, bool* olderForm) {
    if (olderForm) {
        *olderForm = false;
    }
    if (const auto* real = std::get_if<double>(&cell)) {
        if (std::isfinite(*real) && std::abs(*real) > std::numeric_limits<float>::max()) {
            return std::nullopt;
        }
        return static_cast<float>(*real);
    }
    const auto* bits = std::get_if<int64_t>(&cell);
    if (!bits || *bits < 0 || *bits > std::numeric_limits<uint32_t>::max()) {
        return std::nullopt;
    }
    float value = std::bit_cast<float>(static_cast<uint32_t>(*bits));
    if (olderForm) {
        *olderForm = !std::isnan(value);
    }
    return value;
}

SqliteKeyValueFile::SqliteKeyValueFile(std::filesystem::path file, std::string storeName)
    : path_(std::move(file)), storeName_(std::move(storeName)) {}

SqliteKeyValueFile::~SqliteKeyValueFile() {
    close();
}

bool SqliteKeyValueFile::exists() const {
    if (inMemory()) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::exists(path_, ec);
}

std::vector<SqliteKeyValueFile::Entry> SqliteKeyValueFile::load() {
    std::vector<Entry> entries;
    close();
    blocked_ = false;
    if (inMemory()) {
        return entries;
    }
    if (!exists()) {
        // Journal files without their database would be replayed into the next new one.
        for (const char* suffix : kSiblingSuffixes) {
            std::error_code ec;
            if (std::filesystem::exists(withSuffix(path_, suffix), ec)) {
                moveAside("journal files without their database");
                break;
            }
        }
        return entries;
    }
    std::string error;
    if (openExisting(error) && readAll(entries, error) && configure(error) && prepare(error)) {
        return entries;
    }
    int rc = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    entries.clear();
    close();
    if (isTransient(rc)) {
        blocked_ = true;
        Log::warning(storeName_ + ": could not read " + path_.string() + " (" + error +
                     "); starting from defaults and leaving the file untouched");
        return entries;
    }
    moveAside(error);
    return entries;
}

bool SqliteKeyValueFile::openExisting(std::string& error) {
    // No CREATE flag: a file that vanished since the check is not silently replaced.
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = sqliteError();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // The check runs before anything that could write, so a damaged file stays as it was.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        error = sqliteError();
        return false;
    }
    std::string verdict;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        error = sqliteError();
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) {
        return false;
    }
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return false;
    }
    return true;
}

bool SqliteKeyValueFile::configure(std::string& error) {
    return exec("PRAGMA journal_mode=WAL", error) && exec("PRAGMA synchronous=FULL", error) &&
           exec(kCreateTable, error);
}

bool SqliteKeyValueFile::create(std::string& error) {
    std::error_code ec;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (ec) {
            error =
                "cannot create the folder " + path_.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        error = sqliteError();
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (!configure(error) || !prepare(error)) {
        close();
        return false;
    }
    return true;
}

bool SqliteKeyValueFile::prepare(std::string& error) {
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

bool SqliteKeyValueFile::readAll(std::vector<Entry>& entries, std::string& error) {
    // An empty file is a new store; a database with other tables and not ours is someone else's.
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT count(*), count(*) FILTER (WHERE name = 'entries') "
                           "FROM sqlite_schema WHERE type = 'table'",
                           -1, &tables, nullptr) != SQLITE_OK ||
        sqlite3_step(tables) != SQLITE_ROW) {
        error = sqliteError();
        sqlite3_finalize(tables);
        return false;
    }
    int64_t tableCount = sqlite3_column_int64(tables, 0);
    bool hasEntries = sqlite3_column_int64(tables, 1) > 0;
    sqlite3_finalize(tables);
    if (!hasEntries) {
        if (tableCount > 0) {
            error = "it is not a store file";
            return false;
        }
        return true;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries", -1, &select, nullptr) !=
        SQLITE_OK) {
        error = sqliteError();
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
        error = sqliteError();
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

bool SqliteKeyValueFile::commit(bool clearFirst, const std::vector<Change>& changes) {
    if (inMemory()) {
        return true;
    }
    if (blocked_) {
        lastError_ = "the file could not be read earlier and is left untouched";
        return false;
    }
    if (!db_ && !create(lastError_)) {
        return false;
    }
    if (!exec("BEGIN IMMEDIATE", lastError_)) {
        return false;
    }
    bool ok = !clearFirst || exec("DELETE FROM entries", lastError_);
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
            lastError_ = sqliteError();
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    ok = ok && exec("COMMIT", lastError_);
    if (!ok) {
        // SQLite may already have rolled back after an I/O error; a second rollback is harmless.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

bool SqliteKeyValueFile::remove() {
    close();
    blocked_ = false;
    if (inMemory()) {
        return true;
    }
    bool ok = true;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    if (ec) {
        lastError_ = ec.message();
        ok = false;
    }
    for (const char* suffix : kSiblingSuffixes) {
        std::filesystem::remove(withSuffix(path_, suffix), ec);
        if (ec) {
            lastError_ = ec.message();
            ok = false;
        }
    }
    return ok;
}

void SqliteKeyValueFile::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SqliteKeyValueFile::moveAside(const std::string& reason) {
    std::string base = path_.string() + ".damaged-" + timestamp();
    std::filesystem::path target(base);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) ||
                    std::filesystem::exists(withSuffix(target, "-wal"), ec);
         ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::string failure;
    if (exists()) {
        std::filesystem::rename(path_, target, ec);
        if (ec) {
            failure = ec.message();
        }
    }
    // The journal files go along so that the damaged copy can still be examined as a whole.
    for (const char* suffix : kSiblingSuffixes) {
        if (!failure.empty() || !std::filesystem::exists(withSuffix(path_, suffix), ec)) {
            continue;
        }
        std::filesystem::rename(withSuffix(path_, suffix), withSuffix(target, suffix), ec);
        if (ec) {
            failure = ec.message();
        }
    }
    if (!failure.empty()) {
        blocked_ = true;
        Log::warning(storeName_ + ": " + path_.string() + " is damaged (" + reason +
                     ") and could not be moved aside (" + failure +
                     "); starting from defaults and leaving the file untouched");
        return;
    }
    Log::warning(storeName_ + ": " + path_.string() + " is damaged (" + reason + "); moved it to " +
                 target.string() + " and starting from defaults");
}

bool SqliteKeyValueFile::exec(const char* sql, std::string& error) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqliteError();
        return false;
    }
    return true;
}

std::string SqliteKeyValueFile::sqliteError() const {
    return db_ ? sqlite3_errmsg(db_) : "out of memory";
}

} // namespace engine
