// geopackage.cpp - the layers of a GeoPackage, row by row, through SQLite.
//
// What is read is one committed state of the file, or nothing: the file's
// fault says why. Nothing is ever written, created or deleted. How depends
// on its journal (the header's bytes 18 and 19) and on what lies beside the
// file the path resolves to, which is where SQLite looks:
// - a rollback journal: read-only, with SQLite's locks, the whole read one
//   transaction whose shared lock keeps writers waiting until it ends; a hot
//   -journal (a writer died in a transaction) needs a rollback, which only
//   a writer can make, and is refused;
// - WAL with a -wal beside it: read-only through the -shm as it is (never
//   written, never made), one snapshot for the whole read;
// - WAL with no -wal: nobody has it open, and SQLite would make a -wal and
//   a -shm to read it: immutable, without locks, read a block at a time;
//   a writer may still come, so at the end the file must be as it was, and
//   still have no -wal, or the read is the file's fault.
// A -wal, -shm or -journal that is not a regular file (a FIFO would block
// the open) is refused before SQLite looks at it.
// Each layer's geometry blobs are read in the order of its primary key, one
// row at a time; a blob beyond what --max-points allows is not read. SQLite's
// limits bound a row's size and a query's shape, and the work between two
// rows is bounded too, so that a view cannot run without end.
#include "geopackage.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fields.h"
#include "file_crs.h"
#include "gpkg_geometry.h"
#include "sqlite_readahead.h"

