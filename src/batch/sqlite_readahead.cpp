// sqlite_readahead.cpp - a database read 128 KiB at a time, while no
// writer can change it.
//
// SQLite reads a database page by page, one system call each: for a layer
// scanned from end to end, up to a third of the time. The file system here
// reads a block of the main database instead, small enough to stay in the
// processor's cache while its pages are copied out (a mebibyte took longer),
// and serves the pages within from memory, but only while the bytes cannot
// change under it:
// - opened immutable (nobody has it open: geopackage.cpp checks at the end
//   that it is unchanged), where SQLite takes no locks and caches its pages
//   without looking for changes anyway;
// - or in a rollback journal's mode, while it holds at least the shared
//   lock, which keeps every writer from the file.
// The block is dropped whenever the lock is taken or let go, so that a
// block read in one transaction is never served in another, and whatever
// SQLite reads with no lock (the header, at the open) is read as it is.
// Once the file is seen in WAL mode (its shared memory is used) a shared
// lock no longer keeps a checkpoint away, and every read goes to the file.
// It wraps the default file system (unix, win32): every other call, and
// every other file, goes to it as it is.
#include "sqlite_readahead.h"

#include <sqlite3.h>

#include <cstring>

namespace {

constexpr sqlite3_int64 block_size = 128 << 10;

// A main database: our methods, the default file system's file after it,
// and the block held.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
  bool immutable;       // opened so: no locks, no changes looked for
  bool wal;             // its shared memory was used
  int lock;             // the lock held, SQLITE_LOCK_NONE to EXCLUSIVE
  sqlite3_int64 size;   // the file's, once read under the lock; -1 before
  sqlite3_int64 start;  // the offset of the block held
  sqlite3_int64 held;   // its bytes, 0 for none
  unsigned char* block;
};

sqlite3_vfs* default_vfs = nullptr;

File& our(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
sqlite3_file* real(sqlite3_file* file) { return our(file).real; }

// The block no longer served; an immutable file's size stays as it is.
void drop(File& f) {
  f.held = 0;
  if (!f.immutable) f.size = -1;
}

int file_read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  File& f = our(file);
  bool steady = f.immutable || (!f.wal && f.lock >= SQLITE_LOCK_SHARED);
  if (!steady || !f.block) return f.real->pMethods->xRead(f.real, out, amount, offset);
  if (offset < f.start || offset + amount > f.start + f.held) {
    f.held = 0;
    if (f.size < 0 && f.real->pMethods->xFileSize(f.real, &f.size) != SQLITE_OK) f.size = -1;
    sqlite3_int64 bytes = f.size - offset < block_size ? f.size - offset : block_size;
    // A read beyond the end, or one too large, is the default file system's.
    if (f.size < 0 || amount > bytes) return f.real->pMethods->xRead(f.real, out, amount, offset);
    int result = f.real->pMethods->xRead(f.real, f.block, static_cast<int>(bytes), offset);
    if (result != SQLITE_OK) return f.real->pMethods->xRead(f.real, out, amount, offset);
    f.start = offset;
    f.held = bytes;
  }
  memcpy(out, f.block + (offset - f.start), static_cast<size_t>(amount));
  return SQLITE_OK;
}

int file_close(sqlite3_file* file) {
  File& f = our(file);
  sqlite3_free(f.block);
  return f.real->pMethods->xClose(f.real);
}

// A change of lock, whether it succeeds or not, drops the block.
int file_lock(sqlite3_file* file, int lock) {
  File& f = our(file);
  drop(f);
  int result = f.real->pMethods->xLock(f.real, lock);
  if (result == SQLITE_OK && lock > f.lock) f.lock = lock;
  return result;
}

int file_unlock(sqlite3_file* file, int lock) {
  File& f = our(file);
  drop(f);
  int result = f.real->pMethods->xUnlock(f.real, lock);
  // Not knowing what is held, none is assumed: the block is not used.
  f.lock = result == SQLITE_OK && lock < f.lock ? lock : SQLITE_LOCK_NONE;
  return result;
}

// Anything that writes, and the shared memory of WAL mode, drops the block.
int file_write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  drop(our(file));
  return real(file)->pMethods->xWrite(real(file), data, amount, offset);
}

int file_truncate(sqlite3_file* file, sqlite3_int64 size) {
  drop(our(file));
  return real(file)->pMethods->xTruncate(real(file), size);
}

File& in_wal(sqlite3_file* file) {
  File& f = our(file);
  f.wal = true;
  drop(f);
  return f;
}

const sqlite3_io_methods methods = {
    2,
    file_close,
    file_read,
    file_write,
    file_truncate,
    [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) {
      return real(f)->pMethods->xFileSize(real(f), size);
    },
    file_lock,
    file_unlock,
    [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
      return real(f)->pMethods->xFileControl(real(f), op, arg);
    },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
      return in_wal(f).real->pMethods->xShmMap(real(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
      return in_wal(f).real->pMethods->xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file* f) {
      in_wal(f).real->pMethods->xShmBarrier(real(f));
    },
    [](sqlite3_file* f, int remove) {
      return in_wal(f).real->pMethods->xShmUnmap(real(f), remove);
    },
    // No memory mapping (version 3's): a file cut short under a mapping
    // would end the program, where a read only fails.
    nullptr, nullptr,
};

// The same for a file whose own file system has no shared memory (an
// immutable one's): SQLite then knows it cannot use WAL mode.
const sqlite3_io_methods methods_without_shm = [] {
  sqlite3_io_methods m = methods;
  m.iVersion = 1;
  m.xShmMap = nullptr;
  m.xShmLock = nullptr;
  m.xShmBarrier = nullptr;
  m.xShmUnmap = nullptr;
  return m;
}();

// A main database is wrapped, with the default file system's file placed
// after ours; any other file is the default's, in place.
int vfs_open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  if (!(flags & SQLITE_OPEN_MAIN_DB) || !name)
    return default_vfs->xOpen(default_vfs, name, file, flags, out_flags);
  File& f = our(file);
  f = File{{nullptr}, reinterpret_cast<sqlite3_file*>(&f + 1),
           sqlite3_uri_boolean(name, "immutable", 0) != 0, false, SQLITE_LOCK_NONE, -1, 0, 0,
           nullptr};
  f.real->pMethods = nullptr;
  int result = default_vfs->xOpen(default_vfs, name, f.real, flags, out_flags);
  if (result != SQLITE_OK) {  // ours is not closed: the default's file, if open, is closed here
    if (f.real->pMethods) f.real->pMethods->xClose(f.real);
    return result;
  }
  if (f.immutable && f.real->pMethods->xFileSize(f.real, &f.size) != SQLITE_OK) f.size = 0;
  f.block = static_cast<unsigned char*>(sqlite3_malloc64(block_size));  // none: page by page
  const sqlite3_io_methods* own = f.real->pMethods;
  f.base.pMethods = own->iVersion >= 2 && own->xShmMap ? &methods : &methods_without_shm;
  return SQLITE_OK;
}

sqlite3_vfs vfs;

}  // namespace

const char* readahead_vfs() {
  static const char* name = [] {
    default_vfs = sqlite3_vfs_find(nullptr);
    vfs = *default_vfs;
    vfs.zName = "contour-readahead";
    vfs.szOsFile = static_cast<int>(sizeof(File)) + default_vfs->szOsFile;
    vfs.xOpen = vfs_open;
    sqlite3_vfs_register(&vfs, 0);
    return vfs.zName;
  }();
  return name;
}
