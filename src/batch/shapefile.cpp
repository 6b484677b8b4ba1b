// shapefile.cpp - a Shapefile read in one pass over its .shp.
//
// The .shp is a 100-byte header, then records, each an 8-byte header (its
// number and its content's length in 16-bit words, big-endian) and the
// content. A record's X and Y, the part of it that counts, is copied and
// the rest of it (Z and M) skipped unread, so memory grows with a record's
// points only. The CRS comes from the .prj, the ids from the .dbf, read a
// record at a time beside the .shp and decoded from the encoding its .cpg
// or language byte names.
#include "shapefile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbf.h"
#include "fields.h"
#include "file_crs.h"
#include "shape_read.h"
#include "shp_record.h"
#include "text_encoding.h"

namespace {

// Takes count bytes of the input, appended to out unless it is null; false
// when the input ends first.
bool take_bytes(Input& input, uint64_t count, std::vector<uint8_t>* out, SysCode& code) {
  for (;;) {
    std::string_view pending = input.pending();
    size_t n = pending.size() < count ? pending.size() : static_cast<size_t>(count);
    if (out) out->insert(out->end(), pending.begin(), pending.begin() + n);
    input.take(n);
    count -= n;
    if (count == 0) return true;
    if (input.at_end() || (code = input.more()) != 0) return false;
  }
}
bool copy_bytes(Input& input, uint64_t count, std::vector<uint8_t>& out, SysCode& code) {
  return take_bytes(input, count, &out, code);
}
bool skip_bytes(Input& input, uint64_t count, SysCode& code) {
  return take_bytes(input, count, nullptr, code);
}

// The path of the file beside the .shp with this extension (".prj"), in
// the case of the .shp's own, or empty when the path names no .shp.
std::string beside(const char* path, const char* extension) {
  size_t length = path ? strlen(path) : 0;
  if (length < 4 || path[length - 4] != '.') return {};
  std::string_view shp(path + length - 3, 3);
  bool upper = shp == "SHP";
  if (!upper && shp != "shp") return {};
  std::string name(path, length - 3);
  for (const char* e = extension + 1; *e; ++e) name += upper ? static_cast<char>(*e - 'a' + 'A') : *e;
  return name;
}

// The CRS of a .shp's coordinates, from its .prj, said of to the sink.
std::optional<Crs> prj_crs(const char* path, const ReadOptions& options, Sink& sink,
                           const Crs*& taken) {
  std::string prj = beside(path, ".prj"), text;
  SysCode code = prj.empty() ? 2 : read_small_file(prj.c_str(), 1 << 20, text);
  bool named = code != 2 && code != 3;
  std::optional<Crs> crs;
  if (code == 0) crs = read_crs(text);
  taken = take_crs(named, crs, options, sink);
  return crs;
}

// The .dbf beside the .shp, read a record at a time along with it: the
// text of the field -i names, in UTF-8.
class DbfStream {
 public:
  ~DbfStream() {
    if (input_) os_close_file(file_);
  }

  // Opens it and reads its header; false, with the file's fault said, when
  // it cannot be read or has no such field.
  bool open(const char* path, const ReadOptions& options, Sink& sink, SysCode& code) {
    std::string name = beside(path, ".dbf");
    if (name.empty()) {
      sink.file_fault("an id field needs the .dbf beside a named .shp");
      return false;
    }
    if (os_open_file(name.c_str(), &file_) != 0) {
      sink.file_fault("cannot read " + name + ", which holds the id field");
      return false;
    }
    StdStream file = file_;
    input_ = std::make_unique<Input>([file](uint8_t* buffer, size_t size, size_t* got) {
      return os_read(file, buffer, size, got);
    });
    std::vector<uint8_t> bytes;
    bool whole = copy_bytes(*input_, 32, bytes, code);
    uint32_t size = dbf_header_size(bytes.data(), bytes.size());
    if (whole && size > 32) whole = copy_bytes(*input_, size - 32, bytes, code);
    std::optional<DbfHeader> header;
    if (whole) header = read_dbf_header(bytes.data(), bytes.size());
    if (code != 0) return false;
    if (!header) {
      sink.file_fault(name + " is no dBASE table");
      return false;
    }
    header_ = std::move(*header);
    const FieldChoice& choice = options.id_field;
    field_ = choice.name.empty() ? static_cast<int>(choice.number) - 1
                                 : dbf_field_index(header_, choice.name);
    if (field_ < 0 || static_cast<size_t>(field_) >= header_.fields.size()) {
      sink.file_fault(choice.name.empty() ? "no field " + std::to_string(choice.number) + " in " + name
                                          : "no field named '" + choice.name + "' in " + name);
      return false;
    }
    // The encoding its .cpg names, else its language byte.
    std::string code_page, cpg = beside(path, ".cpg");
    if (read_small_file(cpg.c_str(), 4096, code_page) != 0) code_page.clear();
    std::string said = code_page.substr(0, code_page.find_first_of("\r\n"));
    if (said.empty() && header_.language != 0) {
      code_page = "LDID/" + std::to_string(header_.language);
      said = "language byte " + std::to_string(header_.language);
    }
    encoding_ = encoding_named(code_page);
    if (encoding_ == Encoding::Other)
      sink.note("warning: the ids' encoding, " + said +
                ", is not one read here (UTF-8, ISO-8859-1, Windows-1252): they pass unchanged");
    return true;
  }

