// geodesic_driver.cpp - the floor of bench/degrees: the least a program can
// do to measure a point list in degrees with GeographicLib. It reads FILE a
// line at a time, takes "LON LAT" with strtod, adds each point to a
// PolygonArea on WGS84 and, at a blank line or the end, writes
// ID<TAB>POINTS<TAB>HECTARES as contour-areas -u deg does. No checks: the
// input is bench/make-parcels --degrees's. Built as contour-areas is
// (CMakeLists.txt).
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: geodesic_driver FILE\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "r");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  const GeographicLib::Geodesic wgs84(6378137, 1 / 298.257223563);
  GeographicLib::PolygonArea polygon(wgs84);
  unsigned long ordinal = 0;
  auto write = [&] {
    double perimeter, area;
    unsigned points = polygon.Compute(false, true, perimeter, area);
    std::printf("%lu\t%u\t%.5f\n", ++ordinal, points, area / 10000);
    polygon.Clear();
  };
  char line[256];
  while (std::fgets(line, sizeof line, file)) {
    char* end;
    double lon = std::strtod(line, &end);
    if (end == line) {  // a blank line
      if (polygon.NumberPoints()) write();
      continue;
    }
    double lat = std::strtod(end, nullptr);
    polygon.AddPoint(lat, lon);
  }
  if (polygon.NumberPoints()) write();
  std::fclose(file);
  return 0;
}
