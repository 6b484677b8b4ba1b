// file_run.cpp - drawing a fuzzed file, reading it through FileReader and
// checking what every kind of file keeps.
#include "file_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "file_reader.h"
#include "geodesic_measure.h"
#include "planar_measure.h"

namespace {

// Records every contour, with how many lines the reader had been handed,
// and every note.
class Recorder final : public Sink {
 public:
  // Entries and notes go straight into the caller's Run, held by reference, so the Run must
  // outlive the recorder.
  explicit Recorder(Run& run) : entries_(run.entries), notes_(run.notes) {}

  void contour(const Contour& contour) override {
    Entry entry;
    entry.ordinal = contour.ordinal;
    entry.points = contour.points;
    if (contour.fault != Fault::None) {
      entry.fault = fault_text(contour.fault);
      entry.fault_line = contour.line;
    } else {
      entry.significand = contour.hectares.significand();
      entry.sign_exponent = contour.hectares.sign_exponent();
      entry.nan = contour.hectares.is_nan();
      entry.negative = contour.hectares.sign_bit();
    }
    entry.has_id = contour.has_id;
    if (contour.has_id) entry.id.assign(contour.id);  // every byte of the view is read
    entry.lines_fed = lines_fed;
    entries_.push_back(std::move(entry));
  }
  void note(std::string_view message) override { notes_.emplace_back(message); }
  void file_fault(std::string_view message) override {
    Entry entry;
    entry.file_fault = true;
    entry.fault = message;
    entry.lines_fed = lines_fed;
    entries_.push_back(std::move(entry));
  }

  // Raised by read_file before it hands over each line; read_input leaves it at 0.
  uint64_t lines_fed = 0;

