/*
 * A single static State holds the chosen fault, the system's own VFS and the wrapping one. The
 * constructor fills the wrapper and registers it as SQLite's default, so connections opened
 * afterwards without naming a VFS go through open(), which pairs a wrapped file with a real one
 * and gives SQLite a method table that forwards or refuses. The destructor makes the system's VFS
 * the default again. Since the state is shared, only one InjectedFault may live at a time, and it
 * has to exist before the connection it should affect is opened.
 */
#pragma once
// Makes SQLite's files fail as a full disk or a read-only folder would, for the stores' tests:
// while an InjectedFault lives, every SQLite file goes through a layer over the system's own that
// refuses writes (a full disk) or opening for writing (a read-only folder). Reads still work.
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine::test {

// Full lets files open and refuses at the write or when the shared index must grow. ReadOnly
// refuses earlier: at opening, at deleting and at mapping the index.
enum class DiskFault { Full, ReadOnly };

// A connection opened under the fault keeps these methods after the destructor has run. They stay
// valid because State is static, but the fault value stays too, so such a connection goes on
// failing until it is closed and opened again.
class InjectedFault {
public:
    explicit InjectedFault(DiskFault fault) {
        state().fault = fault;
        // Looked up before the wrapper is registered; afterwards the default would be the wrapper
        // itself and forwarding would call back into this layer without end.
        state().real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& vfs = state().vfs;
        vfs = {};
        // Version 2 of the VFS structure is the one that adds xCurrentTimeInt64, set below. The
        // system call hooks of version 3 are not offered.
        vfs.iVersion = 2;
        // SQLite allocates this many bytes per open file, so the block must hold both parts: File
        // first, then the system's own structure. With 8-byte pointers File takes 16 bytes and the
        // real file starts at byte 16.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + state().real->szOsFile;
        vfs.mxPathname = state().real->mxPathname;
        vfs.zName = "kc-fault";
        vfs.xOpen = open;
        // The lambdas capture nothing, as SQLite takes plain function pointers, so they reach the
        // fault through state(). Deleting still works on a full disk because it needs no new
        // space.
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            return state().fault == DiskFault::ReadOnly
                       ? SQLITE_IOERR_DELETE
                       : state().real->xDelete(state().real, name, syncDir);
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return state().real->xAccess(state().real, name, flags, out);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            return state().real->xFullPathname(state().real, name, size, out);
        };
        vfs.xRandomness = [](sqlite3_vfs*, int size, char* out) {
            return state().real->xRandomness(state().real, size, out);
        };
        vfs.xSleep = [](sqlite3_vfs*, int micros) {
            return state().real->xSleep(state().real, micros);
        };
        vfs.xCurrentTime = [](sqlite3_vfs*, double* out) {
            return state().real->xCurrentTime(state().real, out);
        };
        vfs.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
            return state().real->xGetLastError(state().real, size, out);
        };
        vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
            return state().real->xCurrentTimeInt64(state().real, out);
        };
        // The 1 makes the wrapper the default. If this throws, the destructor does not run, but
        // the system's VFS has not been replaced either.
        if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) {
            throw std::runtime_error("cannot register the fault layer");
        }
    }
    ~InjectedFault() {
        // When the default VFS is unregistered SQLite picks an arbitrary successor, so the
        // system's one is registered again explicitly as the default.
        sqlite3_vfs_unregister(&state().vfs);
        sqlite3_vfs_register(state().real, 1);
    }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

private:
    // base must stay the first member: SQLite only knows a sqlite3_file pointer, and the casts
    // back to File rely on both having the same address.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    struct State {
        DiskFault fault = DiskFault::Full;
        sqlite3_vfs* real = nullptr;
        sqlite3_vfs vfs{};
        sqlite3_io_methods methods{};
    };
    // Built on first use and kept until the process ends, so the VFS and method table that SQLite
    // points to outlive any one InjectedFault.
    static State& state() {
        static State s;
        return s;
    }
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static bool full() { return state().fault == DiskFault::Full; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* wrapped = reinterpret_cast<File*>(file);
        // The real file lives in the same block, directly behind File; SQLite owns that memory, so
        // nothing is freed here.
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        // SQLite calls xClose after a failed open if pMethods is set. Null on the early returns
        // tells it there is nothing to close.
        wrapped->base.pMethods = nullptr;
        if (state().fault == DiskFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
            // What the system does for a read-only folder: the database opens for reading, its
            // journal files cannot be made at all.
            if (!(flags & SQLITE_OPEN_MAIN_DB)) {
                return SQLITE_CANTOPEN;
            }
            // A main database asked for with READWRITE, CREATE and MAIN_DB goes on as READONLY and
            // MAIN_DB. The system's open then reports the flags it used through outFlags, so
            // SQLite learns that the database is read-only.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        int rc = state().real->xOpen(state().real, name, wrapped->real, flags, outFlags);
        if (rc != SQLITE_OK) {
            return rc;
        }
        // One table serves all wrapped files. Rewriting it on each open is harmless to files
        // already open, since the same functions go in and they find their own file through
        // real().
        sqlite3_io_methods& m = state().methods;
        m = *wrapped->real->pMethods;
        // Version 2 includes the shared-memory methods but not xFetch and xUnfetch, so SQLite
        // reads pages through xRead instead of mapping the database file.
        m.iVersion = 2;
        m.xClose = [](sqlite3_file* f) {
            int result = real(f)->pMethods->xClose(real(f));
            f->pMethods = nullptr;
            return result;
        };
        m.xRead = [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
            return real(f)->pMethods->xRead(real(f), out, amount, offset);
        };
        // A full disk refuses the whole write whatever its offset, even over bytes the file
        // already has.
        m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            return full() ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), data, amount, offset);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            return real(f)->pMethods->xSync(real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* out) {
            return real(f)->pMethods->xFileSize(real(f), out);
        };
        m.xLock = [](sqlite3_file* f, int level) {
            return real(f)->pMethods->xLock(real(f), level);
        };
        m.xUnlock = [](sqlite3_file* f, int level) {
            return real(f)->pMethods->xUnlock(real(f), level);
        };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        // The shared-memory index of the write-ahead log is a file beside the database: a full
        // disk cannot grow it, a read-only folder cannot make it.
        m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            if (state().fault == DiskFault::ReadOnly) {
                return SQLITE_CANTOPEN;
            }
            // Without extend SQLite only asks for a region that may already exist, which needs no
            // space, so that call goes through.
            if (extend) {
                // The system layer's xGetLastError reports errno on Unix, so this lets a caller
                // tell a lack of space from other I/O errors.
                errno = ENOSPC;
                return SQLITE_IOERR_SHMSIZE;
            }
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
        };
        m.xFetch = nullptr;
        m.xUnfetch = nullptr;
        // Set last, once the real file is open, because from here on SQLite will call xClose for
        // it.
        wrapped->base.pMethods = &m;
        return SQLITE_OK;
    }
};

} // namespace engine::test
