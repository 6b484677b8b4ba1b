// geopackage.h - a GeoPackage: the feature tables of an SQLite file, each a
// layer, read through SQLite, read-only, never written.
#pragma once

#include <string_view>

#include "input.h"
#include "reader.h"

// Reads every feature table gpkg_contents lists, in its order, or those -l
// names, in theirs: one contour for each row, in the order of its primary
// key, whose id is that key or with -i the text of that column; each layer
// in the units its spatial reference system gives. A layer's faults are
// said at FILE:LAYER:FID. Standard input cannot be read (the path is
// nullptr): SQLite reads a file. Returns 0.
SysCode read_geopackage(const char* path, Input& input, const ReadOptions& options,
                        const ChooseMeasure& choose, Sink& sink);

// The format: a file is a GeoPackage when it begins as an SQLite database
// does ("SQLite format 3" and a NUL).
extern const Format geopackage_format;
