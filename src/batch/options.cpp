// options.cpp - contour-areas' options, its help and its usage errors.
#include "options.h"

#include <getopt.h>

#include <cstring>
#include <string>

#include "formats.h"
#include "output.h"
#include "platform.h"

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


[[noreturn]] void write_and_exit(const std::string& text) {
  static Output out;
  out.write(text);
  out.flush();
  os_exit(0);
}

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

Units units_option(const char* name) {
  Units units;
  if (!units_named(name, &units)) usage_error(std::string("unknown units '") + name + "' (m, ft, us-ft or deg)");
  return units;
}


const char short_options[] = ":f:u:e:qd:x:y:i:j:l:Hh";

}  // namespace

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
        settings.units = units_option(optarg);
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
      case Help: write_and_exit(usage_head + formats_help() + usage_options);
      case Version: write_and_exit(version);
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

