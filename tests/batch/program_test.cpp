// End to end: contour-areas run as a child process on files of a temporary
// folder (named on its command line, relative to the folder it starts in),
// its output, messages and exit status checked byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "folder.h"
#include "json_line.h"
#include "program.h"

namespace {

// Each run is a fresh child process started in the given folder, so the file names in the
// arguments need no path. The input reaches it through a pipe. Tests that need another kind of
// input, such as one that is reset or closed, call run_program themselves.
Outcome run_in(const Folder& folder, std::vector<std::string> arguments,
               const std::string& input = "", OutputSetup output = OutputSetup::Pipe) {
  return run_program(contour_areas(std::move(arguments), folder.path()), input, InputSetup::Pipe,
                     output);
}

// One file, f.txt, read with the options given.
struct FileCase {
  const char* name;
  std::vector<std::string> options;
  std::string content;
  std::string out;
  // Messages and status default to none and 0, so a case that stops after its output demands a
  // silent, successful run. A case that expects a message without a fault, such as a warning,
  // gives err alone and leaves the status at 0.
  std::string err = "";
  int status = 0;
};

// The same run of f.txt with --json: the same messages and exit status, and
// for each line of the TSV, in order, one JSON object of the same facts; a
// failed contour's line is the one its message on standard error gives.
void check_json_twin(const Folder& folder, std::vector<std::string> arguments, const Outcome& tsv,
                     const std::string& name) {
  arguments.insert(arguments.begin(), "--json");
  Outcome json = run_in(folder, arguments);
  EXPECT_EQ(json.err, tsv.err) << name;
  EXPECT_EQ(json.status, tsv.status) << name;
  std::vector<std::string> rows = lines_of(tsv.out), objects = lines_of(json.out);
  ASSERT_EQ(objects.size(), rows.size()) << name << "\n" << json.out;
  std::vector<std::string> messages;  // "LINE: reason" of each failed contour
  for (const std::string& message : lines_of(tsv.err))
    if (message.rfind("f.txt:", 0) == 0) messages.push_back(message.substr(6));
  size_t failed = 0;
  for (size_t k = 0; k < rows.size(); ++k) {
    std::optional<JsonObject> parsed = parse_json_object(objects[k]);
    ASSERT_TRUE(parsed) << name << ": not a JSON object: " << objects[k];
    JsonObject& o = *parsed;
    ASSERT_EQ(o.size(), 7u) << objects[k];
    for (const char* key : {"id", "points", "hectares", "error", "file", "layer", "line"})
      ASSERT_EQ(o.count(key), 1u) << name << ": no " << key << " in " << objects[k];
    size_t second_tab = rows[k].rfind('\t'), first_tab = rows[k].rfind('\t', second_tab - 1);
    std::string id = o["id"].text;
    for (char& c : id)
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    EXPECT_EQ(o["id"].kind, JsonValue::String) << objects[k];
    EXPECT_EQ(id, rows[k].substr(0, first_tab)) << name;
    EXPECT_EQ(o["points"].kind, JsonValue::Number) << objects[k];
    EXPECT_EQ(o["points"].text, rows[k].substr(first_tab + 1, second_tab - first_tab - 1)) << name;
    EXPECT_EQ(o["file"].text, "f.txt") << name;
    EXPECT_EQ(o["layer"].kind, JsonValue::Literal) << objects[k];
    EXPECT_EQ(o["layer"].text, "null") << objects[k];
    std::string result = rows[k].substr(second_tab + 1);
    if (o["error"].kind == JsonValue::Literal) {
      EXPECT_EQ(o["error"].text, "null") << objects[k];
      EXPECT_EQ(o["hectares"].kind, JsonValue::String) << objects[k];
      EXPECT_EQ(o["hectares"].text, result) << name;
      EXPECT_EQ(o["line"].text, "null") << objects[k];
    } else {
      EXPECT_EQ(o["error"].text, result) << name;
      EXPECT_EQ(o["hectares"].text, "null") << objects[k];
      EXPECT_EQ(o["hectares"].kind, JsonValue::Literal) << objects[k];
      ASSERT_LT(failed, messages.size()) << name;
      EXPECT_EQ(o["line"].kind, JsonValue::Number) << objects[k];
      EXPECT_EQ(o["line"].text + ": " + result, messages[failed++]) << name;
    }
  }
  EXPECT_EQ(failed, messages.size()) << name;
}

// Each case, also with --json (but for a case of --output-header, which
// JSON has none of).
void check(const std::vector<FileCase>& cases) {
  Folder folder;
  for (const FileCase& c : cases) {
    // All cases share one folder and one file name, so f.txt has to be written before the run of
    // each case. The twin run with --json then reads the same content.
    folder.write("f.txt", c.content);
    std::vector<std::string> arguments = c.options;
    arguments.push_back("f.txt");
    Outcome run = run_in(folder, arguments);
    // These are EXPECTs, so a case that fails does not keep those after it from running; the name
    // tells which one it was.
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(run.status, c.status) << c.name;
    // The program refuses --json together with --output-header as a usage error (see UsageErrors),
    // so such a twin would have no lines to compare.
    if (std::find(arguments.begin(), arguments.end(), "--output-header") == arguments.end())
      check_json_twin(folder, arguments, run, c.name);
  }
}

// 100 m squares, counter-clockwise (1 ha) and clockwise (-1 ha).
const std::string square = "0 0\n100 0\n100 100\n0 100\n";
// Both squares end with a line end, so one more "\n" between them makes the blank line that
// separates two contours in a point list.
const std::string square_cw = "0 0\n0 100\n100 100\n100 0\n";
// WKT repeats the first point to close the ring. That repetition is not counted: the results below
// show 4 points for this text.
const std::string wkt_square = "POLYGON((0 0,100 0,100 100,0 100,0 0))";
// Contours without an id are numbered from 1. The second area is negative because a point list
// keeps the sign of its direction.
const std::string two_squares_out = "1\t4\t1.00000\n2\t4\t-1.00000\n";

// Starts with the colon because a test puts the source before it, as in "contour-areas: f.txt" or
// "contour-areas: -".
const std::string degrees_warning =
    ": warning: every coordinate lies within +-180 and +-90: these look like degrees, not metres"
    " (-u deg measures them as degrees)\n";

// Every case holds the same two squares and expects the same bytes, so no layout may add a
// contour, lose a point or change a digit. The byte-order mark is a literal of its own because a
// hex escape takes in all hex digits after it, and the 0 of the first coordinate would become part
// of it.
TEST(Batch, PointListLayoutsReadTheSame) {
  check({
      {"blanks", {}, square + "\n" + square_cw, two_squares_out},
      {"several blank lines make no empty contour", {},
       "\n\n" + square + "\n \t\n\n" + square_cw + "\n\n", two_squares_out},
      {"comments, one inside a contour", {},
       "# parcels\n0 0\n100 0\n  # still the first\n100 100\n0 100\n\n# second\n" + square_cw,
       two_squares_out},
      {"CR LF", {}, "0 0\r\n100 0\r\n100 100\r\n0 100\r\n\r\n0 0\r\n0 100\r\n100 100\r\n100 0\r\n",
       two_squares_out},
      {"byte-order mark and CR LF", {},
       "\xEF\xBB\xBF" "0 0\r\n100 0\r\n100 100\r\n0 100\r\n\r\n0 0\r\n0 100\r\n100 100\r\n100 0",
       two_squares_out},
      {"no line end at the end", {}, square + "\n" + square_cw.substr(0, square_cw.size() - 1),
       two_squares_out},
      {"tabs", {}, "0\t0\n100\t0\n100\t100\n0\t100\n\n0\t0\n0\t100\n100\t100\n100\t0\n",
       two_squares_out},
      {"semicolons", {}, "0;0\n100;0\n100;100\n0;100\n\n0;0\n0;100\n100;100\n100;0\n",
       two_squares_out},
      {"commas, blanks around the fields", {},
       "0, 0\n100 ,0\n 100,100\n0,100 \n\n0,0\n0,100\n100,100\n100,0\n", two_squares_out},
      {"runs of blanks and tabs", {}, "  0   0\n100 \t 0\n100\t 100\n0 100\n\n" + square_cw,
       two_squares_out},
      {"a header", {}, "x,y\n0,0\n100,0\n100,100\n0,100\n\n0,0\n0,100\n100,100\n100,0\n",
       two_squares_out},
      {"a header after a comment and a blank line", {},
       "# survey\n\neast north\n" + square + "\n" + square_cw, two_squares_out},
  });
}

// The sign of a zero and the exponent form are part of what is compared. A single point gives
// -0.00000, and (0, 0), (1e40, 0), (0, 2e4) has 1e40 * 2e4 / 2 = 1e44 square metres, that is 1e40
// hectares, printed as 1.0E+0040.
TEST(Batch, PointListAreasAreTheDialogues) {
  // The dialogue's own results for the same points, without its padding.
  check({
      {"extended precision", {}, "39093.518 9530.917\n58680.030 17013.461\n89201.490 59854.231\n",
       "1\t3\t30536.15441\n"},
      {"one point", {}, "1000 1000\n", "1\t1\t-0.00000\n"},
      {"exponent form", {}, "0 0\n1e40 0\n0 2e4\n", "1\t3\t1.0E+0040\n"},
      {"infinite", {}, "1e9999 1\n0 1\n0 1\n0 -1\n", "1\t4\t+Inf\n"},
  });
  // The contour (0, 0), (a, 0), (0, 20000) has an area of a hectares.
  const struct {
    // The area is a * 20000 / 2 = 10000 * a square metres, so the hectares printed show directly
    // how the text of a was read. A negative a turns the triangle clockwise, hence -1.50000, and
    // 0.000015 shows the rounding to five decimals.
    const char* a;
    const char* hectares;
  } forms[] = {
      {"5", "5.00000"},     {"5.", "5.00000"},  {".5", "0.50000"},    {"5E+03", "5000.00000"},
      {"-1.5", "-1.50000"}, {"1e-5", "0.00001"}, {"0.000015", "0.00002"},
  };
  // The text of the number serves as the case's name, so a failure shows the form that was
  // misread.
  std::vector<FileCase> cases;
  for (const auto& form : forms)
    cases.push_back({form.a, {}, std::string("0 0\n") + form.a + " 0\n0 20000\n",
                     std::string("1\t3\t") + form.hectares + "\n"});
  check(cases);
}

TEST(Batch, WktFeatures) {
  check({
      {"one field, no header: ordinals", {}, wkt_square + "\nPOLYGON((0 0,0 100,100 100,100 0,0 0))\n",
       "1\t4\t1.00000\n2\t4\t1.00000\n"},
      {"a header and a quoted geometry", {},
       "id,wkt\nA,\"POLYGON ((0 0, 100 0, 100 100, 0 100, 0 0))\"\n", "A\t4\t1.00000\n"},
      {"commas within the parentheses", {}, "id,wkt\nA," + wkt_square + "\n", "A\t4\t1.00000\n"},
      {"geometry first, the id after it, semicolons", {},
       "wkt;name\n" + wkt_square + ";North\n", "North\t4\t1.00000\n"},
      {"quoted id with a comma and quotes, no header", {},
       "\"Lot 1, \"\"north\"\"\"," + wkt_square + "\n", "Lot 1, \"north\"\t4\t1.00000\n"},
      {"tab in a quoted id", {}, "\"a\tb\"," + wkt_square + "\n", "a b\t4\t1.00000\n"},
      {"CR in a quoted id", {}, "\"a\rb\"," + wkt_square + "\n", "a b\t4\t1.00000\n"},
      // Lines of 256 bytes, 257 and more, made in place or at length.
      {"ids of 244 and 245 bytes, a tab at the end", {},
       "\"" + std::string(244, 'a') + "\t\"," + wkt_square + "\n\"" + std::string(245, 'b') +
           "\t\"," + wkt_square + "\n",
       std::string(244, 'a') + " \t4\t1.00000\n" + std::string(245, 'b') + " \t4\t1.00000\n"},
      {"an id of 601 bytes with a tab and a CR", {},
       "\"" + std::string(300, 'x') + "\t" + std::string(299, 'y') + "\rz\"," + wkt_square + "\n",
       std::string(300, 'x') + " " + std::string(299, 'y') + " z\t4\t1.00000\n"},
      {"tabs", {}, "id\tgeometry\nA\t" + wkt_square + "\n", "A\t4\t1.00000\n"},
      {"byte-order mark, CR LF, comments and blank lines", {},
       "\xEF\xBB\xBF# features\r\n\r\nid,wkt\r\n\r\nA," + wkt_square + "\r\n# more\r\nB," + wkt_square +
           "\r\n",
       "A\t4\t1.00000\nB\t4\t1.00000\n"},
      {"multipolygon with a hole", {},
       "M,MULTIPOLYGON(((0 0,200 0,200 200,0 200,0 0),(50 50,50 150,150 150,150 50,50 50)),"
       "((300 0,400 0,400 100,300 100,300 0)))\n",
       "M\t12\t4.00000\n"},
      {"a clockwise hole in a clockwise polygon", {},
       "H,POLYGON((0 0,0 200,200 200,200 0,0 0),(50 50,150 50,150 150,50 150,50 50))\n",
       "H\t8\t3.00000\n"},
      {"empty", {},
       "E1,POLYGON EMPTY\nE2,MULTIPOLYGON EMPTY\nE3,MULTIPOLYGON(EMPTY,((0 0,100 0,100 100,0 100,0 0)))\n",
       "E1\t0\t0.00000\nE2\t0\t0.00000\nE3\t4\t1.00000\n"},
      {"Z, M and ZM, any case", {},
       "z,polygon z ((0 0 9,100 0 9,100 100 9,0 100 9,0 0 9))\n"
       "m,MultiPolygon M (((0 0 3,100 0 3,100 100 3,0 100 3,0 0 3)))\n"
       "zm,POLYGON ZM((0 0 1 2,100 0 1 2,100 100 1 2,0 100 1 2,0 0 1 2))\n",
       "z\t4\t1.00000\nm\t4\t1.00000\nzm\t4\t1.00000\n"},
      {"degenerate ring", {}, "D,POLYGON((0 0,100 0,200 0,0 0))\n", "D\t3\t0.00000\n"},
      // The dialogue gives 30536.15441 for these points in this order, and
      // -30536.15442 in the other.
      {"the dialogue's digits", {},
       "T,POLYGON((39093.518 9530.917,58680.030 17013.461,89201.490 59854.231,39093.518 9530.917))\n",
       "T\t3\t30536.15441\n"},
      {"the dialogue's digits without the sign", {},
       "T,POLYGON((39093.518 9530.917,89201.490 59854.231,58680.030 17013.461,39093.518 9530.917))\n",
       "T\t3\t30536.15442\n"},
  });
}

TEST(Batch, FieldsChosenByNumberOrName) {
  check({
      {"X and Y swapped", {"-x", "2", "-y", "1"}, square_cw, "1\t4\t1.00000\n"},
      {"X alone, on Y's field: a warning", {"-x", "2"}, "a 500\nb 600\nc 700\n",
       "1\t3\t-0.00000\n",
       "contour-areas: f.txt: warning: X and Y are both field 2: every area is zero\n"},
      {"X and Y after other fields", {"-x", "3", "-y", "4"},
       "a b 0 0\na b 100 0\na b 100 100\na b 0 100\n", "1\t4\t1.00000\n"},
      {"by name", {"-x", "E", "-y", "N"}, "N,E\n0,0\n0,100\n100,100\n100,0\n", "1\t4\t1.00000\n"},
      {"by name, long options", {"--x-field=east", "--y-field=north"},
       "id;north;east\np;0;0\np;0;100\np;100;100\np;100;0\n", "1\t4\t1.00000\n"},
      {"id field groups the points", {"-i", "1", "-x", "2", "-y", "3"},
       "A 0 0\nA 100 0\nA 100 100\nA 0 100\nB 0 0\nB 0 100\nB 100 100\nB 100 0\n",
       "A\t4\t1.00000\nB\t4\t-1.00000\n"},
      {"id field by name", {"-i", "parcel", "-x", "x", "-y", "y"},
       "parcel,x,y\nA,0,0\nA,100,0\nA,100,100\nA,0,100\nB,0,0\nB,0,100\nB,100,100\nB,100,0\n",
       "A\t4\t1.00000\nB\t4\t-1.00000\n"},
      {"a blank line still ends a contour", {"-i", "3"},
       "0 0 A\n100 0 A\n100 100 A\n0 100 A\n\n0 0 A\n0 100 A\n100 100 A\n100 0 A\n",
       "A\t4\t1.00000\nA\t4\t-1.00000\n"},
      {"an id that comes back is a new contour", {"-i", "3"},
       "0 0 A\n100 0 A\n100 100 A\n0 0 B\n0 0 A\n0 100 A\n100 100 A\n",
       "A\t3\t0.50000\nB\t1\t-0.00000\nA\t3\t-0.50000\n"},
      {"id field of WKT by number", {"-i", "3"}, "A," + wkt_square + ",first\n", "first\t4\t1.00000\n"},
      {"the largest field number", {"-x", "4294967295"}, square, "1\t4\tMissing X field\n",
       "f.txt:1: Missing X field\n", 1},
      {"a larger number is a name", {"-x", "4294967296"}, square, "",
       "contour-areas: f.txt: no field named '4294967296' in the header (the fields: '0', '0')\n", 2},
      {"id field of WKT by name", {"-i", "name"}, "id,wkt,name\n1," + wkt_square + ",North\n",
       "North\t4\t1.00000\n"},
  });
}

// A name given is the header's field of that name, else the only one of
// it in any case; a name that chooses none is refused with the fields
// there are, and nothing of the file is read.
TEST(Batch, FieldNamesMatchExactlyElseInAnyCase) {
  const std::string points = "0,0\n100,0\n100,100\n0,100\n";
  auto with_ids = [](const std::string& ids) {
    std::string text;
    for (const char* xy : {"0,0", "100,0", "100,100", "0,100"}) text += ids + "," + xy + "\n";
    return text;
  };
  std::string many_header, many_row;
  for (int i = 1; i <= 23; ++i) {
    many_header += "f" + std::to_string(i) + ",";
    many_row += "v,";
  }
  std::string twenty;
  for (int i = 1; i <= 20; ++i) twenty += (i > 1 ? ", 'f" : "'f") + std::to_string(i) + "'";
  check({
      {"the same name wins over another case", {"-q", "-i", "id"}, "ID,id,x,y\n" + with_ids("A,p"),
       "p\t4\t1.00000\n"},
      {"the same name wins, in upper case", {"-q", "-i", "ID"}, "id,ID,x,y\n" + with_ids("A,p"),
       "p\t4\t1.00000\n"},
      {"the only one in any case", {"-q", "-i", "parcel"}, "PARCEL,x,y\n" + with_ids("P7"),
       "P7\t4\t1.00000\n"},
      {"-x and -y in any case", {"-x", "Easting", "-y", "NORTHING"},
       "id,EASTING,northing\n" + with_ids("p"), "1\t4\t1.00000\n"},
      {"a WKT id in any case", {"-i", "Name"}, "id,wkt,name\n1," + wkt_square + ",North\n",
       "North\t4\t1.00000\n"},
      {"several in any case", {"-i", "id"}, "Id,ID,x,y\n" + with_ids("A,B"), "",
       "contour-areas: f.txt: -i 'id' matches more than one field in the header: 'Id', 'ID'\n", 2},
      {"several for -y", {"-x", "x", "-y", "lat"}, "x,LAT,Lat\n" + with_ids("0"), "",
       "contour-areas: f.txt: -y 'lat' matches more than one field in the header: 'LAT', 'Lat'\n",
       2},
      {"several WKT fields", {"-i", "NAME"}, "name,wkt,Name\n1," + wkt_square + ",North\n", "",
       "contour-areas: f.txt: -i 'NAME' matches more than one field in the header: 'name', "
       "'Name'\n",
       2},
      {"none: the fields listed", {"-i", "parcel"}, "id,name,x,y\n" + with_ids("A,B"), "",
       "contour-areas: f.txt: no field named 'parcel' in the header (the fields: 'id', 'name', "
       "'x', 'y')\n",
       2},
      {"none of WKT's", {"-i", "parcel"}, "id,name,wkt\n1,a," + wkt_square + "\n", "",
       "contour-areas: f.txt: no field named 'parcel' in the header (the fields: 'id', 'name', "
       "'wkt')\n",
       2},
      {"25 fields: 20 listed", {"-i", "parcel"}, many_header + "x,y\n" + many_row + points, "",
       "contour-areas: f.txt: no field named 'parcel' in the header (the fields: " + twenty +
           " and 5 more)\n",
       2},
      {"a tab in a name shown as a blank", {"-i", "parcel"},
       "\"pa\trcel\",x,y\n" + with_ids("A"), "",
       "contour-areas: f.txt: no field named 'parcel' in the header (the fields: 'pa rcel', 'x', "
       "'y')\n",
       2},
  });
}

// A comma can be the decimal sign wherever something else separates the fields. In the case of
// blanks the first line, "0 0", has no comma, which matters because a comma there would make
// commas the separator.
TEST(Batch, DecimalCommas) {
  // A 100.5 m by 100 m rectangle.
  const std::string out = "1\t4\t1.00500\n";
  // 100.5 * 100 = 10050 square metres, or 1.00500 ha. A comma that was dropped, or that cut the
  // number short, would show in the digits.
  check({
      {"semicolons", {}, "0;0\n100,5;0\n100,5;100\n0;100\n", out},
      {"tabs", {}, "0\t0\n100,5\t0\n100,5\t100\n0\t100\n", out},
      {"blanks", {}, "0 0\n100,5 0\n100,5 100\n0 100\n", out},
      {"a header and semicolons", {}, "x;y\n0;0\n100,5;0\n100,5;100\n0;100\n", out},
      {"commas separate: a point is the decimal point", {}, "0,0\n100.5,0\n100.5,100\n0,100\n", out},
  });
}

// Without -d the separator comes from the first line: a tab goes before a semicolon, a semicolon
// before a comma, and a comma before blanks. Each text below reads well with one separator and
// fails, or gives another meaning, with the one that its first line or the option would impose. In
// the case of tabs, the second line has no tab and so is a single field, which leaves Y missing.
TEST(Batch, DelimiterForced) {
  // The first line's comma, tab or semicolon would choose the separator.
  const std::string comma_first = "100,5 100\n0 100\n0 0\n100,5 0\n";
  // By tabs the first line's fields are "0;0;" and "first", and X is no number. By semicolons they
  // are 0, 0 and a third field that nothing uses.
  const std::string tab_first = "0;0;\tfirst\n100;0\n100;100\n0;100\n";
  // By semicolons the points are (0, 5), (100, 5), (100, 105) and (0, 105), with decimal commas: 1
  // ha. By commas the first field is "0;5", which is no number.
  const std::string semicolon_first = "0;5,0\n100;5,0\n100;105,0\n0;105,0\n";
  check({
      {"blanks", {"-d", "blanks"}, comma_first, "1\t4\t1.00500\n"},
      {"blanks told from the content", {}, comma_first, "1\t4\tInvalid numeric input\n",
       "f.txt:1: Invalid numeric input\n", 1},
      {"semicolon", {"--delimiter=semicolon"}, tab_first, "1\t4\t1.00000\n"},
      {"semicolon told from the content", {}, tab_first, "1\t4\tInvalid numeric input\n",
       "f.txt:1: Invalid numeric input\n", 1},
      {"a tab in the first line: tabs", {}, "1000 \t 0\n100   0\n100\t100\n",
       "1\t3\tMissing Y field\n", "f.txt:2: Missing Y field\n", 1},
      {"comma", {"-d", "comma"}, semicolon_first, "1\t4\tInvalid numeric input\n",
       "f.txt:1: Invalid numeric input\n", 1},
      {"semicolon told from the content", {}, semicolon_first, "1\t4\t1.00000\n"},
  });
}

// The same first line changes the result with its role. As a point, (1, 2) before the square takes
// 100 / 2 = 50 square metres away: 9950 square metres, or 0.99500 ha with 5 points. As a header it
// is skipped, and the square alone remains. The WKT cases show the same choice for features: a
// skipped polygon on one side, a header reported as "Not a polygon" on the other.
TEST(Batch, HeaderForced) {
  check({
      {"a numeric first line as a header", {"--header"}, "1 2\n" + square, "1\t4\t1.00000\n"},
      {"a numeric first line as a point", {}, "1 2\n" + square, "1\t5\t0.99500\n"},
      {"a header read as a point", {"--no-header"}, "x y\n" + square, "1\t5\tInvalid numeric input\n",
       "f.txt:1: Invalid numeric input\n", 1},
      {"WKT with a header of a geometry", {"--header"},
       "POLYGON((0 0,1 0,1 1,0 1,0 0)),skip\n" + wkt_square + ",A\n", "A\t4\t1.00000\n"},
      {"WKT without its header", {"--no-header"}, "id,wkt\nA," + wkt_square + "\n",
       "id\t0\tNot a polygon\nA\t4\t1.00000\n", "f.txt:1: Not a polygon\n", 1},
  });
}

TEST(Batch, ReasonsInPlaceOfTheArea) {
  // Long enough to be refused under the small --max-points of the two cases that use it. In WKT
  // the refused line gives no id, so its ordinal, 2, stands in for it, and reading resumes with C
  // on the line after.
  const std::string long_line(300000, '1');
  check({
      {"a number out of the syntax", {}, "0 0\n1000 0\n1x 1000\n0 1000\n",
       "1\t4\tInvalid numeric input\n", "f.txt:3: Invalid numeric input\n", 1},
      {"a coordinate beyond the double range", {}, "0 1000\n1e400 0\n0 0\n",
       "1\t3\tFloating point overflow\n", "f.txt:2: Floating point overflow\n", 1},
      {"an area beyond it: the contour's first line", {},
       "0 0\n100 0\n100 100\n\n# large\n1e200 1e200\n-1e200 1e200\n0 0\n",
       "1\t3\t0.50000\n2\t3\tFloating point overflow\n", "f.txt:6: Floating point overflow\n", 1},
      {"infinity times zero", {}, "\n1e9999 0\n0 0\n0 0\n", "1\t3\tInvalid floating point operation\n",
       "f.txt:2: Invalid floating point operation\n", 1},
      {"no X field", {"-x", "3", "-y", "1"}, "0 0 0\n100 0 0\n5 5\n", "1\t3\tMissing X field\n",
       "f.txt:3: Missing X field\n", 1},
      {"no Y field", {}, "0,1000\n100\n100,100\n", "1\t3\tMissing Y field\n",
       "f.txt:2: Missing Y field\n", 1},
      {"no id field", {"-i", "3"}, "0 0 a\n100 0 a\n100 100 a\n0 100\n",
       "a\t3\t0.50000\n\t1\tMissing id field\n", "f.txt:4: Missing id field\n", 1},
      {"no geometry field", {}, "id,wkt\nA," + wkt_square + "\nB\n",
       "A\t4\t1.00000\nB\t0\tMissing geometry field\n", "f.txt:3: Missing geometry field\n", 1},
      {"not a polygon", {}, "id,wkt\nA," + wkt_square + "\n\nC,LINESTRING(0 0,100 100)\n",
       "A\t4\t1.00000\nC\t0\tNot a polygon\n", "f.txt:4: Not a polygon\n", 1},
      {"ring not closed", {}, "id,wkt\nD,POLYGON((0 0,100 0,100 100,0 100))\n",
       "D\t4\tRing not closed\n", "f.txt:2: Ring not closed\n", 1},
      {"malformed WKT", {}, "id,wkt\nE,POLYGON((0 0,100 0,100 100,0 100,0 0)\n",
       "E\t4\tMalformed WKT\n", "f.txt:2: Malformed WKT\n", 1},
      {"too many points in a point list", {"--max-points", "3"}, square,
       "1\t4\tToo many points\n", "f.txt:4: Too many points\n", 1},
      {"as many points as allowed", {"--max-points=4"}, square, "1\t4\t1.00000\n"},
      {"too many points in a multipolygon", {"--max-points", "6"},
       "id,wkt\nA," + wkt_square + "\nB,MULTIPOLYGON(((0 0,100 0,100 100,0 100,0 0)),"
       "((200 0,300 0,300 100,200 100,200 0)))\n",
       "A\t4\t1.00000\nB\t8\tToo many points\n", "f.txt:3: Too many points\n", 1},
      {"a line too long in a point list", {"--max-points", "1"}, "1000 0\n\n" + long_line + "\n",
       "1\t1\t-0.00000\n2\t1\tLine too long\n", "f.txt:3: Line too long\n", 1},
      {"a line too long in WKT", {"--max-points", "1000"},
       "id,wkt\nA," + wkt_square + "\nB,POLYGON((" + long_line + "\nC," + wkt_square + "\n",
       "A\t4\t1.00000\n2\t0\tLine too long\nC\t4\t1.00000\n", "f.txt:3: Line too long\n", 1},
  });
}

// The input has a fault because only a message names the source: a single input puts no name in
// front of its results. Both ways of asking for standard input must call it "-".
TEST(Batch, StandardInputIsNamedWithADash) {
  Folder folder;
  // The first element is written with its type because the list's element type is deduced from it;
  // the braces of {"-"} alone would not tell it.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"-"}}) {
    Outcome run = run_in(folder, arguments, "0 1000\n1x 0\n0 0\n");
    EXPECT_EQ(run.out, "1\t3\tInvalid numeric input\n");
    EXPECT_EQ(run.err, "-:2: Invalid numeric input\n");
    EXPECT_EQ(run.status, 1);
  }
}

