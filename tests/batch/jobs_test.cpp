// contour-areas -j N: the same standard output, standard error and exit
// status for every number of threads, on every kind of file, in every unit,
// with failed contours among the good ones; the input cut into pieces at
// many places (by size in a file, by what each read brings from a pipe);
// and a reader that goes away.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "folder.h"
#include "program.h"

namespace {

// A point list of contours of 3 to 25 points, with comments, CRLF lines,
// and now and then a contour that fails: a number not of the syntax, too
// many points for --max-points 20, an area that overflows, and in degrees
// a latitude beyond 90. With ids, the id is a third field and no blank
// line separates the contours.
std::string point_list(int contours, bool degrees, bool ids) {
  std::string text = "# made for the -j tests\n";
  char line[128];
  for (int k = 0; k < contours; ++k) {
    int points = 3 + (k * 7) % 23;
    double x0 = degrees ? 10 + (k % 40) * 0.01 : 500000 + (k % 97) * 37.5;
    double y0 = degrees ? 45 + (k % 30) * 0.01 : 5500000 + (k % 89) * 12.25;
    double size = degrees ? 0.001 * (1 + k % 5) : 10.0 * (1 + k % 9);
    const char* end = k % 13 == 0 ? "\r\n" : "\n";
    for (int i = 0; i < points; ++i) {
      double angle = 6.283185307179586 * i / points;
      double x = x0 + size * __builtin_cos(angle), y = y0 + size * __builtin_sin(angle);
      if (k % 31 == 5 && i == 1) x = degrees ? x : 1e300;  // overflows
      if (k % 37 == 9 && i == 2) y = degrees ? 95 : y;     // beyond the pole
      if (k % 11 == 3 && i == points / 2) {
        snprintf(line, sizeof line, "%.3f 12.3.4", x);  // no number
      } else {
        snprintf(line, sizeof line, degrees ? "%.7f %.7f" : "%.3f %.3f", x, y);
      }
      text += line;
      if (ids) text += " P" + std::to_string(k);
      text += end;
      if (k % 17 == 4 && i == 0) text += "# a comment inside a contour\n";
    }
    if (!ids) text += k % 19 == 7 ? "\n\n\n" : "\n";
  }
  return text;
}

// A CSV of WKT polygons and multipolygons with holes, with a quoted field,
// malformed geometries, a row without the geometry and an overflow.
std::string wkt_csv(int rows, bool degrees) {
  std::string text = "id;name;wkt\n";
  char ring[256];
  for (int k = 0; k < rows; ++k) {
    double x = degrees ? 10 + (k % 40) * 0.01 : 500000 + (k % 97) * 37.5;
    double y = degrees ? 45 + (k % 30) * 0.01 : 5500000 + (k % 89) * 12.25;
    double s = degrees ? 0.002 : 20.0 + k % 7;
    snprintf(ring, sizeof ring, "(%.7f %.7f, %.7f %.7f, %.7f %.7f, %.7f %.7f, %.7f %.7f)", x, y,
             x + s, y, x + s, y + s, x, y + s, x, y);
    std::string r = ring;
    std::string id = "W" + std::to_string(k);
    if (k % 23 == 6) {
      text += id + ";\"a; quoted name\"\n";  // no geometry
    } else if (k % 29 == 8) {
      text += id + ";x;POLYGON ((0 0, 1 1\n";
    } else if (k % 41 == 10) {
      text += id + ";x;POLYGON ((0 0, 1e300 0, 1e300 1e300, 0 0))\n";
    } else if (k % 3 == 0) {
      snprintf(ring, sizeof ring, "(%.7f %.7f, %.7f %.7f, %.7f %.7f, %.7f %.7f)", x + s / 4,
               y + s / 4, x + s / 4, y + s / 2, x + s / 2, y + s / 2, x + s / 4, y + s / 4);
      text += id + ";\"multi\";MULTIPOLYGON ((" + r + ", " + ring + "), (" + r + "))\n";
    } else {
      text += id + ";plain;POLYGON (" + r + ")\n";
    }
  }
  return text;
}

// GeoJSON features, in degrees, with rings that do not close, too short
// rings and a coordinate that is a string.
std::string geojson(int features) {
  std::string text = "{\"type\": \"FeatureCollection\", \"features\": [\n";
  char ring[320];
  for (int k = 0; k < features; ++k) {
    double x = 10 + (k % 40) * 0.01, y = 45 + (k % 30) * 0.01, s = 0.002;
    snprintf(ring, sizeof ring, "[[%.7f, %.7f], [%.7f, %.7f], [%.7f, %.7f], [%.7f, %.7f], [%.7f, %.7f]]",
             x, y, x + s, y, x + s, y + s, x, y + s, x, k % 19 == 4 ? y + s / 2 : y);
    std::string coordinates = std::string("[") + ring + "]";
    if (k % 23 == 5) coordinates = "[[[1, 2], [3, 4], [1, 2]]]";
    if (k % 29 == 6) coordinates = "[[[\"1\", 2], [3, 4], [5, 6], [1, 2]]]";
    const char* type = k % 4 == 0 ? "MultiPolygon" : "Polygon";
    if (k % 4 == 0) coordinates = "[" + coordinates + "]";
    text += std::string(k ? "," : "") + "{\"type\": \"Feature\", \"id\": \"G" + std::to_string(k) +
            "\", \"properties\": {\"n\": " + std::to_string(k) + "}, \"geometry\": {\"type\": \"" +
            type + "\", \"coordinates\": " + coordinates + "}}\n";
  }
  return text + "]}\n";
}

std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(CONTOUR_AREA_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Case {
  const char* file;
  std::vector<std::string> options;
};

// Each file read with each option set (which may name more files), -j 1
// against 2, 3 and 8.
void expect_same_for_any_jobs(const Folder& folder, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.options;
    arguments.push_back(c.file);
    auto run = [&](int jobs) {
      std::vector<std::string> with_jobs = {"-j", std::to_string(jobs)};
      with_jobs.insert(with_jobs.end(), arguments.begin(), arguments.end());
      return run_program(contour_areas(with_jobs, folder.path()), "");
    };
    Outcome one = run(1);
    EXPECT_NE(one.out, "") << c.file;
    EXPECT_NE(one.err, "") << c.file << ": each file has contours that fail";
    for (int jobs : {2, 3, 8}) {
      Outcome many = run(jobs);
      std::string name = std::string(c.file) + " -j " + std::to_string(jobs);
      for (const std::string& option : c.options) name += " " + option;
      EXPECT_TRUE(many.out == one.out) << name;
      EXPECT_EQ(many.err, with_jobs_note(one.err, jobs)) << name;
      EXPECT_EQ(many.status, one.status) << name;
    }
  }
}

TEST(BatchJobs, LinesOfEveryKindAndUnit) {
  Folder folder;
  folder.write("m.txt", point_list(6000, false, false));
  folder.write("deg.txt", point_list(3000, true, false));
  folder.write("ids.txt", point_list(3000, false, true));
  folder.write("m.csv", wkt_csv(8000, false));
  std::string last_without_lf = wkt_csv(3000, false);
  folder.write("nolf.csv", last_without_lf.substr(0, last_without_lf.size() - 1));
  folder.write("deg.csv", wkt_csv(3000, true));
  folder.write("small.txt", "0 0\n1 0\n1 1\n");  // looks like degrees
  expect_same_for_any_jobs(folder, {
      {"m.txt", {"--max-points", "20"}},
      {"m.txt", {"-u", "ft", "--json"}},
      {"m.txt", {"-u", "us-ft", "--max-points", "20"}},
      {"deg.txt", {"-u", "deg"}},
      {"deg.txt", {"-e", "Clarke1866", "--max-points", "20"}},
      {"ids.txt", {"-i", "3", "--max-points", "20"}},
      {"m.csv", {"--max-points", "20"}},
      {"m.csv", {"-u", "ft", "-i", "name"}},
      {"deg.csv", {"-u", "deg", "--json"}},
      {"nolf.csv", {}},
      // Several files through the same threads, one of them missing.
      {"m.txt", {"--max-points", "20", "ids.txt", "missing.txt", "small.txt", "m.csv", "nolf.csv"}},
  });
}

TEST(BatchJobs, GeoJsonShapefilesAndGeoPackages) {
  Folder folder;
  folder.write("f.geojson", geojson(4000));
  std::vector<Case> cases = {{"f.geojson", {}}, {"f.geojson", {"-u", "m", "--json"}}};
  if (!program_runs_under_node()) {
    // The committed fixtures, and a Shapefile whose last record is cut short.
    for (const char* name : {"ft", "nad27"})
      for (const char* ext : {".shp", ".dbf", ".prj", ".cpg"})
        folder.write(std::string(name) + ext, read_fixture(std::string("gis/") + name + ext));
    std::string cut = read_fixture("gis/nad27.shp");
    folder.write("cut.shp", cut.substr(0, cut.size() - 9));
    folder.write("layers.gpkg", read_fixture("gis/layers.gpkg"));
    cases.push_back({"ft.shp", {"-i", "name", "--json"}});
    cases.push_back({"cut.shp", {}});
    cases.push_back({"layers.gpkg", {"--max-points", "4"}});
    cases.push_back({"layers.gpkg", {"-u", "deg", "-H"}});
    cases.push_back({"f.geojson", {"layers.gpkg", "cut.shp", "ft.shp"}});
  }
  expect_same_for_any_jobs(folder, cases);
}

// Two files of every kind in turn, the first with faults, notes and
// warnings among its contours: what the threads have of the first file is
// done with before the second begins, whatever its kind (a line file ended
// with nothing left to hand on once left the second file's first contour to
// be read with the first file's reader, which was gone by then).
TEST(BatchJobs, EveryOrderedPairOfKinds) {
  Folder folder;
  folder.write("points.txt", "0 0\n1 0\n1 1\n\n0 0\n1 x\n1 1\n\n2 2\n3 2\n3 3\n");
  folder.write("rows.csv", wkt_csv(40, false));
  folder.write("f.geojson", geojson(40));
  std::vector<std::string> kinds = {"points.txt", "rows.csv", "f.geojson", "-"};
  if (!program_runs_under_node()) {
    for (const char* ext : {".dbf", ".prj", ".cpg"})
      folder.write(std::string("cut") + ext, read_fixture(std::string("gis/nad27") + ext));
    std::string cut = read_fixture("gis/nad27.shp");
    folder.write("cut.shp", cut.substr(0, cut.size() - 9));
    folder.write("layers.gpkg", read_fixture("gis/layers.gpkg"));
    kinds.insert(kinds.end(), {"cut.shp", "layers.gpkg"});
  }
  const std::string input = point_list(20, false, false);
  for (const std::string& first : kinds) {
    for (const std::string& second : kinds) {
      if (first == "-" && second == "-") continue;  // standard input is read once
      auto run = [&](int jobs) {
        return run_program(
            contour_areas({"-j", std::to_string(jobs), "--max-points", "20", first, second},
                          folder.path()),
            input);
      };
      Outcome one = run(1);
      EXPECT_NE(one.err, "") << first << " " << second;
      for (int jobs : {2, 3, 8}) {
        Outcome many = run(jobs);
        std::string name = first + " " + second + " -j " + std::to_string(jobs);
        EXPECT_TRUE(many.out == one.out) << name;
        EXPECT_EQ(many.err, with_jobs_note(one.err, jobs)) << name;
        EXPECT_EQ(many.status, one.status) << name;
      }
    }
  }
}

// Standard output and error as one pipe (2>&1): each message comes after
// the lines before it, for every number of threads.
TEST(BatchJobs, OneStreamForOutputAndErrors) {
  Folder folder;
  folder.write("points.txt", "0 0\n1 0\n1 1\n\n0 0\n1 x\n1 1\n\n2 2\n3 2\n3 3\n");
  folder.write("m.txt", point_list(3000, false, false));
  folder.write("rows.csv", wkt_csv(3000, false));
  folder.write("f.geojson", geojson(2000));
  std::vector<std::vector<std::string>> runs = {
      {"points.txt"}, {"--max-points", "20", "m.txt", "rows.csv", "f.geojson", "missing.txt"}};
  if (!program_runs_under_node()) {
    for (const char* ext : {".shp", ".dbf", ".prj", ".cpg"})
      folder.write(std::string("nad27") + ext, read_fixture(std::string("gis/nad27") + ext));
    folder.write("layers.gpkg", read_fixture("gis/layers.gpkg"));
    runs.push_back({"--max-points", "4", "nad27.shp", "layers.gpkg", "m.txt"});
  }
  auto run = [&](int jobs, const std::vector<std::string>& files) {
    std::vector<std::string> arguments = {"-j", std::to_string(jobs)};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return run_program(contour_areas(arguments, folder.path()), "", InputSetup::Pipe,
                       OutputSetup::OneWithError);
  };
  EXPECT_EQ(run(1, runs[0]).out,
            "1\t3\t0.00005\n2\t3\tInvalid numeric input\npoints.txt:6: Invalid numeric input\n"
            "3\t3\t0.00005\ncontour-areas: points.txt: warning: every coordinate lies within "
            "+-180 and +-90: these look like degrees, not metres (-u deg measures them as "
            "degrees)\n");
  for (const auto& files : runs) {
    Outcome one = run(1, files);
    EXPECT_NE(one.out.find("Invalid numeric input\n"), std::string::npos) << files.back();
    for (int jobs : {2, 3, 8}) {
      Outcome many = run(jobs, files);
      EXPECT_TRUE(many.out == with_jobs_note(one.out, jobs)) << files.back() << " -j " << jobs;
      EXPECT_EQ(many.status, one.status) << files.back() << " -j " << jobs;
    }
  }
}

// Through a pipe in pieces of 1 to 97 bytes, a moment apart: each read
// brings what has come, and the lines are cut there.
TEST(BatchJobs, CutWhereverAReadEnds) {
  const std::string inputs[][2] = {
      {point_list(150, false, false), "--max-points=20"},
      {point_list(150, false, true), "-i3"},
      {wkt_csv(300, false), "--max-points=20"},
  };
  for (const auto& [input, option] : inputs) {
    Folder folder;
    Outcome one = run_program(contour_areas({"-j1", option}, folder.path()), input);
    for (int jobs : {2, 3}) {
      Session session(false, contour_areas({"-j" + std::to_string(jobs), option}, folder.path()));
      std::string out;
      unsigned seed = 12345u + static_cast<unsigned>(jobs);
      for (size_t at = 0; at < input.size();) {
        seed = seed * 1103515245u + 12345u;
        size_t size = 1 + (seed >> 16) % 97;
        session.send(input.substr(at, size));
        at += size;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        out += session.receive(0);
      }
      Outcome many = session.finish();
      EXPECT_TRUE(out + many.out == one.out) << option << " -j " << jobs;
      EXPECT_EQ(many.err, with_jobs_note(one.err, jobs)) << option << " -j " << jobs;
      EXPECT_EQ(many.status, one.status) << option << " -j " << jobs;
    }
  }
}

// A reader that goes away: the quiet end of one thread, with standard error
// the start of the whole run's.
TEST(BatchJobs, ReaderGoneEndsTheRunQuietly) {
  Folder folder;
  folder.write("f.txt", point_list(40000, false, false));
  Outcome whole = run_program(contour_areas({"-j1", "--max-points=20", "f.txt"}, folder.path()), "");
  Session session(false, contour_areas({"-j3", "--max-points=20", "f.txt"}, folder.path()));
  EXPECT_FALSE(session.receive(10000, 1).empty());  // a first buffer has come
  session.close_output();
  Outcome run = session.finish();
  EXPECT_EQ(run.status, 141);
  std::string err = with_jobs_note(whole.err, 3);
  EXPECT_LT(run.err.size(), err.size());
  EXPECT_EQ(err.compare(0, run.err.size(), run.err), 0) << run.err;
}

}  // namespace
