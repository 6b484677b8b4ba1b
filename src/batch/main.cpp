// main.cpp - contour-areas: files in, through the reader of their format,
// into the measure, and out to the writer.
//
// Reads each file named (standard input for none or "-") and writes one line
// per contour or feature, in input order. A contour that cannot be computed
// keeps its line, with the reason in place of the area, and the reason also
// goes to standard error with the line it lies in. Exit status: 2 for a usage
// error, a file that cannot be read or output that cannot be written; else 1
// when any contour failed; else 0.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "contour.h"
#include "ellipsoid.h"
#include "extended.h"
#include "failure.h"
#include "file_reader.h"
#include "geodesic_measure.h"
#include "options.h"
#include "output.h"
#ifndef CONTOUR_AREA_NO_THREADS
#include "pipeline.h"
#else
class Pipeline;  // none: this build has no threads
#endif
#include "planar_measure.h"
#include "platform.h"
#include "printer.h"
#include "reader.h"
#include "unread_kinds.h"

namespace {

Output output;
// Standard output and error lead to one place (2>&1): each message goes
// after the lines before it, written out first, whatever the threads.
bool one_place = false;

// Why a file cannot be read: the console reports' message of the code, but
// for a directory, which they have none of.
std::string io_message(SysCode code) {
  if (code == directory_code) return "Is a directory";
  char message[message_max + 1];
  format_io_message(code, message);
  return message;
}

// Writes each contour's line, and each fault, note and warning to standard
// error.
class Writer final : public Sink {
 public:
  Writer(const char* name, const Settings& settings, Printer& printer)
      : name_(name), place_(name), settings_(settings), printer_(printer) {
    printer_.from({name_});
  }

  void contour(const Contour& contour) override {
    if (contours++ == 0) first_failed = contour.fault != Fault::None;
    printer_.contour(contour);
    if (contour.fault != Fault::None) {
      failed = true;
      message(place_ + ":" + std::to_string(contour.line) + ": " + fault_text(contour.fault));
    }
    if (contour.wound_backwards && wound_backwards && !warned_winding_) {
      warned_winding_ = true;
      note(wound_backwards(contour.ordinal));
    }
  }
  void file_fault(std::string_view text) override {
    unreadable = true;
    message("contour-areas: " + place_ + ": " + std::string(text));
  }
  void note(std::string_view text) override {
    if (!settings_.quiet) message("contour-areas: " + place_ + ": " + std::string(text));
  }
  void layer(std::string_view name, bool prefix_ids) override {
    place_ = name_;
    layer_.reset();
    if (!name.empty()) {
      place_.append(":").append(name);
      layer_.emplace(name);
    }
    printer_.from({name_, layer_ ? &*layer_ : nullptr, prefix_ids});
  }

  bool failed = false;
  bool unreadable = false;
  std::string (*wound_backwards)(uint64_t ordinal) = nullptr;  // the layout's warning
  uint64_t contours = 0;
  bool first_failed = false;

 private:
  // A line on standard error: the names in it, of the file and of what is
  // in it, as one line.
  static void message(std::string_view text) {
    std::string line;
    append_one_line(line, text);
    if (one_place) output.flush();
    write_error(line + "\n");
  }

