// shapefile.cpp - a Shapefile read in one pass over its .shp.
//
// The .shp is a 100-byte header, then records, each an 8-byte header (its
// number and its content's length in 16-bit words, big-endian) and the
// content. A record is read in place in the input's buffer, with the
// headers after it that tell where the next begins, in a window of at most
// 16 MiB; one longer than that has its X and Y copied and the rest of it
// (Z and M) skipped unread, so memory grows with a record's points only.
// The CRS comes from the .prj, the ids from the .dbf, read a record at a
// time beside the .shp and decoded from the encoding its .cpg or language
// byte names.
#include "shapefile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ascii.h"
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
  for (const char* e = extension + 1; *e; ++e) name += upper ? ascii_upper(*e) : *e;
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

// A regular file beside the .shp (a FIFO is never waited on), read through
// input once open, and closed with it.
struct SideFile {
  StdStream file{};
  std::unique_ptr<Input> input;  // once open
  ~SideFile() {
    if (input) os_close_file(file);
  }
  bool open(const std::string& name, size_t block_size) {
    if (os_open_file(name.c_str(), &file, /*only_regular=*/true) != 0) return false;
    input = std::make_unique<Input>([stream = file](uint8_t* buffer, size_t size, size_t* got) {
      return os_read(stream, buffer, size, got);
    }, block_size);
    return true;
  }
};

// The .dbf beside the .shp, read a record at a time along with it: the
// text of the field -i names, in UTF-8.
class DbfStream {
 public:
  // Opens it and reads its header; false, with the file's fault said, when
  // it cannot be read or has no such field.
  bool open(const char* path, const ReadOptions& options, Sink& sink, SysCode& code) {
    std::string name = beside(path, ".dbf");
    if (name.empty()) {
      sink.file_fault("an id field needs the .dbf beside a named .shp");
      return false;
    }
    if (!file_.open(name, 256 * 1024)) {
      sink.file_fault("cannot read " + name + ", which holds the id field");
      return false;
    }
    std::vector<uint8_t> bytes;
    bool whole = copy_bytes(*file_.input, 32, bytes, code);
    uint32_t size = dbf_header_size(bytes.data(), bytes.size());
    if (whole && size > 32) whole = copy_bytes(*file_.input, size - 32, bytes, code);
    std::optional<DbfHeader> header;
    if (whole) header = read_dbf_header(bytes.data(), bytes.size());
    if (code != 0) return false;
    if (!header) {
      sink.file_fault(name + " is no dBASE table");
      return false;
    }
    header_ = std::move(*header);
    std::vector<std::string_view> names = dbf_field_names(header_);
    field_ = field_index(options.id_field, names);
    if (field_ < 0 || static_cast<size_t>(field_) >= names.size()) {
      sink.file_fault(not_chosen(options.id_field, names, 'i', "field", " in " + name));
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
    if (!copy_bytes(*file_.input, header_.record_size, record_, code)) {
      read_ = header_.records;
      return false;
    }
    id.clear();
    append_utf8(dbf_text(record_.data(), header_.fields[static_cast<size_t>(field_)]), encoding_, id);
    return true;
  }

 private:
  SideFile file_;
  DbfHeader header_;
  int64_t field_ = -1;
  Encoding encoding_ = Encoding::Latin1;
  uint64_t read_ = 0;
  std::vector<uint8_t> record_;
};

// How far past a record's header the .shp is looked into, in one piece, for
// the record's content and the headers after it; and how many places all
// the searches of one file for a record's header may look at.
constexpr uint64_t window_size = 16 << 20;
constexpr uint64_t scan_budget = uint64_t{256} << 20;

// The window, over the input's pending bytes, which begin at a record's
// header: read further as it is looked into, never past its size unless
// the bytes are already read.
class InputView final : public ShpView {
 public:
  InputView(Input& input, uint64_t size) : input_(input), size_(size) {}

  const uint8_t* at(uint64_t offset, uint64_t count) override {
    uint64_t end = offset + count;
    if (end < offset) return nullptr;
    while (input_.pending().size() < end) {
      if (input_.at_end() || code_ != 0 || end > size_) return nullptr;
      code_ = input_.more();
    }
    return reinterpret_cast<const uint8_t*>(input_.pending().data()) + offset;
  }
  uint64_t end() const override {
    return input_.at_end() ? input_.pending().size() : no_end;
  }
  // 0, or the code of the read that failed.
  SysCode code() const { return code_; }

 private:
  Input& input_;
  uint64_t size_;
  SysCode code_ = 0;
};

// The .shx beside the .shp, when there is one that is a regular file: opened
// when a record first asks (a damaged one, or the last, which the file's
// end follows), and read an entry at a time, as far as a record's asks,
// each the record's offset in the .shp and its content's length, in 16-bit
// words, big-endian, after a header of 100 bytes like the .shp's, whose
// file length tells how many entries there are.
class ShxStream {
 public:
  explicit ShxStream(const char* path) : name_(beside(path, ".shx")) {}

  // The entry of record number (from 1), in bytes; none (offset 0) when
  // the .shx has none, or its entries before it have been read. The first
  // asked for opens it.
  IndexEntry entry(uint64_t number) {
    if (!opened_) open();
    if (!file_.input || failed_ || number <= read_ || number > entries_) return {};
    std::vector<uint8_t> bytes;
    SysCode code = 0;
    Input& input = *file_.input;
    if (!skip_bytes(input, (number - read_ - 1) * 8, code) || !copy_bytes(input, 8, bytes, code)) {
      failed_ = true;
      return {};
    }
    read_ = number;
    return {uint64_t{load_uint32(bytes.data(), false)} * 2, uint64_t{load_uint32(bytes.data() + 4, false)} * 2};
  }

