// main.cpp - contour-areas: files in, through the reader of their format,
// into the measure, and out to the writer.
//
// Reads each file named (standard input for none or "-") and writes one line
// per contour or feature, in input order. A contour that cannot be computed
// keeps its line, with the reason in place of the area, and the reason also
// goes to standard error with the line it lies in. Exit status: 2 for a usage
// error, a file that cannot be read or output that cannot be written; else 1
// when any contour failed; else 0.
#include <getopt.h>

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
#include "formats.h"
#include "geodesic_measure.h"
#include "output.h"
#ifndef CONTOUR_AREA_NO_THREADS
#include "pipeline.h"
#else
class Pipeline;  // none: this build has no threads
#endif
#include "planar_measure.h"
#include "platform.h"
#include "reader.h"
#include "unread_kinds.h"

namespace {

// The help: the formats' own (formats.h) between its first lines and the
// options.
const char usage_head[] =
    "Usage: contour-areas [OPTION]... [FILE]...\n"
    "Write the signed area in hectares of every contour of each FILE, of one\n"
    "of these formats, told from the content:\n";
const char usage_options[] =
    "With no FILE, or when FILE is -, read standard input.\n"
    "Each line of output: ID<TAB>POINTS<TAB>HECTARES.\n"
    "\n"
    "  -f, --format=KIND        read every file as KIND, a format above\n"
    "  -u, --units=UNIT         the coordinates' unit, over any CRS's: m (metres,\n"
    "                           the default),\n"
    "                           ft (international feet, 0.3048 m), us-ft\n"
    "                           (US survey feet, 1200/3937 m) or deg (degrees,\n"
    "                           X the longitude and Y the latitude: the areas\n"
    "                           of geodesic polygons on the ellipsoid); a header\n"
    "                           naming longitude and latitude means deg\n"
    "  -e, --ellipsoid=NAME     the ellipsoid of degrees: WGS84 (the default),\n"
    "                           GRS80, Clarke1866, Clarke1880IGN, Bessel1841,\n"
    "                           Airy1830, International1924, Krassovsky1940, or\n"
    "                           A,INVF: the semi-major axis in metres and the\n"
    "                           inverse flattening (0 for a sphere)\n"
    "  -d, --delimiter=SEP      fields separated by SEP: tab, semicolon, comma\n"
    "                           or blanks (default: told from the first line)\n"
    "  -x, --x-field=FIELD      X in FIELD, a number from 1 or a header's name\n"
    "                           (default: the field a header names x, easting,\n"
    "                           east, e, longitude, lon, lng or long, else 1)\n"
    "  -y, --y-field=FIELD      Y in FIELD (default: the field a header names y,\n"
    "                           northing, north, n, latitude or lat, else 2)\n"
    "  -i, --id-field=FIELD     each contour's id from FIELD, as its format says\n"
    "                           above (default: the contour's number, or its\n"
    "                           format's own id)\n"
    "  -l, --layer=NAME         read the layer NAME of a file of layers (may\n"
    "                           repeat; default: every feature layer)\n"
    "      --header             the first line that is not a comment is a header\n"
    "      --no-header          there is no header line\n"
    "  -H, --with-filename      put the file name and a colon before each id\n"
    "  -h, --no-filename        never put the file name before the ids\n"
    "  -j, --jobs=N             compute the areas on N threads (default: one for\n"
    "                           each processor the run may use); the output is\n"
    "                           the same for every N\n"
    "      --max-points=N       a contour of more than N points is an error\n"
    "                           (default 10000000)\n"
    "      --output-header      first write the line id<TAB>points<TAB>hectares\n"
    "      --json               write each contour as a JSON object, a line each:\n"
    "                           id, points, hectares, error, file, layer and line\n"
    "  -q, --quiet              write no notes or warnings, only errors\n"
    "      --help               show this help and exit\n"
    "      --version            show the version and exit\n"
    "\n"
    "Exit status: 0 when every contour was computed, 1 when one was not,\n"
    "2 for a usage error, a file that cannot be read or output that cannot\n"
    "be written.\n";

const char version[] = "contour-areas 1.0.0\n";

enum LongOnly { Header = 256, NoHeader, MaxPoints, OutputHeader, Json, Help, Version };

const option long_options[] = {
    {"format", required_argument, nullptr, 'f'},
    {"units", required_argument, nullptr, 'u'},
    {"ellipsoid", required_argument, nullptr, 'e'},
    {"quiet", no_argument, nullptr, 'q'},
    {"json", no_argument, nullptr, Json},
    {"delimiter", required_argument, nullptr, 'd'},
    {"x-field", required_argument, nullptr, 'x'},
    {"y-field", required_argument, nullptr, 'y'},
    {"id-field", required_argument, nullptr, 'i'},
    {"layer", required_argument, nullptr, 'l'},
    {"header", no_argument, nullptr, Header},
    {"no-header", no_argument, nullptr, NoHeader},
    {"with-filename", no_argument, nullptr, 'H'},
    {"no-filename", no_argument, nullptr, 'h'},
    {"jobs", required_argument, nullptr, 'j'},
    {"max-points", required_argument, nullptr, MaxPoints},
    {"output-header", no_argument, nullptr, OutputHeader},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {nullptr, 0, nullptr, 0},
};

struct Settings {
  ReadOptions read;
  Units units = Units::Metres;
  bool units_given = false;
  std::optional<Ellipsoid> ellipsoid;  // -e, which means degrees
  int prefix = -1;  // -1: when there is more than one file
  bool output_header = false;
  bool json = false;
  bool quiet = false;
  unsigned jobs = 0;  // 0: one for each processor
  std::vector<const char*> files;
};

Output output;
// Standard output and error lead to one place (2>&1): each message goes
// after the lines before it, written out first, whatever the threads.
bool one_place = false;

[[noreturn]] void usage_error(const std::string& message) {
  write_error("contour-areas: " + message + "\nTry 'contour-areas --help' for more information.\n");
  os_exit(2);
}

// A whole decimal number from 1 up, or 0 for anything else.
uint64_t positive_number(const char* text) {
  uint64_t value = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9' || value > (UINT64_MAX - 9) / 10) return 0;
    value = value * 10 + static_cast<unsigned>(*p - '0');
  }
  return value;
}

