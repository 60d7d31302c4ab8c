/*
 * Decides what happens to the database and its journal files when SQLite fails, while the SQL
 * itself runs in the connection. load() tries an ordinary checked read first and, for some
 * failures, a second read that treats the file as unchanging. The outcome sets blocked_ and
 * failing_, which commit() then obeys: the first forbids writing, the second silences repeated
 * warnings. commit() opens the file when no connection is open and closes it after a failure, so
 * the next attempt starts afresh.
 */
#include "platform/storage/SqliteKeyValueFile.h"

#include "platform/core/Log.h"

#include <bit>
#include <cmath>
#include <ctime>
#include <limits>
#include <sqlite3.h>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// The journal files that belong to a database, moved and deleted together with it.
constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

// Appends to the whole name and keeps the extension, as SQLite does: "a.db" with "-wal" gives
// "a.db-wal".
std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Local time to the second: 15 characters and the terminator, within the 32 available. Two calls
// in one second give the same text, which moveAside() resolves with a number.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

SqliteKeyValueFile::Cell SqliteKeyValueFile::floatCell(float value) {
    if (std::isnan(value)) {
        // Going through uint32_t keeps the result non-negative even when the NaN's sign bit is
        // set: 0xFFC00000 becomes 4290772992, which floatOf() accepts.
        return int64_t{std::bit_cast<uint32_t>(value)};
    }
    return static_cast<double>(value);
}

std::optional<float> SqliteKeyValueFile::floatOf(const Cell& cell, bool* olderForm) {
    if (olderForm) {
        *olderForm = false;
    }
    if (const auto* real = std::get_if<double>(&cell)) {
        // Converting a finite double beyond float's range is undefined, so 1e39 gives an empty
        // result. Infinity has a float form and passes.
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
    // floatCell() writes only NaNs as integers, so any other number in this form is an old one:
    // 1065353216 gives 1.0 and sets the flag.
    if (olderForm) {
        *olderForm = !std::isnan(value);
    }
    return value;
}

// The connection is built from the members because the parameters have been moved from by then.
// Nothing is opened yet.
SqliteKeyValueFile::SqliteKeyValueFile(std::filesystem::path file, std::string storeName)
    : path_(std::move(file)), storeName_(std::move(storeName)), connection_(path_, storeName_) {}

SqliteKeyValueFile::~SqliteKeyValueFile() {
    connection_.close();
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
    // Each load judges the file anew, so the connection and the flags of an earlier one are
    // dropped first.
    connection_.close();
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
                // One call moves every sibling present, so the loop ends at the first one found.
                moveAside("journal files without their database");
                break;
            }
        }
        return entries;
    }
    // Taken before opening, since the open itself can create journal files and only those may be
    // removed later.
    std::vector<bool> journals = journalFilesPresent();
    Failure failure;
    // The check and the read come before prepareForWriting(), which changes the journal mode and
    // may create the table. On success the connection stays open for commit().
    if (connection_.openChecked(SQLITE_OPEN_READWRITE, failure) &&
        connection_.readAll(entries, failure)) {
        std::string error;
        if (connection_.prepareForWriting(error)) {
            return entries;
        }
        failure.error = error;
        // This reads the error code from the open connection, so it must come before close().
        connection_.noteFailure(failure);
        if (!failure.damaged) {
            // Everything was read; only writing is impossible for now.
            connection_.close();
            removeNewJournalFiles(journals);
            // Only failing_ is set, not blocked_: commits still try the file, and their first
            // failure does not repeat this warning.
            failing_ = true;
            warnCannotSave(failure.error);
            return entries;
        }
    }
    // A read that failed midway may have added some rows already; a partial set must not pass for
    // the whole.
    entries.clear();
    connection_.close();
    if (failure.damaged) {
        moveAside(failure.error);
        return entries;
    }
    removeNewJournalFiles(journals);
    // A full disk or a read-only folder keeps SQLite from making the log file that an ordinary
    // read of the file needs. With no journal to replay, the file alone holds every entry, and
    // reading it as a file nothing changes needs no other file.
    if (!failure.transient && !hasJournalToReplay()) {
        // Transient failures skip this route because a lock may mean that another connection is
        // changing the file. The first failure is kept apart, as it tells why saving is
        // impossible.
        Failure fallback;
        if (connection_.openImmutable(fallback) && connection_.readAll(entries, fallback)) {
            // This connection is read-only; closing it makes the next commit() open one that can
            // write.
            connection_.close();
            failing_ = true;
            warnCannotSave(failure.error);
            return entries;
        }
        entries.clear();
        connection_.close();
        if (fallback.damaged) {
            moveAside(fallback.error);
            return entries;
        }
    }
    // The store now starts without the entries in the file, so commit() must refuse to write over
    // them until remove() or another load() clears the flag.
    blocked_ = true;
    failing_ = true;
    Log::warning(storeName_ + ": could not read " + path_.string() + " (" + failure.error +
                 "); starting from defaults and leaving the file untouched");
    return entries;
}