// A bad command line is refused as a whole: f.txt is good, yet nothing of it is printed. The
// status is 2, apart from the 1 of a contour's fault.
TEST(Batch, UsageErrors) {
  Folder folder;
  folder.write("f.txt", square);
  // The last number in the form of --max-points matters for its size: in 64 bits it would wrap
  // round to 1, a valid limit, so the overflow has to be noticed. --units=M shows that unit names
  // heed case, and "f.txt", "-x" an option whose value is missing.
  const std::vector<std::string> usages[] = {
      {"--bogus", "f.txt"},          {"-d", "pipe", "f.txt"},    {"--max-points", "0", "f.txt"},
      {"--max-points=ten", "f.txt"}, {"f.txt", "-x"},           {"-x", "", "f.txt"},
      {"--max-points=18446744073709551617", "f.txt"},  // 2^64 + 1
      {"-u", "yd", "f.txt"},         {"--units=M", "f.txt"},     {"--json", "--output-header", "f.txt"},
  };
  for (const std::vector<std::string>& arguments : usages) {
    Outcome run = run_in(folder, arguments);
    EXPECT_EQ(run.out, "") << arguments[0];
    // The reason after the program's name is left open, so its wording can change without touching
    // this test; the hint on a line of its own is fixed.
    EXPECT_EQ(run.err.rfind("contour-areas: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\nTry 'contour-areas --help' for more information.\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.status, 2) << arguments[0];
  }
}

TEST(Batch, UnreadableFilesAmongGoodOnes) {
  Folder folder;
  folder.write("a.txt", square);
  folder.write("b.txt", "0 1000\n1x 0\n");
  Outcome run = run_in(folder, {"a.txt", "missing.txt", "b.txt"});
  EXPECT_EQ(run.out, "a.txt:1\t4\t1.00000\nb.txt:1\t2\tInvalid numeric input\n");
  EXPECT_EQ(run.err, "contour-areas: missing.txt: File not found\nb.txt:2: Invalid numeric input\n");
  EXPECT_EQ(run.status, 2);

  // A folder is no file, whatever its name says; the file after it is
  // still read.
  std::filesystem::create_directory(folder.path() + "/lots.gpkg");
  std::filesystem::create_directory(folder.path() + "/lots.shp");
  for (const char* name : {".", "lots.gpkg", "lots.shp"}) {
    Outcome folder_run = run_in(folder, {name, "a.txt"});
    EXPECT_EQ(folder_run.out, "a.txt:1\t4\t1.00000\n");
    EXPECT_EQ(folder_run.err, "contour-areas: " + std::string(name) + ": Is a directory\n");
    EXPECT_EQ(folder_run.status, 2);
  }

  // A field named that the header does not have: nothing of the file is
  // read, in a point list or in WKT.
  folder.write("w.csv", "id,wkt\nA," + wkt_square + "\nB," + wkt_square + "\n");
  const std::vector<std::string> missing_fields[] = {{"-x", "east", "a.txt", "'0', '0'"},
                                                     {"-i", "code", "w.csv", "'id', 'wkt'"}};
  for (const std::vector<std::string>& arguments : missing_fields) {
    Outcome field_run = run_in(folder, {arguments[0], arguments[1], arguments[2]});
    EXPECT_EQ(field_run.out, "") << arguments[2];
    EXPECT_EQ(field_run.err, "contour-areas: " + arguments[2] + ": no field named '" + arguments[1] +
                                 "' in the header (the fields: " + arguments[3] + ")\n");
    EXPECT_EQ(field_run.status, 2) << arguments[2];
  }
}

// Input that fails after some of it was read: the contours it completed
// stand, the half-read one is not reported, and the run ends as for a file
// that cannot be read.
TEST(Batch, ReadFaultMidFile) {
  Folder folder;
  // The last line stops in the middle, without a line end: "100 1" may be the start of "100 100".
  // An area from these three points would look valid, so the contour has to be dropped and not
  // closed at the fault.
  Outcome run = run_program(contour_areas({"-"}, folder.path()), square + "\n0 0\n100 0\n100 1",
                            InputSetup::ResetAfterInput);
  EXPECT_EQ(run.out, "1\t4\t1.00000\n");
  // Wine reports the socket's reset as a pipe no longer connected.
  EXPECT_EQ(run.err, std::string("contour-areas: -: I/O error ") +
                         (program_runs_under_wine() ? "233" : "30") + "\n");
  // The same status as for a file that could not be opened, though a complete contour was printed.
  EXPECT_EQ(run.status, 2);
}

// With standard input closed, the file opened takes its descriptor, 0, and
// is read like any other.
TEST(Batch, FileOpenedWithStandardInputClosed) {
  Folder folder;
  folder.write("f.txt", square);
  // POSIX gives out the lowest free descriptor, which is why it is 0 here. Code that took 0 to
  // mean standard input, or no file, would fail this test.
  Outcome run = run_program(contour_areas({"f.txt"}, folder.path()), "", InputSetup::Closed);
  EXPECT_EQ(run.out, "1\t4\t1.00000\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// A failed write must not pass for success, even when the output is one short line. Standard
// output does not go to the pipe in this run, so run.out is not looked at.
TEST(Batch, OutputToAFullDisk) {
  Folder folder;
  folder.write("f.txt", square);
  Outcome run = run_in(folder, {"f.txt"}, "", OutputSetup::DevFull);
  EXPECT_EQ(run.err, "contour-areas: cannot write the output: Disk full\n");
  EXPECT_EQ(run.status, 2);
}

// The prefix comes with two or more files and stays away with one, unless -H or -h says otherwise;
// here -h is the short form of --no-filename, not of --help. The ordinals start again at 1 in each
// file, so b.txt:1 follows a.txt:1.
TEST(Batch, FileNamePrefix) {
  Folder folder;
  folder.write("a.txt", square);
  folder.write("b.txt", square_cw + "\n" + square);
  folder.write("w.csv", "id,wkt\nA," + wkt_square + "\n");
  const struct {
    std::vector<std::string> arguments;
    const char* out;
  } cases[] = {
      {{"a.txt"}, "1\t4\t1.00000\n"},
      {{"a.txt", "b.txt"}, "a.txt:1\t4\t1.00000\nb.txt:1\t4\t-1.00000\nb.txt:2\t4\t1.00000\n"},
      {{"-h", "a.txt", "b.txt"}, "1\t4\t1.00000\n1\t4\t-1.00000\n2\t4\t1.00000\n"},
      {{"--no-filename", "w.csv", "a.txt"}, "A\t4\t1.00000\n1\t4\t1.00000\n"},
      {{"-H", "a.txt"}, "a.txt:1\t4\t1.00000\n"},
      {{"--with-filename", "w.csv"}, "w.csv:A\t4\t1.00000\n"},
      {{"-H", "-"}, "-:1\t4\t-1.00000\n"},
      {{"a.txt", "-", "w.csv"}, "a.txt:1\t4\t1.00000\n-:1\t4\t-1.00000\nw.csv:A\t4\t1.00000\n"},
  };
  for (const auto& c : cases) {
    // The clockwise square is offered as standard input in every case. The cases that name "-"
    // show it by the area of -1; in the others it must leave no trace.
    Outcome run = run_in(folder, c.arguments, square_cw);
    EXPECT_EQ(run.out, c.out) << c.arguments[0];
    EXPECT_EQ(run.err, "") << c.arguments[0];
    EXPECT_EQ(run.status, 0) << c.arguments[0];
  }
}

// The header does not wait for a first contour: an empty file gives the header alone and still
// counts as a success.
TEST(Batch, OutputHeader) {
  Folder folder;
  folder.write("a.txt", square);
  folder.write("empty.txt", "");
  Outcome run = run_in(folder, {"--output-header", "a.txt"});
  EXPECT_EQ(run.out, "id\tpoints\thectares\n1\t4\t1.00000\n");
  EXPECT_EQ(run.status, 0);
  Outcome empty = run_in(folder, {"--output-header", "empty.txt"});
  EXPECT_EQ(empty.out, "id\tpoints\thectares\n");
  EXPECT_EQ(empty.err, "");
  EXPECT_EQ(empty.status, 0);
}

// The fifth decimal tells the two feet apart: 9.290304 ha prints as 9.29030 and 9.290341 ha as
// 9.29034. A hole of one square foot is about 0.0000093 ha, enough to move 9.290304 to 9.29029. In
// the case of the largest area, 1e154 * 1e154 / 2 = 5e307 square feet still fits a double, and
// converted to hectares it is about 4.6e302.
TEST(Batch, Units) {
  // A 1000 ft square: 10^6 square feet, 92903.04 m2 in international feet
  // and 92903.41161... m2 in US survey feet.
  const std::string points = "0 0\n1000 0\n1000 1000\n0 1000\n";
  const std::string wkt = "A,POLYGON((0 0,1000 0,1000 1000,0 1000,0 0),(0 0,0 1,1 1,1 0,0 0))\n";
  check({
      {"metres, the default", {}, points, "1\t4\t100.00000\n"},
      {"metres named", {"-u", "m"}, points, "1\t4\t100.00000\n"},
      {"feet", {"-u", "ft"}, points, "1\t4\t9.29030\n"},
      {"US survey feet", {"--units=us-ft"}, points, "1\t4\t9.29034\n"},
      {"feet, clockwise", {"-u", "ft"}, "0 0\n0 1000\n1000 1000\n1000 0\n", "1\t4\t-9.29030\n"},
      {"WKT in feet, a hole of one square foot", {"-u", "ft"}, wkt, "A\t8\t9.29029\n"},
      {"WKT in US survey feet", {"-u", "us-ft"}, wkt, "A\t8\t9.29033\n"},
      {"minus zero stays", {"-u", "us-ft"}, "500 500\n", "1\t1\t-0.00000\n"},
      {"an infinity stays", {"-u", "ft"}, "1e9999 1\n0 1\n0 1\n0 -1\n", "1\t4\t+Inf\n"},
      {"the largest area: no overflow, as it shrinks", {"-u", "ft"},
       "0 0\n1e154 0\n0 1e154\n", "1\t3\t4.6E+0302\n"},
      {"a fault is a fault in any unit", {"-u", "ft"}, "0 0\n1e200 1e200\n-1e200 1e200\n",
       "1\t3\tFloating point overflow\n", "f.txt:1: Floating point overflow\n", 1},
  });
  // The coordinates in the cases above reach beyond 180, so they bring no warning. This triangle
  // stays within the bounds, and the text must name feet where the default names metres.
  Folder folder;
  folder.write("f.txt", "0 0\n1 0\n1 1\n");
  // Feet that look like degrees are said to, in feet.
  Outcome small = run_in(folder, {"-u", "ft", "f.txt"});
  EXPECT_EQ(small.err,
            "contour-areas: f.txt: warning: every coordinate lies within +-180 and +-90: "
            "these look like degrees, not feet (-u deg measures them as degrees)\n");
}

// Each case has to give +1 ha; easting and northing exchanged would give -1. The note appears when
// the header's names lead to fields other than 1 and 2 as X and Y, so "x,y,z" is silent. A single
// known name, as in "Easting,Height,Code", moves nothing. In the last case of the test the options
// choose fields 3 and 2 against the header's x and y, which turns the square clockwise: -1 ha.
TEST(Batch, HeadersNameTheCoordinateFields) {
  // A 100 m square, counter-clockwise, as (easting, northing) in each layout.
  const std::string rows[] = {"0 0", "100 0", "100 100", "0 100"};
  const struct {
    const char* name;
    std::string header;
    std::string row;  // E and N stand for the easting and northing
    const char* note;  // the fields' part of the note, or none
  } cases[] = {
      {"a surveyor's export", "Point,Northing,Easting,Elevation,Code", "7,N,E,12.5,IP",
       "X from field 3 'Easting', Y from field 2 'Northing'"},
      {"x and y after an id", "id;X;Y", "p;E;N", "X from field 2 'X', Y from field 3 'Y'"},
      {"y before x", "y x", "N E", "X from field 2 'x', Y from field 1 'y'"},
      {"short names, blanks around them", "pt , N , E", "1,N,E", "X from field 3 'E', Y from field 2 'N'"},
      {"east and north", "code\tnorth\teast", "a\tN\tE", "X from field 3 'east', Y from field 2 'north'"},
      {"x and y taken before easting and northing", "easting,northing,x,y", "0,0,E,N",
       "X from field 3 'x', Y from field 4 'y'"},
      {"x first, y third", "x,z,y", "E,0,N", "X from field 1 'x', Y from field 3 'y'"},
      {"x and y in the fields taken anyway: no note", "x,y,z", "E,N,0", nullptr},
      {"a pair half named: fields 1 and 2", "Easting,Height,Code", "E,N,c", nullptr},
      {"no names of coordinates: fields 1 and 2", "a b", "E N", nullptr},
      {"no header: fields 1 and 2", "", "E N", nullptr},
  };
  for (const auto& c : cases) {
    // Without a header the text must start with the first point, not with an empty line.
    std::string content = c.header.empty() ? "" : c.header + "\n";
    for (const std::string& point : rows) {
      std::string e = point.substr(0, point.find(' ')), n = point.substr(point.find(' ') + 1);
      std::string row = c.row;
      // The first E and the first N of the template are replaced, so no other capital E or N may
      // stand before them in a row. The numbers put in have no letters, so the first replacement
      // cannot disturb the second. For the point "100 0", "7,N,E,12.5,IP" becomes
      // "7,0,100,12.5,IP".
      row.replace(row.find('E'), 1, e);
      row.replace(row.find('N'), 1, n);
      content += row + "\n";
    }
    std::string err = c.note ? std::string("contour-areas: f.txt: note: ") + c.note + "\n" : "";
    // A note leaves the status at 0, the default of FileCase, and check() repeats the run with
    // --json, which must print the same note.
    check({{c.name, {}, content, "1\t4\t1.00000\n", err}});
  }
  // Longitudes and latitudes are named too, and measured as degrees.
  check({{"longitude and latitude", {}, "lat,lon\n52.52,13.40\n52.52,13.41\n52.53,13.41\n",
          "1\t3\t37.76719\n",
          "contour-areas: f.txt: note: X from field 2 'lon', Y from field 1 'lat'\n"}});
  // Fields the options name are taken as named.
  check({{"-x and -y win", {"-x", "3", "-y", "2"}, "x,y,e\n0,0,0\n9,100,0\n9,100,100\n9,0,100\n",
          "1\t4\t-1.00000\n"}});
}

TEST(Batch, QuietSilencesNotesAndWarningsOnly) {
  check({
      {"a note and a warning", {"-q", "-u", "m"}, "lat,lon\n52.52,13.40\n52.52,13.41\n52.53,13.41\n",
       "1\t3\t0.00000\n"},
      {"a fault of a contour", {"--quiet"}, "0 0\n1 x\n", "1\t2\tInvalid numeric input\n",
       "f.txt:2: Invalid numeric input\n", 1},
      {"a fault of the file", {"-q", "-x", "east"}, "x,y\n0,0\n", "",
       "contour-areas: f.txt: no field named 'east' in the header (the fields: 'x', 'y')\n", 2},
  });
}

TEST(Batch, WktCollectionsAndNullGeometries) {
  const std::string square = "POLYGON((0 0,100 0,100 100,0 100,0 0))";
  check({
      {"a collection's polygons, other members skipped", {},
       "A,GEOMETRYCOLLECTION(POINT(1 2)," + square + ",LINESTRING(0 0,5 5),POINT EMPTY)\n",
       "A\t4\t1.00000\n"},
      {"nested, with a multipolygon: the net area", {},
       "D,GeometryCollection Z (MULTIPOLYGON Z(((0 0 1,200 0 1,200 200 1,0 200 1,0 0 1))),"
       "GEOMETRYCOLLECTION(POLYGON((0 0,100 0,100 100,0 100,0 0),(10 10,20 10,20 20,10 20,10 10))))\n",
       "D\t12\t4.99000\n"},
      {"a collection of empty polygons", {}, "P,GEOMETRYCOLLECTION(POLYGON EMPTY)\n",
       "P\t0\t0.00000\n"},
      {"no polygon in it", {},
       "A," + square + "\nB,GEOMETRYCOLLECTION(POINT(1 2),LINESTRING(0 0,1 1))\nC,GEOMETRYCOLLECTION EMPTY\n",
       "A\t4\t1.00000\nB\t0\tNot a polygon\nC\t0\tNot a polygon\n",
       "f.txt:2: Not a polygon\nf.txt:3: Not a polygon\n", 1},
      {"a member of no known type", {}, "A," + square + "\nG,GEOMETRYCOLLECTION(CIRCLE(1 2)," + square + ")\n",
       "A\t4\t1.00000\nG\t0\tMalformed WKT\n", "f.txt:2: Malformed WKT\n", 1},
      {"a member's fault", {}, "A," + square + "\nR,GEOMETRYCOLLECTION(POINT(1 2),POLYGON((0 0,1 0,1 1,0 1)))\n",
       "A\t4\t1.00000\nR\t4\tRing not closed\n", "f.txt:2: Ring not closed\n", 1},
      {"an empty geometry field, as ogr2ogr writes a null geometry", {},
       "id,wkt\nA," + square + "\nE,\nF,\"\"\nG, \n",
       "A\t4\t1.00000\nE\t0\tNo geometry\nF\t0\tNo geometry\nG\t0\tNo geometry\n",
       "f.txt:3: No geometry\nf.txt:4: No geometry\nf.txt:5: No geometry\n", 1},
  });
}

TEST(Batch, JsonLines) {
  Folder folder;
  folder.write("ids.csv",
               "id,wkt\n"
               "\"q\"\"uote\",POLYGON((0 0,100 0,100 100,0 100,0 0))\n"
               "back\\slash\x01,POLYGON((0 0,100 0,100 100,0 0))\n"
               "\"tab\tand\rCR\",POLYGON EMPTY\n"
               "Gr\xC3\xBCnfl\xC3\xA4" "che \xFF\xC3,POLYGON((0 0,1 0))\n");
  folder.write("b.txt", "0 0\n1e400 0\n");
  Outcome run = run_in(folder, {"--json", "-q", "ids.csv", "b.txt", "-"}, "0 0\n1 0\n1 1\n");
  EXPECT_EQ(run.out,
            "{\"id\":\"q\\\"uote\",\"points\":4,\"hectares\":\"1.00000\",\"error\":null,\"file\":\"ids.csv\",\"layer\":null,\"line\":null}\n"
            "{\"id\":\"back\\\\slash\\u0001\",\"points\":3,\"hectares\":\"0.50000\",\"error\":null,\"file\":\"ids.csv\",\"layer\":null,\"line\":null}\n"
            "{\"id\":\"tab\\tand\\rCR\",\"points\":0,\"hectares\":\"0.00000\",\"error\":null,\"file\":\"ids.csv\",\"layer\":null,\"line\":null}\n"
            "{\"id\":\"Gr\xC3\xBCnfl\xC3\xA4" "che \\ufffd\\ufffd\",\"points\":2,\"hectares\":null,\"error\":\"Ring of fewer than 4 positions\",\"file\":\"ids.csv\",\"layer\":null,\"line\":5}\n"
            "{\"id\":\"1\",\"points\":2,\"hectares\":null,\"error\":\"Floating point overflow\",\"file\":\"b.txt\",\"layer\":null,\"line\":2}\n"
            "{\"id\":\"1\",\"points\":3,\"hectares\":\"0.00005\",\"error\":null,\"file\":\"-\",\"layer\":null,\"line\":null}\n");
  EXPECT_EQ(run.err, "ids.csv:5: Ring of fewer than 4 positions\nb.txt:2: Floating point overflow\n");
  EXPECT_EQ(run.status, 1);
  for (const std::string& line : lines_of(run.out))
    EXPECT_TRUE(parse_json_object(line)) << line;
}

// Areas in degrees, each against GeographicLib's Planimeter (-w -p 10):
// square metres / 10,000, rounded to the decimals printed.
TEST(Batch, Degrees) {
  const std::string triangle = "13.40 52.52\n13.41 52.52\n13.41 52.53\n";  // 377671.91048 m2
  const std::string box = "0 0\n1 0\n1 1\n0 1\n";  // a degree square on the equator
  // Half a degree on each side, in the middle of the box. The case that uses it writes the outer
  // ring clockwise and the hole counter-clockwise, so that the result must come from magnitudes.
  const std::string hole = "0.25 0.25,0.75 0.25,0.75 0.75,0.25 0.75,0.25 0.25";
  check({
      {"-u deg", {"-u", "deg"}, triangle, "1\t3\t37.76719\n"},
      {"clockwise is negative", {"-u", "deg"}, "13.40 52.52\n13.41 52.53\n13.41 52.52\n",
       "1\t3\t-37.76719\n"},
      {"a header of longitude and latitude", {}, "Longitude;Latitude\n13,40;52,52\n13,41;52,52\n13,41;52,53\n",
       "1\t3\t37.76719\n"},
      {"-x and -y naming them", {"-x", "lon", "-y", "lat"}, "id,lat,lon\n7,52.52,13.40\n7,52.52,13.41\n7,52.53,13.41\n",
       "1\t3\t37.76719\n"},
      {"WGS84, the default", {"-u", "deg"}, box, "1\t4\t1230877.83615\n"},
      {"WGS84 named", {"-e", "wgs84"}, box, "1\t4\t1230877.83615\n"},
      {"GRS80", {"--ellipsoid=GRS80"}, box, "1\t4\t1230877.83611\n"},
      {"Clarke 1866", {"-e", "CLARKE1866"}, box, "1\t4\t1230812.59805\n"},
      {"Bessel 1841, by A,INVF", {"-u", "deg", "-e", "6377397.155,299.1528128"}, box,
       "1\t4\t1230617.07804\n"},
      {"a sphere", {"-e", "6371000,0"}, box, "1\t4\t1236399.77537\n"},
      {"the least inverse flattening", {"-e", "6378137,50"}, box, "1\t4\t1190111.06325\n"},
      {"an octant: a corner on the pole is in range", {"-u", "deg"}, "0 0\n90 0\n0 90\n",
       "1\t3\t6375820271.55111\n"},
      {"WKT: the outer ring's magnitude less the hole's", {"-u", "deg"},
       "A,\"POLYGON((0 0,0 1,1 1,1 0,0 0),(" + hole + "))\"\n", "A\t8\t923161.42248\n"},
      {"a latitude beyond 90", {"-u", "deg"}, "0 0\n1 0\n1 90.5\n\n" + triangle,
       "1\t3\tLatitude out of range\n2\t3\t37.76719\n", "f.txt:1: Latitude out of range\n", 1},
      {"a WKT latitude beyond -90", {"-u", "deg"}, "A,POLYGON((0 0,1 0,1 -91,0 0))\n",
       "A\t3\tLatitude out of range\n", "f.txt:1: Latitude out of range\n", 1},
      {"-u m keeps metres, and warns", {"-u", "m"}, "lon,lat\n0,0\n1,0\n1,1\n0,1\n",
       "1\t4\t0.00010\n", "contour-areas: f.txt" + degrees_warning},
  });
  Folder folder;
  folder.write("f.txt", box);
  // Zero and negative axes, an inverse flattening that is too small or negative, a missing or
  // unreadable one, an unknown name and no text at all. The message quotes the value as it was
  // given, and nothing of the good f.txt is printed.
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
           {"-e", "Mars"}, {"-e", "0,298"}, {"-e", "6378137,49.9"}, {"-e", "6378137,-300"},
           {"-e", "6378137"}, {"-e", ""}, {"-e", "6378137,x"}, {"-e", "-1,0"}}) {
    Outcome run = run_in(folder, {options[0], options[1], "f.txt"});
    EXPECT_EQ(run.out, "") << options[1];
    EXPECT_EQ(run.err.rfind("contour-areas: Invalid ellipsoid '" + options[1] + "'", 0), 0u) << run.err;
    EXPECT_EQ(run.status, 2) << options[1];
  }
  // The file is fine and so is the ellipsoid; it is the pair of options that is refused, for every
  // unit that measures on a plane.
  for (const char* units : {"m", "ft", "us-ft"}) {
    Outcome run = run_in(folder, {"-u", units, "-e", "GRS80", "f.txt"});
    EXPECT_EQ(run.err.rfind("contour-areas: an ellipsoid is for degrees", 0), 0u) << run.err;
    EXPECT_EQ(run.status, 2) << units;
  }
}

// The same digits on every processor and system: polygons from a 10 m plot
// to a continent, across the antimeridian and around the poles, each with
// its hectares in a comment before it (checked against Planimeter by
// planimeter_check.py).
TEST(Batch, DegreesOnEveryTarget) {
  // The folder's path is a string literal from the build, joined to the file's name at compile
  // time. The file serves twice: its comments give the wanted areas, and its whole text is the
  // program's input, which skips those comments.
  std::ifstream file(CONTOUR_AREA_TEST_DATA "/degrees.txt");
  ASSERT_TRUE(file) << CONTOUR_AREA_TEST_DATA "/degrees.txt";
  std::stringstream content;
  content << file.rdbuf();
  std::vector<std::string> wanted;
  // A comment holds an area if a minus or a digit is its third character: "# 12.5" yields "12.5",
  // while one that starts with a word is passed over. A remark in the file that began with a digit
  // would be taken for an area and upset the pairing. The size is tested first, so that line[2]
  // exists.
  for (const std::string& line : lines_of(content.str()))
    if (line.size() > 2 && line[0] == '#' && (line[2] == '-' || (line[2] >= '0' && line[2] <= '9')))
      wanted.push_back(line.substr(2));
  // Without this, a file that had lost its areas and contours would pass, as two empty lists are
  // equal.
  ASSERT_GT(wanted.size(), 30u);
  Folder folder;
  folder.write("f.txt", content.str());
  Outcome run = run_in(folder, {"-u", "deg", "f.txt"});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> rows = lines_of(run.out);
  ASSERT_EQ(rows.size(), wanted.size());
  // The text after the last tab is compared as it stands, without a tolerance, so one different
  // final digit fails.
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].substr(rows[i].rfind('\t') + 1), wanted[i]) << "contour " << i + 1;
}

