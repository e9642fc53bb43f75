// SPDX-License-Identifier: Apache-2.0
#include "full_disk_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

namespace tolvi::test {

namespace {

// Puts a thin layer between SQLite and the default VFS so that writes can be made to fail on
// demand. SQLite opens a file through xOpen, which opens the real file in the same memory block
// and installs kMethods; later file calls reach the real file through realOf, and VFS calls go to
// g_real. While g_full is set, xWrite and the size hint in xFileControl answer SQLITE_FULL
// themselves. The state is global, so the constructor must find the real VFS before registering
// the shim, and the destructor puts it back as the default.
sqlite3_vfs *g_real = nullptr;
std::atomic<bool> g_full{false};
std::atomic<int> g_refused{0};

// The file as SQLite sees it: our methods, then the real file behind.
struct ShimFile {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, and realOf casts that
    // same address to ShimFile.
    sqlite3_file base;
    // The real file has no member of its own; it starts right after this struct, in the extra
    // bytes that szOsFile asks SQLite to allocate.
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

sqlite3_file *realOf(sqlite3_file *f) {
    return reinterpret_cast<ShimFile *>(f)->real();
}

int xClose(sqlite3_file *f) {
    return realOf(f)->pMethods->xClose(realOf(f));
}
int xRead(sqlite3_file *f, void *buf, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), buf, amount, offset);
}
int xWrite(sqlite3_file *f, const void *buf, int amount, sqlite3_int64 offset) {
    // Checked before forwarding, so a refused write leaves the real file untouched, with no
    // partial data.
    if (g_full.load()) {
        ++g_refused;
        return SQLITE_FULL;
    }
    return realOf(f)->pMethods->xWrite(realOf(f), buf, amount, offset);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size) {
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int xSync(sqlite3_file *f, int flags) {
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int xLock(sqlite3_file *f, int lock) {
    return realOf(f)->pMethods->xLock(realOf(f), lock);
}
int xUnlock(sqlite3_file *f, int lock) {
    return realOf(f)->pMethods->xUnlock(realOf(f), lock);
}
int xCheckReservedLock(sqlite3_file *f, int *out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg) {
    // Growing a file ahead of its writes is a write too.
    if (op == SQLITE_FCNTL_SIZE_HINT && g_full.load())
        return SQLITE_FULL;
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int xSectorSize(sqlite3_file *f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int xDeviceCharacteristics(sqlite3_file *f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int xShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file *f) {
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int xShmUnmap(sqlite3_file *f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
int xFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out) {
    return realOf(f)->pMethods->xFetch(realOf(f), offset, amount, out);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *p) {
    return realOf(f)->pMethods->xUnfetch(realOf(f), offset, p);
}

// The entries are positional and must follow the order of sqlite3_io_methods. The leading 3 is the
// structure version, which tells SQLite that the shared memory methods and xFetch/xUnfetch are
// present.
const sqlite3_io_methods kMethods = {3,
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
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     xFetch,
                                     xUnfetch};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags) {
    auto *shim = reinterpret_cast<ShimFile *>(file);
    // Clears pMethods of the real file, so that a real open which fails before setting it is seen
    // as null below rather than as leftover memory.
    std::memset(shim->real(), 0, size_t(g_real->szOsFile));
    const int rc = g_real->xOpen(g_real, name, shim->real(), flags, outFlags);
    // SQLite calls xClose only when pMethods is set.
    file->pMethods = shim->real()->pMethods ? &kMethods : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs *, const char *name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int xAccess(sqlite3_vfs *, const char *name, int flags, int *out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int xFullPathname(sqlite3_vfs *, const char *name, int n, char *out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
void *xDlOpen(sqlite3_vfs *, const char *name) {
    return g_real->xDlOpen(g_real, name);
}
void xDlError(sqlite3_vfs *, int n, char *out) {
    g_real->xDlError(g_real, n, out);
}
void (*xDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void) {
    return g_real->xDlSym(g_real, handle, symbol);
}
void xDlClose(sqlite3_vfs *, void *handle) {
    g_real->xDlClose(g_real, handle);
}
int xRandomness(sqlite3_vfs *, int n, char *out) {
    return g_real->xRandomness(g_real, n, out);
}
int xSleep(sqlite3_vfs *, int micro) {
    return g_real->xSleep(g_real, micro);
}
int xCurrentTime(sqlite3_vfs *, double *out) {
    return g_real->xCurrentTime(g_real, out);
}
int xGetLastError(sqlite3_vfs *, int n, char *out) {
    // A VFS may leave this method null; 0 is then returned and the buffer stays as it was.
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

// Static storage, because SQLite keeps the pointer and links the object into its VFS list while it
// is registered.
sqlite3_vfs g_shim{};

} // namespace

FullDiskVfs::FullDiskVfs() {
    // A non-null g_real doubles as the mark that an instance is alive; the destructor clears it.
    if (g_real)
        throw std::logic_error("one FullDiskVfs at a time");
    // Has to run before the shim is registered as default, or the lookup would return the shim and
    // each call would forward to itself.
    g_real = sqlite3_vfs_find(nullptr);
    g_shim.iVersion = 2;
    // Room for both files in one block: with an 8-byte ShimFile and a real size of 120, SQLite
    // allocates 128 bytes and the real file starts at byte 8.
    g_shim.szOsFile = int(sizeof(ShimFile)) + g_real->szOsFile;
    g_shim.mxPathname = g_real->mxPathname;
    g_shim.zName = "tolvi-full-disk";
    g_shim.xOpen = xOpen;
    g_shim.xDelete = xDelete;
    g_shim.xAccess = xAccess;
    g_shim.xFullPathname = xFullPathname;
    g_shim.xDlOpen = xDlOpen;
    g_shim.xDlError = xDlError;
    g_shim.xDlSym = xDlSym;
    g_shim.xDlClose = xDlClose;
    g_shim.xRandomness = xRandomness;
    g_shim.xSleep = xSleep;
    g_shim.xCurrentTime = xCurrentTime;
    g_shim.xGetLastError = xGetLastError;
    g_shim.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 1 makes the shim the default, so connections opened without naming a VFS use it.
    sqlite3_vfs_register(&g_shim, 1);
}

FullDiskVfs::~FullDiskVfs() {
    g_full = false;
    sqlite3_vfs_unregister(&g_shim);
    // Registering an already registered VFS again is allowed and here only makes it the default
    // once more.
    sqlite3_vfs_register(g_real, 1);
    g_real = nullptr;
}

void FullDiskVfs::setFull(bool full) {
    // Only the change from not full to full restarts the count. After 3 refusals, another
    // setFull(true) or a setFull(false) still leaves 3; the next setFull(true) after that begins
    // at 0. The reset comes before the flag is set, so it cannot wipe out refusals of the new
    // period.
    if (full && !g_full.load())
        g_refused = 0;
    g_full = full;
}

bool FullDiskVfs::isFull() const {
    return g_full.load();
}

int FullDiskVfs::refusedWrites() const {
    return g_refused.load();
}

} // namespace tolvi::test
