// reader.cpp - the table of the kinds of file.
#include "reader.h"

#include "point_list.h"
#include "wkt.h"

const ReaderKind reader_kinds[2] = {
    {"wkt", is_wkt_file, make_wkt_reader},
    {"points", nullptr, make_point_list_reader},
};

const ReaderKind* reader_kind_named(std::string_view name) {
  for (const ReaderKind& kind : reader_kinds)
    if (name == kind.name) return &kind;
  return nullptr;
}