namespace {

struct Close {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, Close>;
using Statement = std::unique_ptr<sqlite3_stmt, Close>;

// A statement with its text parameters bound; empty when it cannot be
// prepared (a table or column that is not there).
Statement prepare(sqlite3* db, const std::string& sql, std::vector<std::string_view> texts = {}) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return nullptr;
  for (size_t i = 0; i < texts.size(); ++i)
    sqlite3_bind_text(statement, static_cast<int>(i + 1), texts[i].data(),
                      static_cast<int>(texts[i].size()), SQLITE_TRANSIENT);
  return Statement(statement);
}

std::string text_of(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

// A name as an SQL identifier.
std::string quoted(std::string_view name) {
  std::string text = "\"";
  for (char c : name) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

// The path as a URI's, every byte but the plain ones escaped. An absolute
// path follows "file://", an empty authority, so that one that begins with
// "//" is not taken for a host's name.
std::string uri_of(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string text = path.starts_with('/') ? "file://" : "file:";
  for (unsigned char c : path) {
    if (isalnum(c) || strchr("/\\:._-~", c)) {
      text += static_cast<char>(c);
    } else {
      text += '%';
      text += hex[c >> 4];
      text += hex[c & 15];
    }
  }
  return text;
}

// The work SQLite may do between two rows handed out, in its progress
// handler's calls of ops_per_call virtual machine instructions each: some
// hundred million instructions, a second or so. A layer's own scan does a
// few dozen a row; only a view (a recursive one that never ends) or a
// sort of an enormous one comes near.
constexpr int ops_per_call = 1000;
constexpr uint32_t max_calls = 100000;

struct Work {
  uint32_t calls = 0;
  bool exceeded = false;
};

int count_work(void* context) {
  Work& work = *static_cast<Work*>(context);
  if (++work.calls <= max_calls) return 0;
  work.exceeded = true;
  return 1;  // interrupted
}

// The next row of a statement, the work counted afresh from here.
int step(sqlite3_stmt* statement, Work& work) {
  work = Work{};
  return sqlite3_step(statement);
}

// Its longest definition read: as much as a .prj.
constexpr int max_definition = 1 << 20;

// A layer's spatial reference system: srs_id 0 and -1, and the definition
// "undefined", are the GeoPackage's undefined ones; a WKT 2 definition (the
// crs_wkt extension) is taken before WKT 1. A definition longer than
// max_definition bytes is not read, and cannot be read. Said of to the sink.
std::optional<Crs> srs_crs(sqlite3* db, Work& work, int64_t srs_id, const ReadOptions& options,
                           Sink& sink, const Crs*& taken) {
  std::vector<std::string> definitions;
  bool named = srs_id != 0 && srs_id != -1;
  for (const char* column : {"definition_12_063", "definition"}) {
    if (!named) break;
    std::string sql = std::string("SELECT CASE WHEN length(CAST(") + column + " AS BLOB)) <= " +
                      std::to_string(max_definition) + " THEN " + column + " ELSE '' END FROM " +
                      "gpkg_spatial_ref_sys WHERE srs_id = " + std::to_string(srs_id);
    Statement statement = prepare(db, sql);
    if (statement && step(statement.get(), work) == SQLITE_ROW) {
      std::string definition = text_of(statement.get(), 0);
      if (definition == "undefined" && std::string(column) == "definition") named = false;
      else if (!definition.empty() && definition != "undefined") definitions.push_back(definition);
    }
  }
  std::optional<Crs> crs;
  for (size_t i = 0; i < definitions.size() && !crs; ++i) crs = read_crs(definitions[i]);
  taken = take_crs(named || !definitions.empty(), crs, options, sink);
  return crs;
}

struct Layer {
  std::string name, geometry, key, id;  // the columns: the key empty for the rowid
  int64_t srs_id = 0;
};

// The layer's columns; false, with the fault said, when one is missing.
bool find_columns(sqlite3* db, Work& work, Layer& layer, const ReadOptions& options, Sink& sink) {
  Statement statement = prepare(
      db, "SELECT column_name, srs_id FROM gpkg_geometry_columns WHERE table_name = ?1", {layer.name});
  if (!statement || step(statement.get(), work) != SQLITE_ROW) {
    sink.file_fault("the layer has no geometry column in gpkg_geometry_columns");
    return false;
  }
  layer.geometry = text_of(statement.get(), 0);
  layer.srs_id = sqlite3_column_int64(statement.get(), 1);
  statement = prepare(db, "SELECT name, pk FROM pragma_table_info(?1)", {layer.name});
  int keys = 0;
  std::string key;
  std::vector<std::string> columns;  // as many as SQLite lets a table have
  while (statement && step(statement.get(), work) == SQLITE_ROW) {
    std::string name = text_of(statement.get(), 0);
    if (sqlite3_column_int(statement.get(), 1) > 0) {
      ++keys;
      key = name;
    }
    columns.push_back(std::move(name));
  }
  if (keys == 1) layer.key = key;
  if (!options.has_id_field()) return true;
  std::vector<std::string_view> names(columns.begin(), columns.end());
  int64_t index = field_index(options.id_field, names);
  if (index < 0 || static_cast<size_t>(index) >= names.size()) {
    sink.file_fault(not_chosen(options.id_field, names, 'i', "column", ""));
    return false;
  }
  layer.id = columns[static_cast<size_t>(index)];
  return true;
}

// A blob is read when its points may be within the limit: 32 bytes a point
// (XYZM), beyond a header and each ring's count. No value SQLite makes may be
// longer (its own limit is a billion bytes).
uint64_t blob_limit(const ReadOptions& options) {
  uint64_t limit = 64 * 1024 * 1024 + options.max_points * 32;
  return limit < 1000000000 ? limit : 1000000000;
}

// Every row of the layer, in the order of its key. Its id is the key's
// value: an integer, or a text key's text; a fault's place is an integer
// key, or else the row's number in that order.
void read_layer(sqlite3* db, Work& work, const Layer& layer, const ReadOptions& options,
                Measure& measure, Sink& sink) {
  uint64_t limit = blob_limit(options);
  std::string key = layer.key.empty() ? std::string("rowid") : quoted(layer.key);
  std::string geometry = quoted(layer.geometry);
  // One column for the geometry: its bytes as a blob, or else 1 when it is
  // NULL and 0 when it is beyond the limit.
  std::string length = "length(" + geometry + ")";
  std::string sql = "SELECT " + key + ", CASE WHEN " + length + " <= " + std::to_string(limit) +
                    " THEN CAST(" + geometry + " AS BLOB) ELSE " + length + " IS NULL END" +
                    (layer.id.empty() ? "" : ", " + quoted(layer.id)) + " FROM " +
                    quoted(layer.name) + " ORDER BY " + key;
  Statement statement = prepare(db, sql);
  if (!statement) {
    sink.file_fault(sqlite3_errmsg(db));
    return;
  }
  int result;
  std::string id;
  uint64_t number = 0;
  while ((result = step(statement.get(), work)) == SQLITE_ROW) {
    sqlite3_stmt* row = statement.get();
    ++number;
    bool integer = sqlite3_column_type(row, 0) == SQLITE_INTEGER;
    int64_t fid = sqlite3_column_int64(row, 0);
    if (!layer.id.empty()) id = text_of(row, 2);
    else id = integer ? std::to_string(fid) : text_of(row, 0);
    uint64_t line = integer ? static_cast<uint64_t>(fid) : number;
    measure.begin(true, id, line);
    GeometryRead read;
    if (sqlite3_column_type(row, 1) != SQLITE_BLOB) {
      read.fault = sqlite3_column_int(row, 1) ? Fault::NoGeometry : Fault::TooManyPoints;
    } else {
      const void* blob = sqlite3_column_blob(row, 1);
      read = read_gpkg_geometry(static_cast<const uint8_t*>(blob),
                                static_cast<size_t>(sqlite3_column_bytes(row, 1)),
                                options.max_points, measure);
    }
    measure.end(read.points, read.fault, line);
  }
  if (result == SQLITE_DONE) return;
  if (work.exceeded)
    sink.file_fault("the layer's query took too long between two rows (a view?)");
  else if (result == SQLITE_TOOBIG)
    sink.file_fault("a row holds a value larger than " + std::to_string(limit) +
                    " bytes, the most that is read");
  else
    sink.file_fault(sqlite3_errmsg(db));
}

// SQLite's limits for a file from anyone: no value longer than a blob that
// is read, no statement or expression beyond what a GeoPackage's need, no
// database attached, no helper threads.
void set_limits(sqlite3* db, const ReadOptions& options) {
  static const struct {
    int limit, value;
  } limits[] = {
      {SQLITE_LIMIT_SQL_LENGTH, 1 << 20},   {SQLITE_LIMIT_COLUMN, 2000},
      {SQLITE_LIMIT_EXPR_DEPTH, 200},       {SQLITE_LIMIT_COMPOUND_SELECT, 100},
      {SQLITE_LIMIT_VDBE_OP, 1000000},      {SQLITE_LIMIT_FUNCTION_ARG, 32},
      {SQLITE_LIMIT_ATTACHED, 0},           {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 1000},
      {SQLITE_LIMIT_VARIABLE_NUMBER, 16},   {SQLITE_LIMIT_TRIGGER_DEPTH, 1},
      {SQLITE_LIMIT_WORKER_THREADS, 0},
  };
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(blob_limit(options)));
  for (const auto& l : limits) sqlite3_limit(db, l.limit, l.value);
}

// The first bytes of a file, up to count: fewer when it is shorter or
// cannot be read.
std::string first_bytes(const char* path, size_t count, bool only_regular = false) {
  StdStream file;
  std::string bytes(count, '\0');
  size_t have = 0;
  if (os_open_file(path, &file, only_regular) != 0) return {};
  while (have < count) {
    size_t got = 0;
    if (os_read(file, reinterpret_cast<uint8_t*>(&bytes[have]), count - have, &got) != 0 || got == 0)
      break;
    have += got;
  }
  os_close_file(file);
  bytes.resize(have);
  return bytes;
}

// The file as it is: its size, last change and header, to compare with the
// same at the end of an immutable read.
struct Seen {
  PathState state;
  std::string header;
  bool operator==(const Seen&) const = default;
};
Seen seen(const std::string& path) {
  Seen file;
  if (os_path_state(path.c_str(), &file.state) != 0) file.state = PathState{};
  file.header = first_bytes(path.c_str(), 100);
  return file;
}

// What lies beside the file as SQLite names it (the path resolved, and
// -wal, -shm or -journal after it): there or not; anything there but a
// regular file is refused, said to the sink.
enum class Side { Absent, Regular, Refused };
Side side_file(const std::string& path, Sink& sink) {
  PathState state;
  SysCode code = os_path_state(path.c_str(), &state);
  if (code == 2 || code == 3) return Side::Absent;
  if (code == 0 && state.regular) return Side::Regular;
  sink.file_fault("'" + path + "' lies beside it and is not a regular file: it is not read, "
                  "nor the GeoPackage without it");
  return Side::Refused;
}

// Why a hot journal beside the file keeps it from being read, with how it
// came there when that is known (" (a writer ...)").
std::string hot_journal(const std::string& path, std::string_view how) {
  return "a hot journal '" + path + "-journal' lies beside it" + std::string(how) +
         ": the committed state is known only once it is rolled back, which needs write access; "
         "open the file once with sqlite3 or GDAL to roll it back";
}

// The cause SQLite gives when it cannot read the file, in words that say
// what to do where there is something to do.
std::string cause(sqlite3* db, const std::string& path, bool wal) {
  int code = sqlite3_extended_errcode(db);
  if (code == SQLITE_READONLY_ROLLBACK)
    return hot_journal(path, " (a writer stopped within a transaction)");
  std::string text = sqlite3_errmsg(db);
  if (wal && (code & 0xFF) == SQLITE_CANTOPEN)
    text += " (its '" + path + "-wal' and '" + path + "-shm' must both be there and readable)";
  return text;
}

}  // namespace

constexpr std::string_view sqlite_magic("SQLite format 3\0", 16);

const Format geopackage_format = {
    "gpkg",
    "a GeoPackage: each feature of its layers (-l), in the units of\n"
    "each layer's CRS, its id the primary key, or with -i the column",
    sqlite_magic.size(),
    [](std::string_view start, std::string_view) { return identified_by(start, sqlite_magic); },
    nullptr,
    read_geopackage,
    nullptr,
};

SysCode read_geopackage(const char* path, Input&, const ReadOptions& options,
                        const ChooseMeasure& choose, Sink& sink) {
  if (!path) {
    sink.file_fault("a GeoPackage is read from its file, not from standard input");
    return 0;
  }
  // The file and its side files as SQLite finds them: through every link.
  std::vector<char> resolved(4097);
  std::string real = os_resolved_path(path, resolved.data(), resolved.size())
                         ? std::string(resolved.data())
                         : std::string(path);
  Side wal = side_file(real + "-wal", sink);
  Side shm = wal == Side::Refused ? Side::Refused : side_file(real + "-shm", sink);
  Side journal = shm == Side::Refused ? Side::Refused : side_file(real + "-journal", sink);
  if (journal == Side::Refused) return 0;
  Seen before = seen(real);
  bool wal_mode = before.header.size() == 100 && before.header[18] == 2 && before.header[19] == 2;
  bool immutable = wal_mode && wal == Side::Absent;
  if (immutable && journal == Side::Regular) {
    // Left from before the file was in WAL mode: hot when its header is
    // there, whose first byte is not zero.
    std::string start = first_bytes((real + "-journal").c_str(), 1, true);
    if (!start.empty() && start[0] != 0) {
      sink.file_fault(hot_journal(real, ""));
      return 0;
    }
  }
  // Otherwise read-only with SQLite's locks, and the -shm, if any, only read.
  std::string uri = uri_of(real) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro&readonly_shm=1");
  sqlite3* opened = nullptr;
  // One thread uses the connection: it needs no lock of its own.
  int result = sqlite3_open_v2(uri.c_str(), &opened,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                               readahead_vfs());
  Database db(opened);
  if (result != SQLITE_OK) {
    sink.file_fault(std::string("cannot open the GeoPackage: ") + sqlite3_errstr(result));
    return 0;
  }
  set_limits(db.get(), options);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  Work work;
  sqlite3_progress_handler(db.get(), ops_per_call, count_work, &work);
  // A writer that holds its lock a while (a commit) is waited for.
  sqlite3_busy_timeout(db.get(), 10000);
  // The read-ahead's pages read where its blocks hold them, not copied: what
  // SQLite would map, which that file system only hands out of its memory.
  sqlite3_exec(db.get(), "PRAGMA mmap_size = 1", nullptr, nullptr, nullptr);
  // One read transaction for every layer: its first statement takes the
  // shared lock, or the WAL snapshot, kept until the end.
  sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr);
  Statement statement =
      prepare(db.get(), "SELECT table_name FROM gpkg_contents WHERE data_type = 'features' ORDER BY rowid");
  // The file is SQLite's, but not one SQLite can read now (locked, its
  // -wal unreadable, a hot journal): SQLite's cause. Or it has no
  // gpkg_contents, or is no database at all: no GeoPackage.
  auto refuse = [&] {
    int code = sqlite3_errcode(db.get());
    if (code == SQLITE_ERROR || code == SQLITE_NOTADB)
      sink.file_fault(std::string("Not a GeoPackage: ") + sqlite3_errmsg(db.get()));
    else
      sink.file_fault("cannot read the GeoPackage: " + cause(db.get(), real, wal != Side::Absent));
    return 0;
  };
  if (!statement) return refuse();
  std::vector<Layer> layers;
  while ((result = step(statement.get(), work)) == SQLITE_ROW)
    layers.emplace_back().name = text_of(statement.get(), 0);
  if (result != SQLITE_DONE) return refuse();
  statement.reset();
  // -l: the layers named, in their order; all of them must be there. A
  // name is a layer's the same, else the same in any case as only one.
  if (!options.layers.empty()) {
    std::vector<std::string_view> names;
    for (const Layer& layer : layers) names.push_back(layer.name);
    std::vector<Layer> chosen;
    for (std::string_view name : options.layers) {
      NameMatch match = match_name(name, names);
      if (match.index < 0) {
        sink.file_fault(no_match('l', name, match, names, "feature layer", ""));
        return 0;
      }
      chosen.push_back(layers[static_cast<size_t>(match.index)]);
    }
    layers = std::move(chosen);
  }
  for (Layer& layer : layers) {
    sink.layer(layer.name, layers.size() > 1);
    if (!find_columns(db.get(), work, layer, options, sink)) continue;
    Layout layout;
    std::optional<Crs> crs = srs_crs(db.get(), work, layer.srs_id, options, sink, layout.crs);
    layout.degrees = layout.crs && layout.crs->kind == Crs::Kind::Geographic;
    read_layer(db.get(), work, layer, options, choose(layout), sink);
  }
  // Immutable, nothing kept a writer away: the rows are of one committed
  // state only if the file is as it was, and no -wal has come.
  if (immutable) {
    PathState state;
    if (seen(real) != before || os_path_state((real + "-wal").c_str(), &state) != 2) {
      sink.layer("", false);
      sink.file_fault("the GeoPackage changed while it was read: its rows are not of one "
                      "committed state; read it again");
    }
  }
  return 0;
}
