// A dBASE table's header and fields over bytes: widths and offsets, the
// FoxPro high byte of a wide character field, names in any case, text
// trimmed, and headers that are no table's.
#include "dbf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Field {
  std::string name;
  char type;
  uint8_t width, decimals;
};

// A header of those fields, with a record size of theirs and the flag.
std::vector<uint8_t> header(const std::vector<Field>& fields, uint8_t language = 0) {
  uint32_t size = 32 + 32 * static_cast<uint32_t>(fields.size()) + 1, record = 1;
  for (const Field& f : fields) record += f.type == 'C' ? f.width + 256u * f.decimals : f.width;
  std::vector<uint8_t> b(32, 0);
  b[0] = 3;
  b[4] = 2;
  b[8] = static_cast<uint8_t>(size), b[9] = static_cast<uint8_t>(size >> 8);
  b[10] = static_cast<uint8_t>(record), b[11] = static_cast<uint8_t>(record >> 8);
  b[29] = language;
  for (const Field& f : fields) {
    std::vector<uint8_t> d(32, 0);
    for (size_t i = 0; i < f.name.size(); ++i) d[i] = static_cast<uint8_t>(f.name[i]);
    d[11] = static_cast<uint8_t>(f.type);
    d[16] = f.width;
    d[17] = f.decimals;
    b.insert(b.end(), d.begin(), d.end());
  }
  b.push_back(0x0D);
  return b;
}

TEST(Dbf, FieldsAndTheirPlaces) {
  // A character field of 300 (44 and a high byte of 1), then a number of
  // 10 with 2 decimals, which is no high byte.
  std::vector<uint8_t> bytes = header({{"NAME", 'C', 44, 1}, {"area", 'N', 10, 2}}, 87);
  ASSERT_EQ(dbf_header_size(bytes.data(), bytes.size()), 97u);
  auto h = read_dbf_header(bytes.data(), bytes.size());
  ASSERT_TRUE(h);
  EXPECT_EQ(h->records, 2u);
  EXPECT_EQ(h->record_size, 311u);
  EXPECT_EQ(h->language, 87);
  ASSERT_EQ(h->fields.size(), 2u);
  EXPECT_EQ(h->fields[0].name, "NAME");
  EXPECT_EQ(h->fields[0].offset, 1u);
  EXPECT_EQ(h->fields[0].width, 300u);
  EXPECT_EQ(h->fields[1].offset, 301u);
  EXPECT_EQ(h->fields[1].width, 10u);
  EXPECT_EQ(dbf_field_names(*h), (std::vector<std::string_view>{"NAME", "area"}));

  std::string record = " " + std::string(5, ' ') + "Lot 7" + std::string(290, ' ') +
                       std::string(1, '\0') + "   12.50  ";
  record.resize(311, ' ');
  const uint8_t* r = reinterpret_cast<const uint8_t*>(record.data());
  EXPECT_EQ(dbf_text(r, h->fields[0]), "Lot 7");
  EXPECT_EQ(dbf_text(r, h->fields[1]), "12.50");
  std::string blank(311, ' ');
  EXPECT_EQ(dbf_text(reinterpret_cast<const uint8_t*>(blank.data()), h->fields[0]), "");
}

TEST(Dbf, HeadersThatAreNoTable) {
  std::vector<uint8_t> good = header({{"ID", 'C', 8, 0}});
  EXPECT_TRUE(read_dbf_header(good.data(), good.size()));
  EXPECT_EQ(dbf_header_size(good.data(), 31), 0u);  // fewer than 32 bytes
  EXPECT_FALSE(read_dbf_header(good.data(), good.size() - 1));  // shorter than it says
  std::vector<uint8_t> past = good;
  past[10] = 8;  // a record of 8: the field runs past it
  EXPECT_FALSE(read_dbf_header(past.data(), past.size()));
  std::vector<uint8_t> tiny = good;
  tiny[8] = 32, tiny[9] = 0;  // a header too small for any field
  EXPECT_FALSE(read_dbf_header(tiny.data(), tiny.size()));
}

}  // namespace