 private:
  std::vector<Entry>& entries_;
  std::vector<std::string>& notes_;
};

const GeographicLib::Geodesic& wgs84_earth() {
  // Built on the first call and shared by every later run; the arguments are the equatorial radius
  // in metres and the flattening.
  static const GeographicLib::Geodesic geodesic(6378137, 1 / 298.257223563);
  return geodesic;
}

// The order matters: the byte-order mark goes first, and only on the first line, then one CR, then
// blanks, so that a '#' behind them is still found at the front.
bool significant(std::string_view text, bool first) {
  if (first && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  text = trim_blanks(text);
  return !text.empty() && text.front() != '#';
}

}  // namespace

unsigned option(const uint8_t* data, size_t size, size_t i) {
  // The cast wraps bytes below '0' instead of giving negatives: '/' gives 255, so the divisions
  // and remainders in draw_file work on 0 to 255.
  return i < size ? static_cast<uint8_t>(data[i] - '0') : 0;
}

void require(bool condition, const char* what) {
  if (condition) return;
  fprintf(stderr, "broken invariant: %s\n", what);
  abort();
}

FuzzFile draw_file(const uint8_t* data, size_t size) {
  FuzzFile file;
  ReadOptions& options = file.options;
  static const Separator separators[] = {Separator::Tab, Separator::Semicolon, Separator::Comma,
                                         Separator::Blanks};
  unsigned separator = option(data, size, 0) % 5;
  options.separator_forced = separator != 0;
  // 0 leaves the separator to be told from the file; 1 to 4 pick entries 0 to 3 of the table.
  if (separator != 0) options.separator = separators[separator - 1];

  unsigned layout = option(data, size, 1);
  // The remainders 0, 1 and 2 become -1 (told), 0 (none) and 1 (one). The byte '5' gives 5:
  // remainder 2, so a header, and quotient 1, so X and Y in fields 2 and 3.
  options.header = static_cast<int>(layout % 3) - 1;
  switch (layout / 3 % 3) {
    case 1: options.x_field = {"", 2}, options.y_field = {"", 3}; break;
    case 2: options.x_field = {"x", 0}, options.y_field = {"y", 0}; break;
  }

  file.degrees = option(data, size, 2) / 4 % 2 == 1;
  switch (option(data, size, 2) % 4) {
    case 1: options.id_field = {"", 3}; break;
    case 2: options.id_field = {"", 1}; break;
    case 3: options.id_field = {"id", 0}; break;
  }

  unsigned limits = option(data, size, 3);
  // Both limits draw on the same quotient. The byte '7' gives 7, which sets both bits with
  // quotient 1: at most 2 points, and lines of at most 16 + 8 = 24 bytes.
  if (limits & 1) options.max_points = 1 + limits / 4 % 8;
  if (limits & 2) file.line_limit = 16 + limits / 4 % 16 * 8;

  size_t skip = std::min<size_t>(size, 4);
  // The text is a view into the fuzzer's input, which must outlive the FuzzFile. An input of under
  // four bytes gives an empty text, its absent options read as 0.
  file.text = std::string_view(reinterpret_cast<const char*>(data) + skip, size - skip);
  return file;
}

// Lines end at LF; the last one counts when it is not empty.
std::vector<Line> cut_lines(const FuzzFile& file) {
  std::vector<Line> lines;
  std::string_view rest = file.text;
  while (!rest.empty()) {
    size_t lf = rest.find('\n');
    std::string_view text = rest.substr(0, lf);
    // Without an LF the rest is dropped whole; npos + 1 would wrap to 0, remove nothing and loop
    // forever.
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    // The size counts a trailing CR but not the LF, and a line of exactly the limit is still
    // accepted.
    bool too_long = file.line_limit != 0 && text.size() > file.line_limit;
    // The list is built before the push, so lines.empty() is true for the first line alone. A line
    // too long loses its text but counts as significant, even if it was a comment.
    lines.push_back({too_long ? std::string_view() : text, too_long,
                     too_long || significant(text, lines.empty())});
  }
  return lines;
}

Run read_file(const FuzzFile& file, const Format* format) {
  Run run;
  run.lines = cut_lines(file);
  ReadOptions options = file.options;
  options.format = format;
  Recorder recorder(run);
  PlanarMeasure planar(recorder, Units::Metres);
  GeodesicMeasure geodesic(recorder, wgs84_earth());
  Measure& measure = file.degrees ? static_cast<Measure&>(geodesic) : planar;
  FileReader reader(options, [&](const Layout&) -> Measure& { return measure; }, recorder);
  for (const Line& line : run.lines) {
    ++recorder.lines_fed;
    reader.line(line.text, line.too_long);
    run.significant += line.significant;
  }
  reader.finish();
  return run;
}

Run read_input(const FuzzFile& file, const Format* format, size_t block_size, size_t read_size,
               size_t fail_at, SysCode fail_code) {
  Run run;
  ReadOptions options = file.options;
  options.format = format;
  Recorder recorder(run);
  PlanarMeasure planar(recorder, Units::Metres);
  GeodesicMeasure geodesic(recorder, wgs84_earth());
  auto choose = [&](const Layout& layout) -> Measure& {
    bool degrees = options.units_given ? file.degrees : layout.degrees;
    return degrees ? static_cast<Measure&>(geodesic) : planar;
  };
  FileReader reader(options, choose, recorder);
  size_t served = 0;
  ReadBytes serve = [&](uint8_t* buffer, size_t size, size_t* got) -> SysCode {
    require(size > 0, "a read of no bytes, which would end the file");
    *got = 0;
    if (fail_code != 0 && served >= fail_at) return fail_code;
    *got = std::min(file.text.size() - served, read_size ? std::min(size, read_size) : size);
    if (*got > 0) memcpy(buffer, file.text.data() + served, *got);
    served += *got;
    return 0;
  };
  Input input = block_size ? Input(serve, block_size) : Input(serve);
  run.code = reader.read(input, file.line_limit ? file.line_limit : SIZE_MAX);
  return run;
}

void check_common(const FuzzFile& file, const Run& run, const std::vector<std::string>& reasons) {
  const ReadOptions& options = file.options;
  // Computed from the options alone, as a file fault is accepted only when a field was to be found
  // by its name.
  bool named = !options.x_field.name.empty() || !options.y_field.name.empty() ||
               !options.id_field.name.empty();
  uint64_t ordinal = 0;
  for (const Entry& entry : run.entries) {
    if (entry.file_fault) {
      require(named, "a file fault without a field chosen by name");
      require(run.entries.size() == 1, "a file fault beside contours");
      continue;
    }
    require(entry.ordinal == ++ordinal, "contours numbered 1, 2, ... in order");
    if (!entry.fault.empty()) {
      require(std::find(reasons.begin(), reasons.end(), entry.fault) != reasons.end(),
              "a fault that is none of the reasons");
      require(entry.fault_line >= 1 && entry.fault_line <= entry.lines_fed,
              "a fault's line within the lines read so far");
      // The range check above keeps this index valid, since read_file feeds no more lines than
      // run.lines holds. Runs from read_input have neither lines nor counts, so a fault in one
      // would fail that check.
      const Line& line = run.lines[entry.fault_line - 1];
      require(line.significant, "a fault's line neither blank nor a comment");
      require(line.too_long == (entry.fault == "Line too long"),
              "a line too long is the fault of its line, and only such a line");
    } else {
      require(!entry.nan, "without a fault, an area that is no NaN");
      require(entry.points <= options.max_points, "without a fault, no more points than the limit");
    }
  }
}

bool same_entry(const Entry& x, const Entry& y) {
  // The area is compared by its bits, so plus and minus zero differ and equal NaNs match.
  // lines_fed is left out, as it depends on how the file was fed.
  return x.file_fault == y.file_fault && x.ordinal == y.ordinal && x.points == y.points &&
         x.fault == y.fault && x.fault_line == y.fault_line && x.has_id == y.has_id &&
         x.id == y.id && x.significand == y.significand && x.sign_exponent == y.sign_exponent;
}

bool is_not_read(const Run& run) {
  return run.entries.size() == 1 && run.entries[0].file_fault &&
         run.entries[0].fault.find(" is not read") != std::string::npos;
}

bool same_entries(const Run& a, const Run& b) {
  if (a.entries.size() != b.entries.size()) return false;
  for (size_t i = 0; i < a.entries.size(); ++i)
    if (!same_entry(a.entries[i], b.entries[i])) return false;
  return true;
}

bool contains_word(std::string_view text, std::string_view word) {
  // Clearing bit 0x20 turns an ASCII small letter into its capital ('p', 0x70, becomes 'P', 0x50).
  // The word is not folded, so one with small letters would never match.
  auto same = [](char a, char b) { return (a & ~0x20) == b; };
  return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

// Matches inside longer words count: "meeting" holds TIN. True therefore means only that a name
// may be there, while false rules all of them out.
bool names_a_geometry(std::string_view text) {
  // Each type's name holds one of these (MULTIPOLYGON holds POLYGON, ...).
  for (std::string_view word : {"POLYGON", "POINT", "LINESTRING", "GEOMETRYCOLLECTION",
                                "CIRCULARSTRING", "COMPOUNDCURVE", "MULTICURVE", "MULTISURFACE",
                                "TRIANGLE", "TIN", "POLYHEDRALSURFACE"})
    if (contains_word(text, word)) return true;
  return false;
}
