// sqlite_readahead.h - SQLite's own file system with the reads of an
// immutable database made a mebibyte at a time.
#pragma once

// The name of that file system, registered with SQLite on the first call,
// for sqlite3_open_v2. A database opened through it with immutable=1 in its
// URI is read in blocks of a mebibyte, each page then copied from the block
// held: a scan makes one read a mebibyte rather than one a page. Any other
// file it opens is the default file system's own, as it is.
const char* readahead_vfs();
