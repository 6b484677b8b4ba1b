// crs.h - what a coordinate reference system's WKT tells of areas: whether
// the coordinates are degrees of longitude and latitude on an ellipsoid, or
// planar in a linear unit; and the CRS's name.
//
// Read are WKT 1, in OGC's dialect and ESRI's (.prj files), and WKT 2, and
// only what the areas need: the kind, the ellipsoid, the unit. A compound
// CRS is read for its horizontal part. AXIS order is not read: coordinates
// are always X then Y as the formats store them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ellipsoid.h"

struct Crs {
  enum class Kind : uint8_t { Geographic, Projected };
  Kind kind = Kind::Projected;
  std::string name;  // the CRS's own, as the text gives it (a compound's, for one)
  std::string unit_name;       // its coordinates' unit's, empty when none is named
  std::string ellipsoid_name;  // a geographic CRS's ellipsoid's
  // Geographic: the ellipsoid, and the degrees in one angular unit (exactly
  // 1 for the degree, 0.9 for the grad). A projected CRS leaves them so.
  Ellipsoid ellipsoid{};
  double degrees_per_unit = 1.0;
  // Projected: the metres in one linear unit: exactly 1, 0.3048 or
  // 1200.0 / 3937.0 for a factor within one part in 10^12 of one of them,
  // else the factor as given. A geographic CRS leaves it so.
  double metres_per_unit = 1.0;
  // Web Mercator (EPSG:3857 and its aliases), whose planar areas are far
  // from true ones.
  bool web_mercator = false;
};

// The CRS the text defines, or nothing when it cannot be read as one that
// areas can be measured in (garbage, a geocentric or engineering CRS, a
// missing unit or ellipsoid). In WKT 2 a geographic CRS that gives no
// angular unit at all is in degrees; the ellipsoid must be one -e takes (a
// above 0, inverse flattening 0 or at least 50). A BOUNDCRS is read as its
// source CRS, under that CRS's name. Numbers are read by read_coordinate
// (fields.h), which Extended::start() readies. crs.cpp tells the rest.
std::optional<Crs> read_crs(std::string_view text);
