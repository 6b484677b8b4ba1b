// shapefile.h - an ESRI Shapefile: its .shp read record by record, with the
// .prj beside it for the CRS and, for ids, the .dbf (and its .cpg).
#pragma once

#include <string_view>

#include "input.h"
#include "reader.h"

// Whether a file that begins with these bytes is a .shp: its file code,
// 9994, big-endian.
bool is_shp_start(std::string_view start);

// Reads the .shp at path (nullptr: standard input, which has nothing
// beside it) from the input to its end: one contour for each record, in
// order, its id the record's number, or with -i the text of that DBF field.
// A record whose length lies is the fault of its own, or read as it says,
// and the next is found again (find_next_record in shp_record.h), with the
// .shx's word on it when there is one. Only regular files beside it are
// opened. Returns 0, or the code of the read that failed.
SysCode read_shapefile(const char* path, Input& input, const ReadOptions& options,
                       const ChooseMeasure& choose, Sink& sink);

// The format: a file is a .shp when is_shp_start says so.
extern const Format shapefile_format;