bool SqliteKeyValueFile::openForWriting(std::string& error) {
    std::vector<bool> journals = journalFilesPresent();
    // Asked before opening, because the open creates a missing file and the cleanup below must
    // know whether it was there.
    bool existed = exists();
    if (connection_.openForWriting(!existed, error)) {
        return true;
    }
    connection_.close();
    // A file this attempt made but could not fill is not left behind.
    std::error_code ec;
    // Only a file that was absent before and is still empty is deleted; one with any content
    // stays.
    if (!existed && std::filesystem::exists(path_, ec) &&
        std::filesystem::file_size(path_, ec) == 0) {
        std::filesystem::remove(path_, ec);
    }
    removeNewJournalFiles(journals);
    return false;
}

bool SqliteKeyValueFile::commit(bool clearFirst, const std::vector<Change>& changes) {
    if (inMemory()) {
        return true;
    }
    // No warning is logged here: whichever step set blocked_ has already logged one.
    if (blocked_) {
        lastError_ = "the file could not be read earlier and is left untouched";
        return false;
    }
    // No connection is open after a load that found no file or could not write it, or after a
    // failed commit.
    if (!connection_.isOpen() && !openForWriting(lastError_)) {
        commitFailed();
        return false;
    }
    if (!connection_.write(clearFirst, changes, lastError_)) {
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
    connection_.close();
    // lastError_ is fresh after each failure, but only the first of a run is logged.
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
    connection_.close();
    blocked_ = false;
    if (inMemory()) {
        return true;
    }
    bool ok = true;
    std::error_code ec;
    // Removing a path that does not exist is no error, so a file that was never created still
    // gives true.
    std::filesystem::remove(path_, ec);
    if (ec) {
        lastError_ = ec.message();
        ok = false;
    }
    // The loop goes on after a failure so that as much as possible is deleted; lastError_ keeps
    // the latest reason.
    for (const char* suffix : kSiblingSuffixes) {
        std::filesystem::remove(withSuffix(path_, suffix), ec);
        if (ec) {
            lastError_ = ec.message();
            ok = false;
        }
    }
    return ok;
}

void SqliteKeyValueFile::moveAside(const std::string& reason) {
    std::string base = path_.string() + ".damaged-" + timestamp();
    std::filesystem::path target(base);
    std::error_code ec;
    // The "-wal" name is tested too, since an earlier move may have left journal files without a
    // database. A taken name is followed by "-2", then "-3", each built from the same base.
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
        // If the database could not be moved, its journals stay beside it, because SQLite pairs
        // them by name.
        if (!failure.empty() || !std::filesystem::exists(withSuffix(path_, suffix), ec)) {
            continue;
        }
        std::filesystem::rename(withSuffix(path_, suffix), withSuffix(target, suffix), ec);
        if (ec) {
            failure = ec.message();
        }
    }
    if (!failure.empty()) {
        // Makes commit() refuse, so the damaged file still in place is not written over.
        blocked_ = true;
        Log::warning(storeName_ + ": " + path_.string() + " is damaged (" + reason +
                     ") and could not be moved aside (" + failure +
                     "); starting from defaults and leaving the file untouched");
        return;
    }
    Log::warning(storeName_ + ": " + path_.string() + " is damaged (" + reason + "); moved it to " +
                 target.string() + " and starting from defaults");
}

// The flags follow the order of kSiblingSuffixes; removeNewJournalFiles() relies on matching
// positions.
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
        // A "-shm" file is only an index that SQLite can rebuild, so its size does not matter. A
        // log or journal with content may hold entries and is kept.
        bool holdsNothing = std::string_view(kSiblingSuffixes[i]) == "-shm" ||
                            std::filesystem::file_size(sibling, ec) == 0;
        if (holdsNothing) {
            std::filesystem::remove(sibling, ec);
        }
    }
}

// An immutable read ignores journals, so one with content would mean missing or half-written
// entries. A missing file sets the error code and counts as nothing to replay.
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

} // namespace engine
