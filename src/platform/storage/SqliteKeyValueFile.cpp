#include "platform/storage/SqliteKeyValueFile.h"

#include "platform/core/Log.h"

#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>
#include <sqlite3.h>
#include <string_view>
#include <system_error>
#include <unistd.h>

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

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool writeAheadLogBuilt() {
    static const bool built = sqlite3_compileoption_used("OMIT_WAL") == 0;
    return built;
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
    failing_ = false;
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
    std::vector<bool> journals = journalFilesPresent();
    Failure failure;
    if (openChecked(path_.string(), SQLITE_OPEN_READWRITE, failure) && readAll(entries, failure)) {
        std::string error;
        if (configure(error) && prepare(error) && !readOnlyConnection(db_, path_, error)) {
            return entries;
        }
        failure.error = error;
        noteFailure(failure);
        if (!failure.damaged) {
            // Everything was read; only writing is impossible for now.
            close();
            removeNewJournalFiles(journals);
            failing_ = true;
            warnCannotSave(failure.error);
            return entries;
        }
    }
    entries.clear();
    close();
    if (failure.damaged) {
        moveAside(failure.error);
        return entries;
    }
    removeNewJournalFiles(journals);
    // A full disk or a read-only folder keeps SQLite from making the shared-memory file that an
    // ordinary read needs. With no journal to replay, the file alone holds every entry, and
    // reading it as a file nothing changes needs no other file.
    if (!failure.transient && !hasJournalToReplay()) {
        Failure fallback;
        if (openImmutable(fallback) && readAll(entries, fallback)) {
            close();
            failing_ = true;
            warnCannotSave(failure.error);
            return entries;
        }
        entries.clear();
        close();
        if (fallback.damaged) {
            moveAside(fallback.error);
            return entries;
        }
    }
    blocked_ = true;
    failing_ = true;
    Log::warning(storeName_ + ": could not read " + path_.string() + " (" + failure.error +
                 "); starting from defaults and leaving the file untouched");
    return entries;
}

bool SqliteKeyValueFile::openChecked(const std::string& name, int flags, Failure& failure) {
    // No CREATE flag: a file that vanished since the check is not silently replaced.
    if (!openConnection(name, flags)) {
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

bool SqliteKeyValueFile::openConnection(const std::string& name, int flags) {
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

bool SqliteKeyValueFile::openImmutable(Failure& failure) {
    return openChecked("file:" + uriPath(path_) + "?immutable=1",
                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure);
}

void SqliteKeyValueFile::noteFailure(Failure& failure) {
    if (!db_) {
        return;
    }
    int rc = sqlite3_extended_errcode(db_);
    int primary = rc & 0xff;
    failure.damaged = failure.damaged || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    failure.transient = isTransient(rc);
}

bool SqliteKeyValueFile::configure(std::string& error) {
    return exec("PRAGMA journal_mode=WAL", error) && exec("PRAGMA synchronous=FULL", error) &&
           exec(kCreateTable, error);
}

bool SqliteKeyValueFile::openForWriting(std::string& error) {
    std::vector<bool> journals = journalFilesPresent();
    bool existed = exists();
    bool ok = false;
    if (existed) {
        ok = openConnection(path_.string(), SQLITE_OPEN_READWRITE);
        if (!ok) {
            error = sqliteError();
        } else {
            ok = configure(error) && prepare(error) && !readOnlyConnection(db_, path_, error);
        }
    } else {
        ok = create(error);
    }
    if (ok) {
        return true;
    }
    close();
    // A file this attempt made but could not fill is not left behind.
    std::error_code ec;
    if (!existed && std::filesystem::exists(path_, ec) &&
        std::filesystem::file_size(path_, ec) == 0) {
        std::filesystem::remove(path_, ec);
    }
    removeNewJournalFiles(journals);
    return false;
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
    if (!openConnection(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        error = sqliteError();
        return false;
    }
    return configure(error) && prepare(error) && !readOnlyConnection(db_, path_, error);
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

bool SqliteKeyValueFile::readAll(std::vector<Entry>& entries, Failure& failure) {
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

bool SqliteKeyValueFile::commit(bool clearFirst, const std::vector<Change>& changes) {
    if (inMemory()) {
        return true;
    }
    if (blocked_) {
        lastError_ = "the file could not be read earlier and is left untouched";
        return false;
    }
    if (!db_ && !openForWriting(lastError_)) {
        commitFailed();
        return false;
    }
    if (!exec("BEGIN IMMEDIATE", lastError_)) {
        commitFailed();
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
        commitFailed();
        return false;
    }
    if (failing_) {
        failing_ = false;
        Log::info(storeName_ + ": saved to " + path_.string() + " again after earlier failures");
    }
    return true;
}

void SqliteKeyValueFile::commitFailed() {
    // The next commit opens the file afresh: the disk may have room again, or the folder be
    // writable again, by then.
    close();
    if (!failing_) {
        failing_ = true;
        warnCannotSave(lastError_);
    }
}

void SqliteKeyValueFile::warnCannotSave(const std::string& why) {
    Log::warning(storeName_ + ": progress cannot be saved to " + path_.string() + " (" + why +
                 "); playing on with it kept in memory and trying again at the next save");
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

std::vector<bool> SqliteKeyValueFile::journalFilesPresent() const {
    std::vector<bool> present;
    for (const char* suffix : kSiblingSuffixes) {
        std::error_code ec;
        present.push_back(std::filesystem::exists(withSuffix(path_, suffix), ec));
    }
    return present;
}

void SqliteKeyValueFile::removeNewJournalFiles(const std::vector<bool>& existedBefore) {
    // A failed open can leave an empty log and a shared-memory file behind; they hold nothing.
    for (size_t i = 0; i < std::size(kSiblingSuffixes); ++i) {
        std::filesystem::path sibling = withSuffix(path_, kSiblingSuffixes[i]);
        std::error_code ec;
        if (existedBefore[i] || !std::filesystem::exists(sibling, ec)) {
            continue;
        }
        bool holdsNothing = std::string_view(kSiblingSuffixes[i]) == "-shm" ||
                            std::filesystem::file_size(sibling, ec) == 0;
        if (holdsNothing) {
            std::filesystem::remove(sibling, ec);
        }
    }
}

bool SqliteKeyValueFile::hasJournalToReplay() const {
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ec;
        auto size = std::filesystem::file_size(withSuffix(path_, suffix), ec);
        if (!ec && size > 0) {
            return true;
        }
    }
    return false;
}

bool SqliteKeyValueFile::exec(const char* sql, std::string& error) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqliteError();
        return false;
    }
    return true;
}

std::string SqliteKeyValueFile::sqliteError() const {
    if (!db_) {
        return "out of memory";
    }
    std::string message = sqlite3_errmsg(db_);
    std::string why = whyUnwritable(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_),
                                    path_.parent_path());
    return why.empty() ? message : message + ": " + why;
}

} // namespace engine
