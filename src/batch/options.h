// options.h - contour-areas' command line: what its options set, read
// from the arguments, with --help and --version written and a usage error
// reported (status 2) as they come.
#pragma once

#include <optional>
#include <vector>

#include "ellipsoid.h"
#include "measure.h"
#include "reader.h"

struct Settings {
  ReadOptions read;
  Units units = Units::Metres;
  bool units_given = false;
  std::optional<Ellipsoid> ellipsoid;  // -e, which means degrees
  int prefix = -1;  // -1: when there is more than one file
  bool output_header = false;
  bool json = false;
  bool quiet = false;
  unsigned jobs = 0;  // 0: one for each processor
  std::vector<const char*> files;
};


// The settings of the arguments; --help, --version and a usage error end
// the program here.
Settings parse_arguments(int argc, char** argv);