// The bounds themselves still count as degrees, and one coordinate beyond them is enough to
// silence the warning. "Every coordinate" would also hold for none at all, so the empty polygon
// has to be kept out on purpose. A warning leaves the status at 0.
TEST(Batch, DegreesWarning) {
  const struct {
    const char* name;
    std::string content;
    bool warned;
  } cases[] = {
      {"longitudes and latitudes", "13.40 52.52\n13.41 52.52\n13.41 52.53\n", true},
      {"on the bounds", "-180 -90\n180 -90\n180 90\n", true},
      {"one latitude beyond", "13.40 52.52\n13.41 90.5\n13.41 52.53\n", false},
      {"one longitude beyond", "-180.5 0\n0 0\n0 1\n", false},
      {"WKT in degrees", "A,POLYGON((13.40 52.52,13.41 52.52,13.41 52.53,13.40 52.52))\n", true},
      {"no coordinates at all", "A,POLYGON EMPTY\n", false},
  };
  Folder folder;
  for (const auto& c : cases) {
    folder.write("f.txt", c.content);
    Outcome run = run_in(folder, {"f.txt"});
    EXPECT_EQ(run.err, c.warned ? "contour-areas: f.txt" + degrees_warning : "") << c.name;
    EXPECT_EQ(run.status, 0) << c.name;
  }
  // Each file is judged alone, standard input too.
  folder.write("metres.txt", square);
  // f.txt still holds the loop's last content, the empty polygon, and metres.txt has northings of
  // 100, beyond 90. The one warning therefore belongs to standard input, and neither neighbour
  // adds to it or takes it away.
  Outcome run = run_in(folder, {"metres.txt", "-", "f.txt"}, cases[0].content);
  EXPECT_EQ(run.err, "contour-areas: -" + degrees_warning);
}

