// dbf.h - a dBASE table, a Shapefile's .dbf: its header and fields, and the
// text of a field of a record, as pure functions over its bytes.
//
// The layout: a 32-byte header (the record count, the header's and a
// record's size, little-endian; the language byte at 29), a 32-byte
// descriptor a field (its name, type and width), 0x0D, then the records,
// each a deletion flag and the fields' text, fixed-width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DbfField {
  std::string name;
  char type;        // C, N, F, D, L, ...
  uint32_t offset;  // in a record, after the deletion flag
  uint32_t width;
};

struct DbfHeader {
  uint32_t records = 0;
  uint32_t header_size = 0;  // the bytes before the first record
  uint32_t record_size = 0;
  uint8_t language = 0;      // the code page's number, 0 for none
  std::vector<DbfField> fields;
};

// The header's size, from the first 32 bytes: 0 when there are fewer.
uint32_t dbf_header_size(const uint8_t* bytes, size_t size);

// The header, from its first header_size bytes; nothing when they are no
// dBASE table's (a size too small for its fields, a field past the record).
std::optional<DbfHeader> read_dbf_header(const uint8_t* bytes, size_t size);

// The fields' names, in their order: views of the header's.
std::vector<std::string_view> dbf_field_names(const DbfHeader& header);

// The field's text in a record of record_size bytes, without the blanks
// and NULs around it.
std::string_view dbf_text(const uint8_t* record, const DbfField& field);
