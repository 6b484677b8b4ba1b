// Fuzzes the GeoJSON reader: any bytes, with options drawn from the first
// bytes, served through an Input to a FileReader forced to read GeoJSON, as
// contour-areas reads a file.
//
// Input layout: four option bytes, each read as its distance from '0' (so
// that a seed written as text starts with "0000" for the defaults), then the
// file itself.
//   byte 0: the reads of the file in small pieces: 1 + b % 16 bytes a read,
//           into blocks of 1 + b / 16 % 16 bytes
//   byte 1, modulo 4: no -i, -i name, -i id, or -i 1 (the property "1");
//           divided by 4, modulo 2: whether the file's first '~' stands for
//           a run of the byte after it, as long as a value may be and up
//           to 7 times 64 KiB longer (divided by 8, modulo 8), so that
//           values held too long are read too
//   byte 2, modulo 3: no -u (degrees on WGS84, as GeoJSON is read), -u deg,
//           or -u m
//   byte 3: bit 0 a small --max-points, 1 + b / 2 % 8; divided by 16,
//           modulo 16: where the read that fails fails, in sixteenths of
//           the file
//
// Beyond a fault's reason and line, the file fault, the numbering and the
// limits: the file read in small pieces gives exactly what it gives read
// whole; a read that fails ends the contours with its code, after those the
// bytes before it gave; a file that begins as JSON reads the same when its
// kind is told, and any file reads the same told from small pieces; a file
// that is one JSON text reads the same with blanks around every bracket,
// brace, colon and comma outside its strings, and as the one record of a
// text sequence (led by RS).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "file_run.h"
#include "geojson.h"
#include "json_reader.h"
#include "json_stream.h"

