// fault.h - why a contour has no area: every reason contour-areas gives, with
// its text, and the reason for each failure of the core.
#pragma once

#include <cstdint>

class Exception;

enum class Fault : uint8_t {
  None,
  // A number or a step of the area.
  InvalidNumericInput,
  FloatingPointOverflow,
  InvalidFloatingPointOperation,
  // A line of a file.
  LineTooLong,
  MissingIdField,
  MissingXField,
  MissingYField,
  MissingGeometryField,
  // A geometry.
  MalformedWkt,
  NotAPolygon,
  NoGeometry,
  RingNotClosed,
  TooManyPoints,
  // A point in degrees.
  LatitudeOutOfRange,
  // A GeoJSON feature.
  MalformedJson,
  ValueTooLong,
  IdNotAValue,
  RingTooShort,
  // A Shapefile record or a GeoPackage geometry.
  RecordTruncated,
  MalformedShape,
  NoDbfRecord,
  NotGpkgGeometry,
  MalformedWkb,
  CoordinateNotFinite,
};

// "Invalid numeric input", "Ring not closed", ...; "" for None.
const char* fault_text(Fault fault);

// The fault of a contour that met a failure of the core: an overflow, an
// invalid operation or a number not of the syntax.
Fault fault_of(const Exception& failure);
