// geopackage.cpp - the layers of a GeoPackage, row by row, through SQLite.
//
// The file is opened read-only through a URI: immutable as well, so that
// SQLite neither locks it nor looks for a journal, unless a -wal file lies
// beside it, whose committed changes are part of the database and must be
// read. Nothing is ever written: no journal, no -wal, no -shm is made.
// Each layer's geometry blobs are read in the order of its primary key, one
// row at a time; a blob beyond what --max-points allows is not read.
#include "geopackage.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The path as a URI's, every byte but the plain ones escaped.
std::string uri_path(const char* path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string text;
  for (const char* p = path; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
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

bool file_exists(const std::string& path) {
  StdStream file;
  if (os_open_file(path.c_str(), &file) != 0) return false;
  os_close_file(file);
  return true;
}

// A layer's spatial reference system: srs_id 0 and -1, and the definition
// "undefined", are the GeoPackage's undefined ones; a WKT 2 definition (the
// crs_wkt extension) is taken before WKT 1. Said of to the sink.
std::optional<Crs> srs_crs(sqlite3* db, int64_t srs_id, const ReadOptions& options, Sink& sink,
                           const Crs*& taken) {
  std::vector<std::string> definitions;
  bool named = srs_id != 0 && srs_id != -1;
  for (const char* column : {"definition_12_063", "definition"}) {
    if (!named) break;
    Statement statement = prepare(
        db, std::string("SELECT ") + column + " FROM gpkg_spatial_ref_sys WHERE srs_id = " +
                std::to_string(srs_id));
    if (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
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
bool find_columns(sqlite3* db, Layer& layer, const ReadOptions& options, Sink& sink) {
  Statement statement = prepare(
      db, "SELECT column_name, srs_id FROM gpkg_geometry_columns WHERE table_name = ?1", {layer.name});
  if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) {
    sink.file_fault("the layer has no geometry column in gpkg_geometry_columns");
    return false;
  }
  layer.geometry = text_of(statement.get(), 0);
  layer.srs_id = sqlite3_column_int64(statement.get(), 1);
  statement = prepare(db, "SELECT name, pk FROM pragma_table_info(?1)", {layer.name});
  int keys = 0, number = 0;
  const FieldChoice& choice = options.id_field;
  std::string key;
  while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
    std::string name = text_of(statement.get(), 0);
    ++number;
    if (sqlite3_column_int(statement.get(), 1) > 0) {
      ++keys;
      key = name;
    }
    if (options.has_id_field() && layer.id.empty() &&
        (choice.name.empty() ? number == static_cast<int>(choice.number)
                             : sqlite3_stricmp(name.c_str(), choice.name.c_str()) == 0))
      layer.id = name;
  }
  if (keys == 1) layer.key = key;
  if (options.has_id_field() && layer.id.empty()) {
    sink.file_fault(choice.name.empty() ? "no column " + std::to_string(choice.number)
                                        : "no column named '" + choice.name + "'");
    return false;
  }
  return true;
}

// Every row of the layer, in the order of its key.
void read_layer(sqlite3* db, const Layer& layer, const ReadOptions& options, Measure& measure,
                Sink& sink) {
  // A blob is read when its points may be within the limit: 32 bytes a
  // point (XYZM), beyond a header and each ring's count.
  uint64_t limit = 64 * 1024 * 1024 + options.max_points * 32;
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
  while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = statement.get();
    int64_t fid = sqlite3_column_int64(row, 0);
    id = layer.id.empty() ? std::to_string(fid) : text_of(row, 2);
    uint64_t line = static_cast<uint64_t>(fid);
    measure.begin(true, id, line);
    ShapeRead read;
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
  if (result != SQLITE_DONE) sink.file_fault(sqlite3_errmsg(db));
}

}  // namespace

bool is_sqlite_start(std::string_view start) {
  return start.substr(0, 16) == std::string_view("SQLite format 3\0", 16);
}

SysCode read_geopackage(const char* path, Input&, const ReadOptions& options,
                        const ChooseMeasure& choose, Sink& sink) {
  if (!path) {
    sink.file_fault("a GeoPackage is read from its file, not from standard input");
    return 0;
  }
  std::string uri = "file:" + uri_path(path) + "?mode=ro";
  if (!file_exists(std::string(path) + "-wal")) uri += "&immutable=1";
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
  Statement statement =
      prepare(db.get(), "SELECT table_name FROM gpkg_contents WHERE data_type = 'features' ORDER BY rowid");
  if (!statement) {
    sink.file_fault(std::string("Not a GeoPackage: ") + sqlite3_errmsg(db.get()));
    return 0;
  }
  std::vector<Layer> layers;
  while ((result = sqlite3_step(statement.get())) == SQLITE_ROW)
    layers.emplace_back().name = text_of(statement.get(), 0);
  if (result != SQLITE_DONE) {
    sink.file_fault(std::string("Not a GeoPackage: ") + sqlite3_errmsg(db.get()));
    return 0;
  }
  // -l: the layers named, in their order; all of them must be there.
  if (!options.layers.empty()) {
    std::vector<Layer> chosen;
    for (const std::string& name : options.layers) {
      size_t i = 0;
      while (i < layers.size() && layers[i].name != name) ++i;
      if (i == layers.size()) {
        sink.file_fault("no feature layer named '" + name + "'");
        return 0;
      }
      chosen.push_back(layers[i]);
    }
    layers = std::move(chosen);
  }
  for (Layer& layer : layers) {
    sink.layer(layer.name, layers.size() > 1);
    if (!find_columns(db.get(), layer, options, sink)) continue;
    Layout layout;
    std::optional<Crs> crs = srs_crs(db.get(), layer.srs_id, options, sink, layout.crs);
    layout.degrees = layout.crs && layout.crs->kind == Crs::Kind::Geographic;
    read_layer(db.get(), layer, options, choose(layout), sink);
  }
  return 0;
}