TEST(Batch, HelpAndVersion) {
  Folder folder;
  Outcome help = run_in(folder, {"--help"});
  EXPECT_EQ(help.out.rfind("Usage: contour-areas [OPTION]... [FILE]...\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--max-points"), std::string::npos);
  // Every format of the build, and no line wider than 76 columns.
  for (const char* format : {"  points ", "  wkt ", "  geojson "})
    EXPECT_NE(help.out.find(format), std::string::npos) << format;
  for (const std::string& line : lines_of(help.out)) EXPECT_LE(line.size(), 76u) << line;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.status, 0);
  Outcome version = run_in(folder, {"--version"});
  EXPECT_EQ(version.out, "contour-areas 1.0.0\n");
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.status, 0);
}

TEST(Batch, ReaderGoneEndsTheRunQuietly) {
  Folder folder;
  std::string many;
  // Each blank line ends a contour of one point, and each contour gives at least 13 bytes, so the
  // output exceeds 650,000 bytes. That is more than a pipe commonly holds, so the program still
  // has lines to write when its reader goes.
  for (int k = 0; k < 50000; ++k) many += "0 0\n\n";
  folder.write("f.txt", many);
  Session session(false, contour_areas({"f.txt"}, folder.path()));
  EXPECT_FALSE(session.receive(10000, 1).empty());  // a first buffer has come
  session.close_output();
  Outcome run = session.finish();
  EXPECT_EQ(run.err, "");
  // 128 + 13, the shell's way to show an end by SIGPIPE, signal 13.
  EXPECT_EQ(run.status, 141);
}

