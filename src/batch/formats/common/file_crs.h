// file_crs.h - what a file's own CRS (a Shapefile's .prj, a GeoPackage
// layer's spatial reference system) makes of its coordinates' units, and
// what is said of it.
#pragma once

#include <optional>

#include "contour.h"
#include "crs.h"
#include "reader.h"

// Says, once for the file or layer, what its CRS gives: its name and the
// units taken from it; or that it names none (metres); or that the one it
// names cannot be read; or that -u or -e override it; and warns of Web
// Mercator. named: whether the file names a CRS at all; crs: what it reads
// as. Returns the CRS whose units are taken, or nullptr.
const Crs* take_crs(bool named, const std::optional<Crs>& crs, const ReadOptions& options,
                    Sink& sink);
