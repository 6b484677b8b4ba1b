// Fields: the separator a line is written with, a line cut into fields, and
// a field read as a coordinate.
#include "fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(Fields, SeparatorIsTheFirstOfTabSemicolonCommaElseBlanks) {
  const struct {
    const char* line;
    Separator separator;
  } cases[] = {
      {"1234.56, 5678.90", Separator::Comma},
      {"1234,56 5678,90", Separator::Comma},  // a comma, so comma-separated
      {"1234,56;5678,90", Separator::Semicolon},
      {"1;2,5\t3", Separator::Tab},
      {"1234.56   5678.90", Separator::Blanks},
      {"7 \"a,b\" 5", Separator::Blanks},                   // a quoted comma is text
      {"POLYGON ((0 0, 1 0, 1 1, 0 0))", Separator::Blanks},  // commas inside parentheses too
      {"7;POLYGON ((0 0, 1 0))", Separator::Semicolon},
      {"POLYGON ((0 0, 1 0));7", Separator::Semicolon},  // after the parentheses close
  };
  for (const auto& c : cases) EXPECT_EQ(detect_separator(c.line), c.separator) << c.line;
}

TEST(Fields, SplitTrimsQuotesAndKeepsParenthesesWhole) {
  const struct {
    const char* line;
    Separator separator;
    std::vector<std::string> fields;
  } cases[] = {
      {"  12.5 ,  7 ,", Separator::Comma, {"12.5", "7", ""}},
      {"a;;b", Separator::Semicolon, {"a", "", "b"}},
      {" 1  2\t 3 ", Separator::Blanks, {"1", "2", "3"}},
      // Blanks found eight bytes at a time: at every place of a word, in
      // fields longer than a word, with other bytes at or below the space,
      // and bytes above 0x7F, kept in the field.
      {"12345678 1234567\t123456789", Separator::Blanks, {"12345678", "1234567", "123456789"}},
      {"1 12 123 1234 12345 123456", Separator::Blanks, {"1", "12", "123", "1234", "12345", "123456"}},
      {"a\x01b\x1f\x7f\x80\xff\x19" "cdefghijk\x0b\x0c\rz y", Separator::Blanks,
       {"a\x01b\x1f\x7f\x80\xff\x19" "cdefghijk\x0b\x0c\rz", "y"}},
      {"531361.29 5200235.39 12.75 IP", Separator::Blanks, {"531361.29", "5200235.39", "12.75", "IP"}},
      {"", Separator::Blanks, {}},
      {"", Separator::Comma, {""}},
      {"1\t a b \t2", Separator::Tab, {"1", "a b", "2"}},
      {"7,\"POLYGON ((0 0, 1 0))\",x", Separator::Comma, {"7", "POLYGON ((0 0, 1 0))", "x"}},
      {"7,POLYGON ((0 0, 1 0)),x", Separator::Comma, {"7", "POLYGON ((0 0, 1 0))", "x"}},
      {"\"say \"\"hi\"\"\",\"\"\"\",b", Separator::Comma, {"say \"hi\"", "\"", "b"}},
      {"\"open,ended", Separator::Comma, {"open,ended"}},
      {"\"a\"junk,b", Separator::Comma, {"a", "b"}},
      {"x,\"y\"", Separator::Comma, {"x", "y"}},  // the closing quote ends the line
      {"\"a\"\",\",b", Separator::Comma, {"a\",", "b"}},  // a separator before the closing quote
      {"\"a,\",b", Separator::Comma, {"a,", "b"}},  // the same, with no doubled quote
  };
  std::vector<std::string_view> fields;
  std::string scratch;
  for (const auto& c : cases) {
    // Each line is handed over in a buffer of exactly its length, so that
    // the sanitizer builds see a read past its end.
    std::string_view text = c.line;
    std::vector<char> line(text.begin(), text.end());
    split_fields(std::string_view(line.data(), line.size()), c.separator, fields, scratch);
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), c.fields) << c.line;
  }
}

