// dbf.cpp - the header and the fields of a dBASE table.
#include "dbf.h"

#include "byte_order.h"

uint32_t dbf_header_size(const uint8_t* bytes, size_t size) {
  return size < 32 ? 0 : load_uint(bytes + 8, 2, true);
}

std::optional<DbfHeader> read_dbf_header(const uint8_t* bytes, size_t size) {
  DbfHeader header;
  header.header_size = dbf_header_size(bytes, size);
  if (header.header_size < 33 || size < header.header_size) return std::nullopt;
  header.records = load_uint(bytes + 4, 4, true);
  header.record_size = load_uint(bytes + 10, 2, true);
  header.language = bytes[29];
  uint32_t offset = 1;  // the deletion flag
  for (uint32_t at = 32; at + 32 <= header.header_size && bytes[at] != 0x0D; at += 32) {
    const uint8_t* d = bytes + at;
    size_t length = 0;
    while (length < 11 && d[length]) ++length;
    DbfField field{std::string(reinterpret_cast<const char*>(d), length), static_cast<char>(d[11]),
                   offset, d[16]};
    // A character field wider than 255 keeps the high byte of its width in
    // the count of decimals, as FoxPro and GDAL write it.
    if (field.type == 'C') field.width += uint32_t{d[17]} << 8;
    offset += field.width;
    if (offset > header.record_size) return std::nullopt;
    header.fields.push_back(std::move(field));
  }
  if (header.record_size == 0) return std::nullopt;
  return header;
}

std::vector<std::string_view> dbf_field_names(const DbfHeader& header) {
  std::vector<std::string_view> names;
  names.reserve(header.fields.size());
  for (const DbfField& field : header.fields) names.push_back(field.name);
  return names;
}

std::string_view dbf_text(const uint8_t* record, const DbfField& field) {
  std::string_view text(reinterpret_cast<const char*>(record) + field.offset, field.width);
  size_t first = text.find_first_not_of(std::string_view(" \0", 2));
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(std::string_view(" \0", 2)) + 1 - first);
}
