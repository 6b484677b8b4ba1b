// geojson.h - GeoJSON: a FeatureCollection, a single Feature, a bare
// geometry, or a text sequence of them (records led by RS, or one a line),
// read feature by feature into the measure in bounded memory.
#pragma once

#include <string_view>

#include "input.h"
#include "reader.h"

// Whether a file that begins with these bytes is JSON: its first byte that
// is no blank, after a byte-order mark, is "{", "[" or RS.
bool is_json_start(std::string_view start);

// Reads the input to its end: one contour for each feature, in order, with
// Polygon, MultiPolygon and the polygons of a GeometryCollection measured
// and any other geometry a fault of its feature. A JSON document that is
// no GeoJSON is the file's fault. Returns 0, or the code of the read that
// failed.
SysCode read_geojson(Input& input, const ReadOptions& options, Measure& measure, Sink& sink);

// The format: a file is GeoJSON when it is JSON (is_json_start), its
// coordinates degrees of longitude and latitude.
extern const Format geojson_format;
