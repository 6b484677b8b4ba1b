// formats.h - the table of the formats contour-areas reads: the one place
// that lists them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "reader.h"

// Every format the build reads, from the plainest; a file is told by the
// first of the formats of whole files that identifies it, else by the
// first format of lines that does, else it is of the one that claims every
// file of lines.
extern const std::span<const Format> formats;

// The format of that name, or nullptr.
const Format* format_named(std::string_view name);

// Their names, as a list in words: "points, wkt or geojson".
std::string format_names();

// Their names and help, a line or more each, for --help.
std::string formats_help();
