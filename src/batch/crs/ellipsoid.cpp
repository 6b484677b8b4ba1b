// ellipsoid.cpp - the table of named ellipsoids, with the parameters PROJ
// gives them, and the A,INVF form.
//
// The flattening is the only arithmetic here. It must be the double nearest
// 1/INVF on every processor, so on 32-bit x86 this file is compiled to
// divide in SSE2, as the geodesic library is (CMakeLists.txt).
#include "ellipsoid.h"

#include "fields.h"

double Ellipsoid::flattening() const {
  return inverse_flattening == 0 ? 0 : 1 / inverse_flattening;
}

namespace {

struct Named {
  std::string_view name;
  Ellipsoid ellipsoid;
};

const Named table[] = {
    {"WGS84", wgs84},
    {"GRS80", {6378137.0, 298.257222101}},
    // From its semi-minor axis, 6356583.8 m: a / (a - b) in doubles.
    {"Clarke1866", {6378206.4, 294.9786982138982}},
    {"Clarke1880IGN", {6378249.2, 293.4660212936269}},
    {"Bessel1841", {6377397.155, 299.1528128}},
    {"Airy1830", {6377563.396, 299.3249646}},
    {"International1924", {6378388.0, 297.0}},
    {"Krassovsky1940", {6378245.0, 298.3}},
};

}  // namespace

std::optional<Ellipsoid> ellipsoid_named(std::string_view text) {
  for (const Named& named : table)
    if (same_in_any_case(text, named.name)) return named.ellipsoid;
  size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  Coordinate a = read_coordinate(text.substr(0, comma), false);
  Coordinate inverse = read_coordinate(text.substr(comma + 1), false);
  if (a.fault != Fault::None || inverse.fault != Fault::None) return std::nullopt;
  if (!(a.value > 0) || !(inverse.value == 0 || inverse.value >= 50)) return std::nullopt;
  return Ellipsoid{a.value, inverse.value};
}