  // The next record's text; false when the table has no more.
  bool next(std::string& id, SysCode& code) {
    if (read_ == header_.records) return false;
    ++read_;
    record_.clear();
    if (!copy_bytes(*input_, header_.record_size, record_, code)) {
      read_ = header_.records;
      return false;
    }
    id.clear();
    append_utf8(dbf_text(record_.data(), header_.fields[static_cast<size_t>(field_)]), encoding_, id);
    return true;
  }

 private:
  StdStream file_{};
  std::unique_ptr<Input> input_;  // once open
  DbfHeader header_;
  int field_ = -1;
  Encoding encoding_ = Encoding::Latin1;
  uint64_t read_ = 0;
  std::vector<uint8_t> record_;
};

}  // namespace

bool is_shp_start(std::string_view start) {
  return start.size() >= 4 && load_uint32(reinterpret_cast<const uint8_t*>(start.data()), false) == 9994;
}

SysCode read_shapefile(const char* path, Input& input, const ReadOptions& options,
                       const ChooseMeasure& choose, Sink& sink) {
  SysCode code = 0;
  std::vector<uint8_t> bytes;
  if (!copy_bytes(input, 100, bytes, code) || !is_shp_start({reinterpret_cast<char*>(bytes.data()), 4})) {
    if (code == 0) sink.file_fault("Not a Shapefile (.shp)");
    return code;
  }
  std::optional<DbfStream> dbf;
  if (options.has_id_field() && !dbf.emplace().open(path, options, sink, code)) return code;
  Layout layout;
  std::optional<Crs> crs = prj_crs(path, options, sink, layout.crs);
  layout.degrees = layout.crs && layout.crs->kind == Crs::Kind::Geographic;
  Measure& measure = choose(layout);

  std::string id;
  for (uint64_t record = 1;; ++record) {
    // The record's header, then its shape type and, for a polygon, its
    // counts: the X and Y come after the parts' indexes.
    bytes.clear();
    if (input.pending().empty() && !input.at_end() && (code = input.more()) != 0) return code;
    if (input.pending().empty() && input.at_end()) break;
    bool whole = copy_bytes(input, 8, bytes, code);
    if (code != 0) return code;
    uint64_t length = whole ? uint64_t{load_uint32(bytes.data() + 4, false)} * 2 : 0;
    bytes.clear();
    if (whole) whole = copy_bytes(input, length < 44 ? length : 44, bytes, code);
    if (code != 0) return code;
    Fault fault = whole ? Fault::None : Fault::RecordTruncated;
    uint64_t keep = bytes.size();
    uint32_t type = bytes.size() >= 4 ? load_uint32(bytes.data(), true) : 0;
    if (bytes.size() == 44 && (type == 5 || type == 15 || type == 25)) {
      uint64_t parts = load_uint32(bytes.data() + 36, true);
      uint64_t points = load_uint32(bytes.data() + 40, true);
      // Each part is a ring of 4 points or more: more parts than the
      // turning points allowed are no polygon's.
      if (points > parts && points - parts > options.max_points) fault = Fault::TooManyPoints;
      else if (parts > options.max_points) fault = Fault::MalformedShape;
      else keep = std::min(length, 44 + 4 * parts + 16 * points);
    }
    if (whole && keep > bytes.size()) whole = copy_bytes(input, keep - bytes.size(), bytes, code);
    if (whole) whole = skip_bytes(input, length - keep, code);
    if (code != 0) return code;
    if (!whole) fault = Fault::RecordTruncated;

    bool has_id = dbf && dbf->next(id, code);
    if (code != 0) return code;
    if (dbf && !has_id && fault == Fault::None) fault = Fault::NoDbfRecord;
    measure.begin(has_id, id, record);
    ShapeRead read;
    if (fault == Fault::None) read = read_shp_record(bytes.data(), bytes.size(), options.max_points, measure);
    measure.end(read.points, fault != Fault::None ? fault : read.fault, record);
    if (fault == Fault::RecordTruncated) break;
  }
  return 0;
}
