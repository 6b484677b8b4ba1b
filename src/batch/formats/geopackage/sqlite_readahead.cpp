// sqlite_readahead.cpp - a database read 128 KiB at a time, while no
// writer can change it, its pages read where they lie.
//
// SQLite reads a database page by page, one system call each: for a layer
// scanned from end to end, up to a third of the time. The file system here
// reads a block of the main database instead, small enough to stay in the
// processor's cache while its pages are read (a mebibyte took longer), and
// serves the pages within from memory, but only while the bytes cannot
// change under it:
// - opened immutable (nobody has it open: geopackage.cpp checks at the end
//   that it is unchanged), where SQLite takes no locks and caches its pages
//   without looking for changes anyway;
// - or in a rollback journal's mode, while it holds at least the shared
//   lock, which keeps every writer from the file.
// The blocks are dropped whenever the lock is taken or let go, so that a
// block read in one transaction is never served in another, and whatever
// SQLite reads with no lock (the header, at the open) is read as it is.
// Once the file is seen in WAL mode (its shared memory is used) a shared
// lock no longer keeps a checkpoint away, and every read goes to the file.
// With PRAGMA mmap_size above 0 SQLite asks for its pages in place (xFetch)
// rather than copied, and is handed them within the blocks, which are not
// read again until it gives them back; no file is ever mapped.
// It wraps the default file system (unix, win32): every other call, and
// every other file, goes to it as it is.
#include "sqlite_readahead.h"

#include <sqlite3.h>

#include <cstring>

namespace {

constexpr sqlite3_int64 block_size = 128 << 10;
// Bytes after each block, zero: a damaged page at a block's end that makes
// SQLite read a little beyond it reads these.
constexpr sqlite3_int64 block_padding = 256;
// Blocks held at once: the pages SQLite keeps in hand (a cursor's path from
// the root) may lie in as many blocks, and one more is read.
constexpr int block_count = 8;

struct Block {
  unsigned char* bytes;  // block_size and the padding; null until first used
  sqlite3_int64 start;   // the offset of the bytes held
  sqlite3_int64 held;    // their count, 0 for none
  int fetched;           // pages of it handed out in place and not yet given back
};

// A main database: our methods, the default file system's file after it,
// and the blocks held.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
  bool immutable;       // opened so: no locks, no changes looked for
  bool wal;             // its shared memory was used
  bool in_place;        // pages may be handed out in place (SQLite's xFetch)
  int lock;             // the lock held, SQLITE_LOCK_NONE to EXCLUSIVE
  sqlite3_int64 size;   // the file's, once read under the lock; -1 before
  Block blocks[block_count];
};

sqlite3_vfs* default_vfs = nullptr;

File& our(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
sqlite3_file* real(sqlite3_file* file) { return our(file).real; }

// The blocks no longer served; an immutable file's size stays as it is. A
// page handed out in place stays where it is until it is given back.
void drop(File& f) {
  for (Block& block : f.blocks) block.held = 0;
  if (!f.immutable) f.size = -1;
}

// Whether the file's bytes cannot change now.
bool steady(const File& f) { return f.immutable || (!f.wal && f.lock >= SQLITE_LOCK_SHARED); }

// A block that holds those bytes, read now into one no page of which is
// out if none does; none when they cannot be read ahead (the file may
// change, they lie beyond its end, every block is in use, or reading
// fails).
Block* block_of(File& f, sqlite3_int64 offset, int amount) {
  if (!steady(f)) return nullptr;
  for (Block& block : f.blocks)
    if (block.held && offset >= block.start && offset + amount <= block.start + block.held)
      return &block;
  Block* free = nullptr;
  for (Block& block : f.blocks) {
    if (block.fetched == 0) {
      free = &block;
      break;
    }
  }
  if (!free) return nullptr;
  if (f.size < 0 && f.real->pMethods->xFileSize(f.real, &f.size) != SQLITE_OK) f.size = -1;
  sqlite3_int64 bytes = f.size - offset < block_size ? f.size - offset : block_size;
  if (f.size < 0 || amount > bytes) return nullptr;
  if (!free->bytes) {
    free->bytes = static_cast<unsigned char*>(sqlite3_malloc64(block_size + block_padding));
    if (!free->bytes) return nullptr;
    memset(free->bytes + block_size, 0, block_padding);
  }
  free->held = 0;
  if (f.real->pMethods->xRead(f.real, free->bytes, static_cast<int>(bytes), offset) != SQLITE_OK)
    return nullptr;
  free->start = offset;
  free->held = bytes;
  return free;
}

int file_read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  File& f = our(file);
  Block* block = block_of(f, offset, amount);
  if (!block) return f.real->pMethods->xRead(f.real, out, amount, offset);
  memcpy(out, block->bytes + (offset - block->start), static_cast<size_t>(amount));
  return SQLITE_OK;
}

