/*
 * Puts a pass-through SQLite VFS in front of the system's default one and registers it as the new
 * default, so every connection opened afterwards goes through it unchanged. install() captures the
 * system VFS in the shared State before registering this one; watch() and setFault() then choose
 * the files and the fault, and each callback reads that State when it is called. Each open file is
 * a File whose head SQLite sees and whose tail holds the system VFS's own file, to which the io
 * methods forward. Only xOpen, xWrite and xDelete act on the fault; the other calls pass straight
 * through.
 */
#include "FaultVfs.h"

#include <QFile>
#include <cstring>
#include <sqlite3.h>

namespace {

// Shared by every callback: base is the system VFS that install() found, watched the name prefix
// as bytes, fault and n the current fault, and writes the count of watched writes since
// setFault().
struct State {
    sqlite3_vfs* base = nullptr;
    QByteArray watched;
    FaultVfs::Fault fault = FaultVfs::Fault::None;
    int n = 0;
    int writes = 0;
};
// A function-local static, so the state exists before the first callback runs.
State& state() {
    static State s;
    return s;
}

// Our file: the io methods first, as SQLite requires, then the system VFS's own file.
struct File {
    sqlite3_file base;
    // Set once, at open, so a later watch() affects only files opened after it.
    bool watched;
    // base must stay the first member, because file() casts SQLite's pointer straight to File*.
    // real() points just past the File, into the extra bytes that install() reserves by setting
    // szOsFile to sizeof(File) plus the system VFS's own size.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* file(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

// A prefix match, so the database's own name and every name that extends it, such as its -journal
// or -wal file, counts. A null name, which SQLite passes for some temporary files, matches
// nothing, and so does any name while the watched path is empty.
bool isWatched(const char* name) {
    return name && !state().watched.isEmpty() &&
           std::strncmp(name, state().watched.constData(), state().watched.size()) == 0;
}

int xClose(sqlite3_file* f) {
    // The real file's methods are still null if its own open never set them, and then there is
    // nothing to close. Clearing ours afterwards marks this file closed.
    const int rc = file(f)->real()->pMethods ? file(f)->real()->pMethods->xClose(file(f)->real()) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return file(f)->real()->pMethods->xRead(file(f)->real(), buf, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // Counts only writes to watched files, numbered from 1 whether or not a fault is set. With n =
    // 3, FailNthWrite fails the third write only, and FailFromNthWrite fails the third and every
    // later one; a failed write never reaches the disk. With n = 0, FailNthWrite never fires,
    // while FailFromNthWrite fails every write.
    if (file(f)->watched) {
        State& s = state();
        const int number = ++s.writes;
        if ((s.fault == FaultVfs::Fault::FailNthWrite && number == s.n) ||
            (s.fault == FaultVfs::Fault::FailFromNthWrite && number >= s.n))
            return SQLITE_FULL;
    }
    return file(f)->real()->pMethods->xWrite(file(f)->real(), buf, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return file(f)->real()->pMethods->xTruncate(file(f)->real(), size);
}
int xSync(sqlite3_file* f, int flags) {
    return file(f)->real()->pMethods->xSync(file(f)->real(), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return file(f)->real()->pMethods->xFileSize(file(f)->real(), size);
}
int xLock(sqlite3_file* f, int level) {
    return file(f)->real()->pMethods->xLock(file(f)->real(), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return file(f)->real()->pMethods->xUnlock(file(f)->real(), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return file(f)->real()->pMethods->xCheckReservedLock(file(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return file(f)->real()->pMethods->xFileControl(file(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return file(f)->real()->pMethods->xSectorSize(file(f)->real());
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return file(f)->real()->pMethods->xDeviceCharacteristics(file(f)->real());
}

// Version 1 methods only: SQLite then uses no shared memory and no memory mapping for these
// files, which rollback journals do not need.
const sqlite3_io_methods kMethods = {1,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    State& s = state();
    File* ours = file(f);
    // Left null until the system VFS has opened the real file, so a failed open installs none of
    // the methods above.
    ours->base.pMethods = nullptr;
    ours->watched = isWatched(name);
    if (ours->watched) {
        // Any file opened without SQLITE_OPEN_MAIN_DB counts as a journal here, whatever its kind.
        const bool journal = !(flags & SQLITE_OPEN_MAIN_DB);
        // Refuses only to create such a file; an existing one still opens.
        if (s.fault == FaultVfs::Fault::ReadOnlyFolder && journal && (flags & SQLITE_OPEN_CREATE))
            return SQLITE_CANTOPEN;
        // Drops READWRITE and CREATE from the flags passed on and adds READONLY in their place.
        if (s.fault == FaultVfs::Fault::ReadOnlyFile && !journal && (flags & SQLITE_OPEN_READWRITE))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // The tail starts zeroed, so its pMethods stays null unless the system xOpen sets it, and
    // xClose relies on that.
    std::memset(ours->real(), 0, s.base->szOsFile);
    const int rc = s.base->xOpen(s.base, name, ours->real(), flags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    ours->base.pMethods = &kMethods;
    return SQLITE_OK;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    // In this fault, deleting a watched file fails just as creating one does.
    if (isWatched(name) && state().fault == FaultVfs::Fault::ReadOnlyFolder)
        return SQLITE_IOERR_DELETE;
    return state().base->xDelete(state().base, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state().base->xAccess(state().base, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state().base->xFullPathname(state().base, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
    return state().base->xDlOpen(state().base, name);
}
void xDlError(sqlite3_vfs*, int size, char* out) {
    state().base->xDlError(state().base, size, out);
}
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return state().base->xDlSym(state().base, handle, symbol);
}
void xDlClose(sqlite3_vfs*, void* handle) {
    state().base->xDlClose(state().base, handle);
}
int xRandomness(sqlite3_vfs*, int size, char* out) {
    return state().base->xRandomness(state().base, size, out);
}
int xSleep(sqlite3_vfs*, int micro) {
    return state().base->xSleep(state().base, micro);
}
int xCurrentTime(sqlite3_vfs*, double* now) {
    return state().base->xCurrentTime(state().base, now);
}
int xGetLastError(sqlite3_vfs*, int size, char* out) {
    // The system VFS may leave this optional method null; 0 is returned in that case.
    return state().base->xGetLastError ? state().base->xGetLastError(state().base, size, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return state().base->xCurrentTimeInt64(state().base, now);
}

sqlite3_vfs& vfs() {
    // Version 2, so the three slots at the end are never read. szOsFile is 0 and mxPathname 1024
    // only until install() writes the system VFS's sizes over them.
    static sqlite3_vfs v = {
        2,           0,       1024,          nullptr,       "qingwu-fault",    nullptr, xOpen,
        xDelete,     xAccess, xFullPathname, xDlOpen,       xDlError,          xDlSym,  xDlClose,
        xRandomness, xSleep,  xCurrentTime,  xGetLastError, xCurrentTimeInt64, nullptr, nullptr,
        nullptr};
    return v;
}

} // namespace

namespace FaultVfs {

void install() {
    State& s = state();
    // Any later call returns here, so the system VFS is captured once and is never replaced by
    // this one.
    if (s.base)
        return;
    // The library must be initialised before sqlite3_vfs_find() can return the default VFS.
    sqlite3_initialize();
    // This must run before the registration below: once this VFS is the default, the same call
    // would return it, and every callback would forward to itself.
    s.base = sqlite3_vfs_find(nullptr);
    vfs().szOsFile = static_cast<int>(sizeof(File)) + s.base->szOsFile;
    vfs().mxPathname = s.base->mxPathname;
    // The second argument makes it the default, so connections that name no VFS use it.
    sqlite3_vfs_register(&vfs(), 1);
}

void watch(const QString& databasePath) {
    // Stored as bytes, the form compared byte for byte with the names SQLite passes to xOpen and
    // xDelete.
    state().watched = QFile::encodeName(databasePath);
}

void setFault(Fault fault, int n) {
    // Resetting writes here makes the N of each fault count from this call on.
    state().fault = fault;
    state().n = n;
    state().writes = 0;
}

int writes() {
    return state().writes;
}

} // namespace FaultVfs