// The number, from 1, of the first line where two texts differ.
size_t first_different_line(const std::string& a, const std::string& b) {
  // With both ends given, mismatch stops at the end of the shorter text, so a text cut short is
  // safe to compare. The line ends before that place are counted: for "a\nb\n" and "a\nc\n" the
  // place is 2, one line end comes before it, and the result is 2.
  size_t at = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  return static_cast<size_t>(std::count(a.begin(), a.begin() + static_cast<long>(at), '\n')) + 1;
}

// A file of more than two read buffers (256 KiB each), with a line across
// the end of the first: each read fills only the room left after the part of
// a line kept. A regular file, since a pipe brings less at a time.
TEST(Batch, AFileOfMoreThanTwoReadBuffers) {
  std::string file, out;
  // Runs until the file has 600000 bytes, which is 24000 contours and more than the 524288 bytes
  // of two buffers.
  for (int k = 1; file.size() < 600000; ++k) {
    // Byte 19 of a contour is the first of its last point, since the three lines before it take 4
    // + 6 + 8 = 18 bytes. The first buffer thus ends after the "0" of "0 100", and a reader that
    // lost or repeated that byte would change the contour.
    file += square + "\n";  // 25 bytes: 262144 = 10485 * 25 + 19
    out += std::to_string(k) + "\t4\t1.00000\n";
  }
  Folder folder;
  folder.write("f.txt", file);
  Outcome run = run_in(folder, {"f.txt"});
  // Compared with == inside EXPECT_TRUE, so that a failure names one line instead of printing both
  // texts in full.
  EXPECT_TRUE(run.out == out) << "the output differs from line " << first_different_line(run.out, out);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// Once the kind of file is known, from its first two lines that are neither
// blank nor comments, each contour's line is written before the next read:
// the output of a filter keeps pace with its input.
TEST(Batch, EachLineComesOutBeforeTheNextRead) {
  Folder folder;
  Session session(false, contour_areas({}, folder.path()));
  const std::string a = "A\t4\t1.00000\n", b = "B\t4\t1.00000\n";
  // The header and the first feature go together, because two lines are needed to settle the kind
  // of file. The input stays open after this, so A can only arrive if the program writes it while
  // more may come.
  session.send("id,wkt\nA," + wkt_square + "\n");
  EXPECT_EQ(session.receive(10000, a.size()), a);
  // From here one line of input is enough for one line of output.
  session.send("B," + wkt_square + "\n");
  EXPECT_EQ(session.receive(10000, b.size()), b);
  Outcome run = session.finish();
  // Both lines were received before, so anything left at the end would be a line written twice.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// Line k of the output answers contour k, across read and write buffers,
// with the failed ones among them; so do the line numbers on standard error.
TEST(Batch, LineKAnswersContourK) {
  // The areas repeat after 97 and 89 contours, the faults after 7 and 5. These periods share no
  // factor, so a line that was lost, doubled or moved would not go unnoticed.
  const int contours = 10000;
  std::string points, features, out, err;
  for (int k = 1; k <= contours; ++k) {
    std::string id = std::string("c") + std::to_string(k);
    std::string w = std::to_string((k % 97 + 1) * 100);  // k % 97 + 1 ha
    std::string area = std::to_string(k % 97 + 1) + ".00000";
    bool bad = k % 7 == 0;
    points += id + " 0 0\n" + id + " " + w + (bad ? "x" : "") + " 0\n" + id + " " + w + " 100\n" +
              id + " 0 100\n";
    out += "p.txt:" + id + "\t4\t" + (bad ? "Invalid numeric input" : area) + "\n";
    if (bad) err += "p.txt:" + std::to_string(4 * (k - 1) + 2) + ": Invalid numeric input\n";
  }
  for (int k = 1; k <= contours; ++k) {
    std::string id = std::string("f") + std::to_string(k);
    std::string w = std::to_string((k % 89 + 1) * 100);
    bool bad = k % 5 == 0;
    // A failed feature lacks its closing point. It still counts 4 points, as the closing one is
    // not counted in the good features either. There is no header and one feature to a line, so
    // its line number is k itself.
    features += id + ",POLYGON((0 0," + w + " 0," + w + " 100,0 100" + (bad ? "" : ",0 0") + "))\n";
    out += "w.csv:" + id + "\t4\t" +
           (bad ? "Ring not closed" : std::to_string(k % 89 + 1) + ".00000") + "\n";
    if (bad) err += "w.csv:" + std::to_string(k) + ": Ring not closed\n";
  }
  Folder folder;
  folder.write("p.txt", points);
  folder.write("w.csv", features);
  // The options hold for both files: the id comes from field 1 in each, while the choice of X and
  // Y leaves the WKT results as they are. The messages of p.txt come before those of w.csv, the
  // order in which err was built.
  Outcome run = run_in(folder, {"-i", "1", "-x", "2", "-y", "3", "p.txt", "w.csv"});
  EXPECT_TRUE(run.out == out) << "the output differs from line " << first_different_line(run.out, out);
  EXPECT_TRUE(run.err == err) << "standard error differs from line " << first_different_line(run.err, err);
  // Thousands of failed contours still make 1, since both files themselves could be read.
  EXPECT_EQ(run.status, 1);
}

}  // namespace
