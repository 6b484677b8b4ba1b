// file_crs.cpp - the notes and warnings of a file's CRS.
#include "file_crs.h"

#include <string>

#include "units.h"

namespace {

// The units a CRS gives, in words.
std::string units_in_words(const Crs& crs) {
  if (crs.kind == Crs::Kind::Geographic)
    return std::string(crs.degrees_per_unit == 1.0 ? "degrees" : "degrees, from " + crs.unit_name) +
           ", on the ellipsoid " + crs.ellipsoid_name;
  if (crs.metres_per_unit == 1.0 || units_of(crs.metres_per_unit) != Units::Metres)
    return units_text(units_of(crs.metres_per_unit));
  return crs.unit_name.empty() ? std::string("its unit") : crs.unit_name;
}

}  // namespace

const Crs* take_crs(bool named, const std::optional<Crs>& crs, const ReadOptions& options,
                    Sink& sink) {
  if (!named) {
    if (!options.units_given) sink.note("no CRS: the coordinates are taken as metres");
    return nullptr;
  }
  if (!crs) {
    sink.note(std::string("warning: the CRS cannot be read: the coordinates are taken as ") +
              options.units_name);
    return nullptr;
  }
  if (options.units_given) {
    sink.note("the CRS '" + crs->name + "' (" + units_in_words(*crs) + ") is overridden: " +
              options.units_name);
    return nullptr;
  }
  sink.note("CRS '" + crs->name + "': " + units_in_words(*crs));
  if (crs->web_mercator)
    sink.note("warning: Web Mercator's planar areas are far from true ones (2.4 times too large "
              "at 50 degrees of latitude): reproject to an equal-area CRS, or read the "
              "coordinates in degrees (ogr2ogr -t_srs EPSG:4326)");
  return &*crs;
}
