// ellipsoid.h - the earth model of areas in degrees: an ellipsoid by name,
// or by its semi-major axis and inverse flattening (-e).
#pragma once

#include <optional>
#include <string_view>

struct Ellipsoid {
  double a;                   // the semi-major axis, in metres
  double inverse_flattening;  // 0 for a sphere

  // The flattening, 1 / inverse_flattening, rounded once to double.
  double flattening() const;
};

inline constexpr Ellipsoid wgs84{6378137.0, 298.257223563};

// A name of the table (WGS84, GRS80, Clarke1866, Clarke1880IGN, Bessel1841,
// Airy1830, International1924, Krassovsky1940; in any case), or "A,INVF":
// A above 0, INVF 0 or at least 50, each a number of the dialogue's real
// syntax. Nothing for anything else.
std::optional<Ellipsoid> ellipsoid_named(std::string_view text);