namespace {

const std::vector<std::string> reasons = {
    "Invalid numeric input", "Floating point overflow", "Invalid floating point operation",
    "Not a polygon",         "No geometry",             "Ring not closed",
    "Too many points",       "Latitude out of range",   "Malformed JSON",
    "Value too long",        "Id not a value",          "Ring of fewer than 4 positions"};

struct Draw {
  FuzzFile file;
  std::string long_text;  // the file, when a run stands in it for '~'
  bool degrees = true;    // how the file is measured
  size_t read_size = 1, block_size = 1;
  size_t fail_at = 0;
};

void draw(const uint8_t* data, size_t size, Draw& d) {
  ReadOptions& options = d.file.options;
  unsigned pieces = option(data, size, 0);
  d.read_size = 1 + pieces % 16;
  d.block_size = 1 + pieces / 16 % 16;
  unsigned ids = option(data, size, 1);
  switch (ids % 4) {
    case 1: options.id_field = {"name", 0}; break;
    case 2: options.id_field = {"id", 0}; break;
    case 3: options.id_field = {"", 1}; break;
  }
  unsigned units = option(data, size, 2) % 3;
  options.units_given = units != 0;
  d.file.degrees = units == 1;
  d.degrees = units != 2;
  unsigned limits = option(data, size, 3);
  if (limits & 1) options.max_points = 1 + limits / 2 % 8;
  size_t skip = std::min<size_t>(size, 4);
  d.file.text = std::string_view(reinterpret_cast<const char*>(data) + skip, size - skip);
  size_t mark = d.file.text.find('~');
  if (ids / 4 % 2 == 1 && mark != std::string_view::npos && mark + 1 < d.file.text.size()) {
    size_t run = JsonStack::value_limit + ids / 8 % 8 * 65536;
    d.long_text.reserve(d.file.text.size() + run);
    d.long_text.append(d.file.text.substr(0, mark));
    d.long_text.append(run, d.file.text[mark + 1]);
    d.long_text.append(d.file.text.substr(mark + 2));
    d.file.text = d.long_text;
  }
  d.fail_at = d.file.text.size() * (limits / 16 % 16) / 16;
}

bool same_run(const Run& a, const Run& b) {
  return a.code == b.code && same_entries(a, b) && a.notes == b.notes;
}

void check_geojson(const Draw& d, const Run& run) {
  const ReadOptions& options = d.file.options;
  uint64_t lines =
      1 + static_cast<uint64_t>(std::count(d.file.text.begin(), d.file.text.end(), '\n'));
  uint64_t ordinal = 0;
  for (size_t i = 0; i < run.entries.size(); ++i) {
    const Entry& entry = run.entries[i];
    if (entry.file_fault) {
      require(entry.fault == "Not GeoJSON", "a file fault other than Not GeoJSON");
      require(i + 1 == run.entries.size(), "an entry after the file fault");
      continue;
    }
    require(entry.ordinal == ++ordinal, "contours numbered 1, 2, ... in order");
    if (!entry.fault.empty()) {
      require(std::find(reasons.begin(), reasons.end(), entry.fault) != reasons.end(),
              "a fault that is none of the reasons");
      require(entry.fault_line >= 1 && entry.fault_line <= lines, "a fault's line beyond the file");
      if (entry.fault == "Not a polygon" || entry.fault == "No geometry")
        require(entry.points == 0, "points in a feature of no polygon");
      if (!d.degrees) require(entry.fault != "Latitude out of range", "a latitude in metres");
    } else {
      require(!entry.nan, "without a fault, an area that is no NaN");
      require(entry.points <= options.max_points, "without a fault, no more points than the limit");
    }
  }
}

// Where the file's JSON text begins, after a byte-order mark and blanks,
// when the file is one text as RapidJSON parses it for the reader (through
// the reader's stream, so that a number beyond the double range is JSON
// too); else npos.
size_t one_text(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::string_view::npos;
  size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  start = text.find_first_not_of(" \t\r\n", start);
  if (start == std::string_view::npos) return start;
  std::string_view body = text.substr(start);
  size_t at = 0;
  Input input(
      [&](uint8_t* buffer, size_t size, size_t* got) -> SysCode {
        *got = std::min(size, body.size() - at);
        memcpy(buffer, body.data() + at, *got);
        at += *got;
        return 0;
      },
      body.size() + 1);
  JsonStream stream(input);
  JsonStack stack;
  JsonReader reader(&stack);
  rapidjson::BaseReaderHandler<> handler;
  constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
  try {
    return reader.Parse<flags>(stream, handler).IsError() ? std::string_view::npos : start;
  } catch (const JsonStack::TooLong&) {
    return std::string_view::npos;
  }
}

// That file with a blank before and after every bracket, brace, colon and
// comma of the text outside its strings. Blanks between tokens are nothing
// to JSON, and none is an LF, so no line moves.
std::string spaced(std::string_view text, size_t start) {
  std::string_view body = text.substr(start);
  static const char blanks[] = {' ', '\t', '\r'};
  std::string out(text.substr(0, start));
  size_t n = 0;
  bool in_string = false, escaped = false;
  for (char c : body) {
    if (in_string) {
      out += c;
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    bool structural = std::string_view("{}[]:,").find(c) != std::string_view::npos;
    if (structural) out += blanks[n++ % 3];
    out += c;
    if (structural) out += blanks[n++ % 3];
    in_string = c == '"';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Extended::start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Draw d;
  draw(data, size, d);
  const Format* geojson = format_named("geojson");
  Run whole = read_input(d.file, geojson);
  require(whole.code == 0, "a read that failed, though none did");
  check_geojson(d, whole);

  Run pieces = read_input(d.file, geojson, d.block_size, d.read_size);
  require(same_run(pieces, whole), "the file read in small pieces, unlike read whole");

  // The read fails: either it came after the reader had done, or the
  // contours end with its code, each that of the whole file but the last,
  // which a number cut short may have made a malformed feature.
  constexpr SysCode code = 5;
  Run failed = read_input(d.file, geojson, d.block_size, d.read_size, d.fail_at, code);
  if (failed.code == 0) {
    require(same_run(failed, pieces), "a read that failed after the end, yet another result");
  } else {
    require(failed.code == code, "a failed read's code, not returned");
    size_t n = failed.entries.size();
    require(n <= whole.entries.size() + 1,
            "more contours than the whole file's, before a failed read");
    for (size_t i = 0; i + 1 < n; ++i)
      require(same_entry(failed.entries[i], whole.entries[i]),
              "a contour before a failed read, unlike the whole file's");
    if (n > 0) {
      const Entry& last = failed.entries[n - 1];
      require(!last.file_fault, "a file fault before a failed read");
      require((n <= whole.entries.size() && same_entry(last, whole.entries[n - 1])) ||
                  last.fault == "Malformed JSON",
              "the last contour before a failed read, unlike the whole file's");
    }
  }

  // Told from the content, whatever the reads (without a run, the first
  // byte that is no blank lies in the first block).
  if (d.long_text.empty()) {
    Run told = read_input(d.file, nullptr);
    if (is_json_start(d.file.text))
      require(same_run(told, whole), "a file begun as JSON, told another kind");
    require(same_run(read_input(d.file, nullptr, d.block_size, d.read_size), told),
            "a file read in small pieces, told another kind");
  }

  size_t start = one_text(d.file.text);
  if (start != std::string_view::npos) {
    FuzzFile file = d.file;
    std::string blanks = spaced(d.file.text, start);
    file.text = blanks;
    require(same_run(read_input(file, geojson), whole),
            "blanks between tokens changed what was read");
    // The text as the one record of a text sequence.
    std::string record(d.file.text);
    record.insert(start, 1, '\x1E');
    file.text = record;
    require(same_run(read_input(file, geojson), whole), "one text read otherwise as a record");
  }
  return 0;
}