  std::string name_;
  std::string place_;  // of faults and notes: the file, or its layer
  std::optional<std::string> layer_;  // the layer's name, when there is one
  const Settings& settings_;
  Printer& printer_;
  bool warned_winding_ = false;  // once a file
};

// Reads one file, its areas computed on the pipeline's threads when there
// is one; returns the exit status it calls for.
int read_file(const char* name, const Settings& settings, Printer& printer,
              [[maybe_unused]] Pipeline* pipeline) {
  StdStream stream = StdStream::Input;
  bool is_input = strcmp(name, "-") == 0;
  Writer writer(name, settings, printer);
  if (!is_input) {
    SysCode code = os_open_file(name, &stream);
    if (code != 0) {
      writer.file_fault(io_message(code) + (code != directory_code ? missing_file_hint(name) : ""));
      return 2;
    }
  }
  // With a pipeline, the writer takes the contours, and what the reader
  // says between them, from it, all of them before the file's reading
  // ends; without one, from the measure and the reader themselves.
#ifndef CONTOUR_AREA_NO_THREADS
  if (pipeline) pipeline->hand_on_to(writer);
  Sink& sink = pipeline ? static_cast<Sink&>(*pipeline) : writer;
#else
  Sink& sink = writer;
#endif
  // The units: -u or -e's, else the file's CRS's (which its reader takes
  // only without them), else degrees when the file names its coordinates
  // longitude and latitude, else metres.
  std::optional<PlanarMeasure> planar;
  std::optional<GeographicLib::Geodesic> earth;
  std::optional<GeodesicMeasure> geodesic;
  auto choose = [&](const Layout& layout) -> Measure& {
    bool degrees = settings.units_given ? settings.units == Units::Degrees : layout.degrees;
    const Crs* crs = layout.crs;
    Ellipsoid ellipsoid = settings.ellipsoid.value_or(wgs84);
    if (crs && crs->kind == Crs::Kind::Geographic) ellipsoid = crs->ellipsoid;
#ifndef CONTOUR_AREA_NO_THREADS
    if (pipeline) pipeline->finish();  // the previous layer's measure is done with
#endif
    writer.wound_backwards = layout.wound_backwards;
    Measure* measure;
    if (degrees) {
      // Made per file, its arithmetic SSE2's on 32-bit x86, which a run in
      // metres never needs.
      earth.emplace(ellipsoid.a, ellipsoid.flattening());
      measure = &geodesic.emplace(sink, *earth, crs ? crs->degrees_per_unit : 1.0);
    } else if (crs) {
      measure = &planar.emplace(sink, crs->metres_per_unit);
    } else {
      measure = &planar.emplace(sink, settings.units);
    }
#ifndef CONTOUR_AREA_NO_THREADS
    if (pipeline) measure->measure_in(*pipeline);
#endif
    return *measure;
  };
  FileReader reader(settings.read, choose, sink);
#ifndef CONTOUR_AREA_NO_THREADS
  if (pipeline) reader.read_in(*pipeline);
#endif
  // Room for a line of the most points allowed, as WKT writes them.
  uint64_t points = settings.read.max_points < (1u << 24) ? settings.read.max_points : (1u << 24);
  size_t line_limit = static_cast<size_t>(points * 64 + 65536);
  // The output goes out before the program may wait for input: the
  // pipeline's, once its threads have handed on all that was read.
  Input input([&](uint8_t* buffer, size_t size, size_t* got) {
#ifndef CONTOUR_AREA_NO_THREADS
    if (pipeline) {
      reader.hand_on_lines();
      pipeline->submit();
    } else {
      output.flush();
    }
#else
    output.flush();
#endif
    return os_read(stream, buffer, size, got);
  });
  SysCode code = reader.read(input, line_limit, is_input ? nullptr : name);
#ifndef CONTOUR_AREA_NO_THREADS
  if (pipeline) pipeline->finish();
#endif
  if (!is_input) os_close_file(stream);
  if (code != 0) {
    writer.file_fault(io_message(code));
    return 2;
  }
  // A file named as a kind not read, which read as text to no avail (no
  // contour, or its first failed), is named as that kind after all.
  if (!is_input && !settings.read.format && !writer.unreadable &&
      (writer.contours == 0 || writer.first_failed))
    if (const UnreadKind* unread = unread_kind_named_by(name)) writer.file_fault(unread_message(*unread, name));
  CoordinateRange range = planar ? planar->range() : CoordinateRange();
#ifndef CONTOUR_AREA_NO_THREADS
  if (pipeline) range.add(pipeline->range());
#endif
  if (planar && range.looks_like_degrees())
    writer.note(std::string("warning: every coordinate lies within +-180 and +-90: "
                            "these look like degrees, not ") + units_text(settings.units) +
                " (-u deg measures them as degrees)");
  return writer.unreadable ? 2 : writer.failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  os_start();
  Extended::start();
  Settings settings = parse_arguments(argc, argv);
  one_place = os_same_place(StdStream::Output, StdStream::Error);
  std::unique_ptr<Printer> printer = settings.json
                                         ? json_lines_printer(output)
                                         : tsv_printer(output, settings.prefix == 1, settings.output_header);
  int status = 0;
  {
    // With more than one job, the areas are computed on other threads,
    // started once for every file; when none can start, on this one.
    Pipeline* threads = nullptr;
#ifndef CONTOUR_AREA_NO_THREADS
    std::optional<Pipeline> pipeline;
    if (settings.jobs > 1) {
      try {
        threads = &pipeline.emplace(settings.jobs, [] { output.flush(); });
      } catch (const std::system_error&) {
      }
    }
#endif
    for (const char* name : settings.files) {
      int file_status = read_file(name, settings, *printer, threads);
      if (file_status > status) status = file_status;
    }
  }
  output.flush();
  os_exit(status);
}
