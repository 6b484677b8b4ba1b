// fault.cpp - the texts of the faults, and the fault of a core failure.
#include "fault.h"

#include <cstring>

#include "failure.h"

const char* fault_text(Fault fault) {
  switch (fault) {
    case Fault::None: return "";
    case Fault::InvalidNumericInput: return "Invalid numeric input";
    case Fault::FloatingPointOverflow: return "Floating point overflow";
    case Fault::InvalidFloatingPointOperation: return "Invalid floating point operation";
    case Fault::LineTooLong: return "Line too long";
    case Fault::MissingIdField: return "Missing id field";
    case Fault::MissingXField: return "Missing X field";
    case Fault::MissingYField: return "Missing Y field";
    case Fault::MissingGeometryField: return "Missing geometry field";
    case Fault::MalformedWkt: return "Malformed WKT";
    case Fault::NotAPolygon: return "Not a polygon";
    case Fault::NoGeometry: return "No geometry";
    case Fault::RingNotClosed: return "Ring not closed";
    case Fault::TooManyPoints: return "Too many points";
    case Fault::LatitudeOutOfRange: return "Latitude out of range";
    case Fault::MalformedJson: return "Malformed JSON";
    case Fault::ValueTooLong: return "Value too long";
    case Fault::IdNotAValue: return "Id not a value";
    case Fault::RingTooShort: return "Ring of fewer than 4 positions";
    case Fault::RecordTruncated: return "Record truncated";
    case Fault::MalformedShape: return "Malformed shape record";
    case Fault::NoDbfRecord: return "No DBF record";
    case Fault::NotGpkgGeometry: return "Not a GeoPackage geometry";
    case Fault::MalformedWkb: return "Malformed WKB";
    case Fault::CoordinateNotFinite: return "Coordinate not finite";
  }
  return "";
}

Fault fault_of(const Exception& failure) {
  if (strcmp(failure.class_name, "EOverflow") == 0) return Fault::FloatingPointOverflow;
  if (strcmp(failure.class_name, "EInvalidOp") == 0) return Fault::InvalidFloatingPointOperation;
  return Fault::InvalidNumericInput;  // EInOutError: the only one a conversion raises
}