FieldChoice field_choice(const char* text) {
  uint64_t number = positive_number(text);
  if (number > 0 && number <= UINT32_MAX) return {"", static_cast<uint32_t>(number)};
  if (!*text) usage_error("a field needs a number or a name");
  return {text, 0};
}

Separator separator_named(const char* name) {
  static const struct {
    const char* name;
    Separator separator;
  } names[] = {{"tab", Separator::Tab},         {"\t", Separator::Tab},
               {"semicolon", Separator::Semicolon}, {";", Separator::Semicolon},
               {"comma", Separator::Comma},     {",", Separator::Comma},
               {"blanks", Separator::Blanks},   {" ", Separator::Blanks}};
  for (const auto& n : names)
    if (strcmp(name, n.name) == 0) return n.separator;
  usage_error(std::string("unknown delimiter '") + name + "' (tab, semicolon, comma or blanks)");
}

Units units_named(const char* name) {
  if (strcmp(name, "m") == 0) return Units::Metres;
  if (strcmp(name, "ft") == 0) return Units::Feet;
  if (strcmp(name, "us-ft") == 0) return Units::UsSurveyFeet;
  if (strcmp(name, "deg") == 0) return Units::Degrees;
  usage_error(std::string("unknown units '") + name + "' (m, ft, us-ft or deg)");
}

const char* units_text(Units units) {
  switch (units) {
    case Units::Metres: return "metres";
    case Units::Feet: return "feet";
    case Units::UsSurveyFeet: return "US survey feet";
    case Units::Degrees: return "degrees";
  }
  return "";
}

const char short_options[] = ":f:u:e:qd:x:y:i:j:l:Hh";

