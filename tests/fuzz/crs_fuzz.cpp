// Fuzzes the CRS reader: any bytes as the text of a .prj file or of a
// GeoPackage's definition.
//
// Checked: the text read again gives the same; what reads is either kind
// with only its own fields set (a geographic CRS: an ellipsoid as -e would
// take it and degrees in its unit above 0; a projected one: metres in its
// unit above 0, and the other fields as Crs leaves them), its factors
// snapped wherever they are within one part in 10^12 of a snapped one; its
// name is in the text, quoted, with its quotes doubled. Whitespace after the
// text changes nothing; a word after it leaves nothing to read. A text that
// reads, nested within a compound, reads as it did, under the compound's
// name, as long as that is not too deep.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "crs.h"
#include "extended.h"

namespace {

void require(bool condition, const char* what) {
  if (condition) return;
  fprintf(stderr, "crs: %s\n", what);
  abort();
}

bool same_double(double a, double b) { return memcmp(&a, &b, sizeof(double)) == 0; }

// Whether the two read the same, but perhaps for the name.
bool same_but_name(const std::optional<Crs>& a, const std::optional<Crs>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->kind == b->kind && same_double(a->ellipsoid.a, b->ellipsoid.a) &&
         same_double(a->ellipsoid.inverse_flattening, b->ellipsoid.inverse_flattening) &&
         same_double(a->degrees_per_unit, b->degrees_per_unit) &&
         same_double(a->metres_per_unit, b->metres_per_unit) && a->web_mercator == b->web_mercator;
}
bool same(const std::optional<Crs>& a, const std::optional<Crs>& b) {
  return same_but_name(a, b) && (!a || a->name == b->name);
}

bool near(double value, double reference) {
  return std::fabs(value - reference) <= reference * 1e-12;
}

void check_crs(const Crs& crs, std::string_view text) {
  const Crs plain;
  if (crs.kind == Crs::Kind::Geographic) {
    require(std::isfinite(crs.ellipsoid.a) && crs.ellipsoid.a > 0, "an ellipsoid's axis not above 0");
    double inverse = crs.ellipsoid.inverse_flattening;
    require(inverse == 0 || (std::isfinite(inverse) && inverse >= 50),
            "an inverse flattening neither 0 nor at least 50");
    require(std::isfinite(crs.degrees_per_unit) && crs.degrees_per_unit > 0,
            "degrees in a unit not above 0");
    require(!near(crs.degrees_per_unit, 1.0) || crs.degrees_per_unit == 1.0, "the degree not snapped");
    require(!near(crs.degrees_per_unit, 0.9) || crs.degrees_per_unit == 0.9, "the grad not snapped");
    require(same_double(crs.metres_per_unit, plain.metres_per_unit) && !crs.web_mercator,
            "a geographic CRS with a projected one's fields");
  } else {
    require(std::isfinite(crs.metres_per_unit) && crs.metres_per_unit > 0,
            "metres in a unit not above 0");
    for (double exact : {1.0, 0.3048, 1200.0 / 3937.0})
      require(!near(crs.metres_per_unit, exact) || crs.metres_per_unit == exact,
              "a linear unit not snapped");
    require(same_double(crs.ellipsoid.a, 0) && same_double(crs.ellipsoid.inverse_flattening, 0) &&
                same_double(crs.degrees_per_unit, plain.degrees_per_unit),
            "a projected CRS with a geographic one's fields");
  }
  std::string quoted = "\"";
  for (char c : crs.name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  quoted += '"';
  require(text.find(quoted) != std::string_view::npos, "a name not quoted in the text");
}

// How deep the brackets and parentheses outside quotes nest.
int depth(std::string_view text) {
  int open = 0, most = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '[' || c == '(') most = std::max(most, ++open);
    if (c == ']' || c == ')') --open;
  }
  return most;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Extended::start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<Crs> crs = read_crs(text);
  require(same(crs, read_crs(text)), "the same text read again, another CRS");
  if (crs) check_crs(*crs, text);

  std::string copy(text);
  require(same(crs, read_crs(copy + " \t\r\n")), "whitespace after the text changed it");
  require(!read_crs(copy + " x").has_value(), "a word after the text, and still a CRS");

  // Within a compound, a text that read (its byte-order mark dropped) reads
  // as it did, under the compound's name, unless it nests too deep for that.
  if (!crs) return 0;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (depth(text) < 64) {
    std::optional<Crs> nested = read_crs("COMPD_CS[\"c\",\n" + std::string(text) + "\n]");
    require(same_but_name(crs, nested) && nested->name == "c", "a text read otherwise in a compound");
  }
  return 0;
}
