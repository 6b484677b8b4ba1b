// sqlite_readahead.cpp - an immutable database read a mebibyte at a time.
//
// SQLite reads a database page by page, one system call each: for a layer
// scanned from end to end, up to a third of the time. A database is opened
// immutable only when nobody has it open (geopackage.cpp, which checks at
// the end that it is unchanged), and SQLite then caches its pages without
// looking for changes anyway; so the file system here reads a block of it
// and serves the pages within from memory. It wraps the default file system
// (unix, win32): every other call, and every other file, goes to it as it is.
#include "sqlite_readahead.h"

#include <sqlite3.h>

#include <cstring>

namespace {

constexpr sqlite3_int64 block_size = 1 << 20;

// An immutable main database: our methods, the default file system's file
// after it, and the block held.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
  sqlite3_int64 size;   // the file's, fixed
  sqlite3_int64 start;  // the offset of the block held
  sqlite3_int64 held;   // its bytes, 0 for none
  unsigned char* block;
};

sqlite3_vfs* default_vfs = nullptr;

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

int file_read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  File& f = *reinterpret_cast<File*>(file);
  if (offset < f.start || offset + amount > f.start + f.held) {
    sqlite3_int64 bytes = f.size - offset < block_size ? f.size - offset : block_size;
    // A read beyond the end, or one too large, is the default file system's.
    if (amount > bytes || !f.block) return f.real->pMethods->xRead(f.real, out, amount, offset);
    f.held = 0;
    int result = f.real->pMethods->xRead(f.real, f.block, static_cast<int>(bytes), offset);
    if (result != SQLITE_OK) return f.real->pMethods->xRead(f.real, out, amount, offset);
    f.start = offset;
    f.held = bytes;
  }
  memcpy(out, f.block + (offset - f.start), static_cast<size_t>(amount));
  return SQLITE_OK;
}

int file_close(sqlite3_file* file) {
  File& f = *reinterpret_cast<File*>(file);
  sqlite3_free(f.block);
  return f.real->pMethods->xClose(f.real);
}

const sqlite3_io_methods methods = {
    1,
    file_close,
    file_read,
    [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
      return real(f)->pMethods->xWrite(real(f), data, amount, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
    [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) {
      return real(f)->pMethods->xFileSize(real(f), size);
    },
    [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
    [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
    [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
      return real(f)->pMethods->xFileControl(real(f), op, arg);
    },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    nullptr, nullptr, nullptr, nullptr,  // version 2's shared memory: no WAL when immutable
    nullptr, nullptr,                    // version 3's memory mapping
};

// An immutable main database is wrapped, with the default file system's
// file placed after ours; any other file is the default's, in place.
int vfs_open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  if (!(flags & SQLITE_OPEN_MAIN_DB) || !sqlite3_uri_boolean(name, "immutable", 0))
    return default_vfs->xOpen(default_vfs, name, file, flags, out_flags);
  File& f = *reinterpret_cast<File*>(file);
  f = File{{nullptr}, reinterpret_cast<sqlite3_file*>(&f + 1), 0, 0, 0, nullptr};
  f.real->pMethods = nullptr;
  int result = default_vfs->xOpen(default_vfs, name, f.real, flags, out_flags);
  if (result != SQLITE_OK) {  // ours is not closed: the default's file, if open, is closed here
    if (f.real->pMethods) f.real->pMethods->xClose(f.real);
    return result;
  }
  if (f.real->pMethods->xFileSize(f.real, &f.size) != SQLITE_OK) f.size = 0;
  f.block = static_cast<unsigned char*>(sqlite3_malloc64(block_size));  // none: page by page
  f.base.pMethods = &methods;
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