Settings parse_arguments(int argc, char** argv) {
  Settings settings;
  ReadOptions& read = settings.read;
  opterr = 0;
  int c;
  while ((c = getopt_long(argc, argv, short_options, long_options, nullptr)) != -1) {
    switch (c) {
      case 'f':
        read.format = format_named(optarg);
        if (!read.format)
          usage_error(std::string("unknown format '").append(optarg).append("' (").append(format_names()).append(")"));
        break;
      case 'u':
        settings.units = units_named(optarg);
        settings.units_given = true;
        break;
      case 'e':
        settings.ellipsoid = ellipsoid_named(optarg);
        if (!settings.ellipsoid)
          usage_error(std::string("Invalid ellipsoid '") + optarg +
                      "': a name such as WGS84, or A,INVF with A above 0 and INVF 0 or at "
                      "least 50");
        break;
      case 'q': settings.quiet = true; break;
      case Json: settings.json = true; break;
      case 'd':
        read.separator = separator_named(optarg);
        read.separator_forced = true;
        break;
      case 'x': read.x_field = field_choice(optarg); break;
      case 'y': read.y_field = field_choice(optarg); break;
      case 'i': read.id_field = field_choice(optarg); break;
      case 'l': read.layers.push_back(optarg); break;
      case Header: read.header = 1; break;
      case NoHeader: read.header = 0; break;
      case 'H': settings.prefix = 1; break;
      case 'h': settings.prefix = 0; break;
      case 'j': {
        uint64_t jobs = positive_number(optarg);
        if (jobs == 0 || jobs > 1024) usage_error(std::string("invalid --jobs '") + optarg + "' (1 to 1024)");
        settings.jobs = static_cast<unsigned>(jobs);
        break;
      }
      case MaxPoints:
        read.max_points = positive_number(optarg);
        if (read.max_points == 0) usage_error(std::string("invalid --max-points '") + optarg + "'");
        break;
      case OutputHeader: settings.output_header = true; break;
      case Help:
        output.write(usage_head + formats_help() + usage_options);
        output.flush();
        os_exit(0);
      case Version:
        output.write(version);
        output.flush();
        os_exit(0);
      case ':':
        usage_error(std::string("option '") + argv[optind - 1] + "' needs an argument");
      default:
        usage_error(std::string("unknown option '") + argv[optind - 1] + "'");
    }
  }
  if (settings.ellipsoid) {
    if (settings.units_given && settings.units != Units::Degrees)
      usage_error(std::string("an ellipsoid is for degrees, not ") + units_text(settings.units));
    settings.units = Units::Degrees;
    settings.units_given = true;
  }
  read.units_given = settings.units_given;
  read.units_name = settings.ellipsoid ? "degrees on the ellipsoid -e names"
                                       : units_text(settings.units);
  if (settings.json && settings.output_header)
    usage_error("--output-header writes a header line, which JSON Lines have none of");
  for (int i = optind; i < argc; ++i) settings.files.push_back(argv[i]);
  if (settings.files.empty()) settings.files.push_back("-");
  if (settings.prefix < 0) settings.prefix = settings.files.size() > 1;
#ifdef CONTOUR_AREA_NO_THREADS
  if (settings.jobs > 1 && !settings.quiet)
    write_error("contour-areas: note: one thread computes here, as this build has no others\n");
  settings.jobs = 1;
#else
  if (settings.jobs == 0) settings.jobs = os_processors();
#endif
  return settings;
}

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
  Writer(const char* name, const Settings& settings)
      : name_(name), place_(name), settings_(settings) {
    if (settings.prefix == 1) prefix_ = name_ + ":";
  }

  void contour(const Contour& contour) override {
    if (contours++ == 0) first_failed = contour.fault != Fault::None;
    if (settings_.json) write_contour_json(output, name_, layer_ ? &*layer_ : nullptr, contour);
    else write_contour(output, prefix_, contour);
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
    prefix_.clear();
    if (settings_.prefix == 1) prefix_.append(name_).append(":");
    layer_.reset();
    if (name.empty()) return;
    place_.append(":").append(name);
    layer_.emplace(name);
    if (prefix_ids) prefix_.append(name).append(":");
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
  std::string prefix_;
  const Settings& settings_;
  bool warned_winding_ = false;  // once a file
};

// Reads one file, its areas computed on the pipeline's threads when there
// is one; returns the exit status it calls for.
int read_file(const char* name, const Settings& settings, [[maybe_unused]] Pipeline* pipeline) {
  StdStream stream = StdStream::Input;
  bool is_input = strcmp(name, "-") == 0;
  Writer writer(name, settings);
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
  if (settings.output_header) output.write("id\tpoints\thectares\n");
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
      int file_status = read_file(name, settings, threads);
      if (file_status > status) status = file_status;
    }
  }
  output.flush();
  os_exit(status);
}