 private:
  void open() {
    opened_ = true;
    if (name_.empty() || !file_.open(name_, 64 * 1024)) return;
    std::vector<uint8_t> header;
    SysCode code = 0;
    if (!copy_bytes(*file_.input, 100, header, code) ||
        !is_shp_start({reinterpret_cast<char*>(header.data()), 4}))
      failed_ = true;
    else if (uint64_t bytes = uint64_t{load_uint32(header.data() + 24, false)} * 2; bytes > 100)
      entries_ = (bytes - 100) / 8;
  }

  std::string name_;
  bool opened_ = false;
  SideFile file_;
  bool failed_ = false;
  uint64_t read_ = 0;  // the entries read
  uint64_t entries_ = 0;  // the entries its header's file length holds
};

}  // namespace

// The file code, 9994, big-endian.
constexpr std::string_view shp_magic("\0\0\x27\x0A", 4);

bool is_shp_start(std::string_view start) { return start.substr(0, 4) == shp_magic; }

const Format shapefile_format = {
    "shapefile",
    "a Shapefile's .shp: each record, in the units of the CRS of\n"
    "its .prj, its id the record's number, or with -i a .dbf field",
    shp_magic.size(),
    [](std::string_view start, std::string_view) { return identified_by(start, shp_magic); },
    nullptr,
    read_shapefile,
    nullptr,
};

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
  ShxStream shx(path);
  Layout layout;
  std::optional<Crs> crs = prj_crs(path, options, sink, layout.crs);
  layout.degrees = layout.crs && layout.crs->kind == Crs::Kind::Geographic;
  layout.wound_backwards = [](uint64_t record) {
    return "warning: record " + std::to_string(record) +
           " has no clockwise ring, the outer rings of a Shapefile: each record so wound is "
           "read as outer rings";
  };
  Measure& measure = choose(layout);

  std::string id;
  uint64_t position = 100;  // of the record's header in the .shp
  uint64_t budget = scan_budget;
  for (uint64_t record = 1;; ++record) {
    // The record's header, and where the next one begins: where its length
    // says, unless that is no record's header and one is found nearby.
    InputView view(input, window_size);
    const uint8_t* header = view.at(0, 8);
    if ((code = view.code()) != 0) return code;
    if (!header && input.pending().empty()) break;
    Fault fault = header ? Fault::None : Fault::RecordTruncated;
    uint64_t length = header ? uint64_t{load_uint32(header + 4, false)} * 2 : 0;
    NextRecord next{8 + length, false};
    if (header) {
      auto index = [&shx, record, position] {
        IndexEntry entry = shx.entry(record + 1);
        entry.offset = entry.offset > position ? entry.offset - position : 0;
        return entry;
      };
      next = find_next_record(view, length, record, index, window_size - 12, budget);
      if ((code = view.code()) != 0) return code;
      if (next.overrun) fault = Fault::RecordTruncated;
    }
    // A polygon's counts, in its content's first 44 bytes, which are within
    // the window, against the limit. Each part is a ring of 4 points or
    // more: more parts than the turning points allowed are no polygon's.
    Fault counts = Fault::None;
    uint64_t keep = std::min<uint64_t>(length, 44);  // of a record longer than the window
    if (fault == Fault::None && length >= 44) {
      const uint8_t* start = view.at(8, 44);
      if ((code = view.code()) != 0) return code;
      if (start && polygon_type(load_uint32(start, true))) {
        uint64_t parts = load_uint32(start + 36, true);
        uint64_t points = load_uint32(start + 40, true);
        if (points > parts && points - parts > options.max_points) counts = Fault::TooManyPoints;
        else if (parts > options.max_points) counts = Fault::MalformedShape;
        else keep = std::min(length, 44 + 4 * parts + 16 * points);
      }
    }
    // Its content: in the window, where it is read in place, or else, for
    // one longer than the window, copied from its shape type on, for a
    // polygon as far as its points (none of them when its counts are past
    // the limit), and the rest (Z and M) skipped unread.
    const uint8_t* content = nullptr;
    uint64_t size = 0, taken = 0;  // taken: the bytes of the record taken from the input
    if (fault == Fault::None) {
      if (const uint8_t* whole = view.at(0, 8 + length)) {
        content = whole + 8;
        size = length;
      } else if ((code = view.code()) != 0) {
        return code;
      } else {
        bytes.clear();
        input.take(8);
        taken = 8 + length;
        if (!copy_bytes(input, keep, bytes, code) || !skip_bytes(input, length - keep, code)) {
          if (code != 0) return code;
          fault = Fault::RecordTruncated;
        }
        content = bytes.data();
        size = bytes.size();
      }
    }
    if (fault == Fault::None) fault = counts;

    bool has_id = dbf && dbf->next(id, code);
    if (code != 0) return code;
    if (dbf && !has_id && fault == Fault::None) fault = Fault::NoDbfRecord;
    measure.begin(has_id, id, record);
    GeometryRead read;
    if (fault == Fault::None) read = read_shp_record(content, size, options.max_points, measure);
    measure.end(read.points, fault != Fault::None ? fault : read.fault, record);
    // On to the next record; one cut short by the file's end is the last.
    if (fault == Fault::RecordTruncated && !next.overrun) break;
    if (!skip_bytes(input, next.at - taken, code)) {
      if (code != 0) return code;
      break;
    }
    position += next.at;
  }
  return 0;
}