// A page in place, within its block, for SQLite to read there rather than
// in a copy; or none, for SQLite to read the page itself.
int file_fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  File& f = our(file);
  Block* block = f.in_place ? block_of(f, offset, amount) : nullptr;
  *out = block ? block->bytes + (offset - block->start) : nullptr;
  if (block) ++block->fetched;
  return SQLITE_OK;
}

// A page handed out given back; or, with none, SQLite's word that the file
// may have changed.
int file_unfetch(sqlite3_file* file, sqlite3_int64, void* page) {
  File& f = our(file);
  if (!page) {
    drop(f);
    return SQLITE_OK;
  }
  auto* p = static_cast<unsigned char*>(page);
  for (Block& block : f.blocks)
    if (block.bytes && p >= block.bytes && p < block.bytes + block_size && block.fetched > 0)
      --block.fetched;
  return SQLITE_OK;
}

int file_close(sqlite3_file* file) {
  File& f = our(file);
  for (Block& block : f.blocks) sqlite3_free(block.bytes);
  return f.real->pMethods->xClose(f.real);
}

// A change of lock, whether it succeeds or not, drops the blocks.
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
  // Not knowing what is held, none is assumed: the blocks are not used.
  f.lock = result == SQLITE_OK && lock < f.lock ? lock : SQLITE_LOCK_NONE;
  return result;
}

// Anything that writes, and the shared memory of WAL mode, drops the blocks.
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

// SQLite's size of its memory mapping (PRAGMA mmap_size), which here only
// says whether pages are handed out in place: no file is ever mapped, as a
// file cut short under a mapping would end the program, where a read only
// fails. Every other control is the default file system's.
int file_control(sqlite3_file* file, int op, void* arg) {
  File& f = our(file);
  if (op != SQLITE_FCNTL_MMAP_SIZE) return f.real->pMethods->xFileControl(f.real, op, arg);
  sqlite3_int64& size = *static_cast<sqlite3_int64*>(arg);
  sqlite3_int64 before = f.in_place ? block_size : 0;
  if (size >= 0) f.in_place = size > 0;
  size = before;
  return SQLITE_OK;
}

const sqlite3_io_methods methods = {
    3,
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
    file_control,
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
    file_fetch,
    file_unfetch,
};

// The same for a file whose own file system has no shared memory (an
// immutable one's): SQLite then knows it cannot use WAL mode.
const sqlite3_io_methods methods_without_shm = [] {
  sqlite3_io_methods m = methods;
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
  f = File{};
  f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
  f.immutable = sqlite3_uri_boolean(name, "immutable", 0) != 0;
  f.size = -1;
  f.real->pMethods = nullptr;
  int result = default_vfs->xOpen(default_vfs, name, f.real, flags, out_flags);
  if (result != SQLITE_OK) {  // ours is not closed: the default's file, if open, is closed here
    if (f.real->pMethods) f.real->pMethods->xClose(f.real);
    return result;
  }
  if (f.immutable && f.real->pMethods->xFileSize(f.real, &f.size) != SQLITE_OK) f.size = 0;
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