TEST(Fields, CoordinatesAreReadByTheCalculatorsSyntax) {
  const struct {
    const char* field;
    bool decimal_comma;
    double value;
    const char* fault;
  } cases[] = {
      {"1234.5", false, 1234.5, nullptr},
      {"1234,5", true, 1234.5, nullptr},
      {"1234,5", false, 0, "Invalid numeric input"},
      {"1,2,3", true, 0, "Invalid numeric input"},
      {"5.", false, 5, nullptr},
      {".5", false, 0.5, nullptr},
      {"e5", false, 0, nullptr},
      {"-1.25E+03", false, -1250, nullptr},
      {"", false, 0, "Invalid numeric input"},
      {"1 2", false, 0, "Invalid numeric input"},
      {"inf", false, 0, "Invalid numeric input"},
      {"1e400", false, 0, "Floating point overflow"},    // beyond the double range
      {"1e5000", false, 0, "Floating point overflow"},   // beyond the extended range
      {"1e9999", false, HUGE_VAL, nullptr},              // an infinity, as typed
      {"1e-400", false, 0, nullptr},
  };
  for (const auto& c : cases) {
    Coordinate read = read_coordinate(c.field, c.decimal_comma);
    if (c.fault) {
      EXPECT_STREQ(fault_text(read.fault), c.fault) << c.field;
    } else {
      EXPECT_EQ(read.fault, Fault::None) << c.field;
      EXPECT_EQ(read.value, c.value) << c.field;
    }
  }
}

TEST(Fields, LongNumbersUseAllTheirDigits) {
  // 70 bytes: the whole field is read, with its decimal comma.
  std::string digits = "1," + std::string(68, '0');
  Coordinate read = read_coordinate(digits, true);
  EXPECT_EQ(read.fault, Fault::None);
  EXPECT_EQ(read.value, 1.0);
}

TEST(Fields, FieldsAreChosenByNumberOrName) {
  std::vector<std::string_view> header = {"point", "easting", "northing"};
  EXPECT_EQ(field_index({"", 3}, header), 2);
  EXPECT_EQ(field_index({"easting", 0}, header), 1);
  EXPECT_EQ(field_index({"Easting", 0}, header), 1);
  EXPECT_EQ(field_index({"east", 0}, header), -1);
  // A reused vector keeps the fields of a longer line past its end; they
  // are no part of the header.
  header.pop_back();
  EXPECT_EQ(field_index({"northing", 0}, header), -1);
}

// The same name first, else the only one the same in any case; several of
// those, and none the same, choose none and are named.
TEST(Fields, NamesMatchExactlyElseInAnyCaseIfOnlyOne) {
  const struct {
    const char* name;
    std::vector<std::string_view> names;
    long index;
    std::vector<std::string_view> several;
  } cases[] = {
      {"id", {"ID", "id", "Id"}, 1, {}},         // the same wins over the others
      {"id", {"x", "ID", "y"}, 1, {}},           // the only one in any case
      {"ID", {"x", "id"}, 1, {}},
      {"id", {"Id", "x", "ID"}, -1, {"Id", "ID"}},  // several, none the same
      {"id", {"ID", "ID"}, -1, {"ID", "ID"}},       // the same name twice, in another case
      {"id", {"ID", "ID", "id"}, 2, {}},
      {"id", {"idx", "i", ""}, -1, {}},
      {"\xC9", {"\xE9"}, -1, {}},  // A to Z only
      {"id", {}, -1, {}},
  };
  for (const auto& c : cases) {
    NameMatch match = match_name(c.name, c.names);
    EXPECT_EQ(match.index, c.index) << c.name;
    EXPECT_EQ(match.several, c.several) << c.name;
  }
}

TEST(Fields, NamesListedForAMessage) {
  std::vector<std::string> many;
  for (int i = 1; i <= 25; ++i) many.push_back("f" + std::to_string(i));
  std::vector<std::string_view> views(many.begin(), many.end());
  std::string twenty;
  for (int i = 1; i <= 20; ++i) twenty += (i > 1 ? ", 'f" : "'f") + std::to_string(i) + "'";
  EXPECT_EQ(quoted_names(views), twenty + " and 5 more");
  views.resize(20);
  EXPECT_EQ(quoted_names(views), twenty);
  EXPECT_EQ(quoted_names({"a"}), "'a'");
  // A long name is cut at 64 bytes, before a character of UTF-8 that would
  // cross them.
  std::string long_name = std::string(63, 'a') + "\xC3\xA9" + "tail";
  EXPECT_EQ(quoted_names({long_name}), "'" + std::string(63, 'a') + "...'");
  std::string exact(64, 'b');
  EXPECT_EQ(quoted_names({exact}), "'" + exact + "'");

  std::vector<std::string_view> header = {"id", "wkt"};
  EXPECT_EQ(no_match('i', "parcel", match_name("parcel", header), header, "field", " in the header"),
            "no field named 'parcel' in the header (the fields: 'id', 'wkt')");
  std::vector<std::string_view> cases = {"Id", "ID"};
  EXPECT_EQ(no_match('i', "id", match_name("id", cases), cases, "field", ""),
            "-i 'id' matches more than one field: 'Id', 'ID'");
  EXPECT_EQ(no_match('l', "x", match_name("x", {}), {}, "feature layer", ""),
            "no feature layer named 'x' (there are no feature layers)");
}

}  // namespace
