// sqlite_readahead.h - SQLite's own file system with the reads of a
// database that cannot change made 128 KiB at a time.
#pragma once

// The name of that file system, registered with SQLite on the first call,
// for sqlite3_open_v2. A main database opened through it is read in blocks
// of 128 KiB, each page then copied from the block held, while its bytes
// cannot change: opened with immutable=1 in its URI, or in a rollback
// journal's mode while SQLite holds a lock on it; a block is never kept
// from one lock to the next. A scan makes one read a block rather than
// one a page. With PRAGMA mmap_size above 0, SQLite's pages are handed out
// within the blocks rather than copied; nothing is memory mapped. Any other
// read, and any other file it opens, is the default file system's own, as
// it is.
const char* readahead_vfs();
