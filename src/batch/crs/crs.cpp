// crs.cpp - a CRS's WKT read into a tree of nodes, and the few things the
// areas need picked out of it.
//
// The tree: KEYWORD[...] or KEYWORD(...), in any case, holding
// comma-separated quoted strings ("" for a quote within), bare numbers or
// words, and nodes, with whitespace between any two tokens. Numbers are read
// only where needed, by read_coordinate. Nodes deeper than max_depth are
// taken for garbage, not followed down, and a text of more than max_items
// items (nodes and leaves) is no CRS either: a real one has some hundreds. A byte-order mark before the text is
// skipped; after it only whitespace may follow, or, as ESRI writes a
// compound CRS in a .prj file, a comma and a VERTCS node, and so on.
//
// What is read of each kind of node:
// - PROJCS, PROJCRS, PROJECTEDCRS: projected; the linear unit is the
//   LENGTHUNIT or UNIT child of the node itself (WKT 1's, or WKT 2's after
//   its CS), or else the first AXIS's; none is no CRS.
// - GEOGCS, GEOGCRS, GEOGRAPHICCRS, GEODCRS, GEODETICCRS: geographic, in WKT 2
//   only when its CS is ellipsoidal (a GEODCRS must say so, a GEOGCRS may not
//   say); the ellipsoid is the SPHEROID or ELLIPSOID of its DATUM, TRF,
//   GEODETICDATUM or ENSEMBLE, its axis in metres or in its LENGTHUNIT; the
//   angular unit is found as the linear one is, and in WKT 2, where none is
//   given at all, is the degree. The ellipsoid must be one -e would take:
//   a above 0, inverse flattening 0 (a sphere) or at least 50.
// - COMPD_CS, COMPOUNDCRS: its first child of the kinds here, named as the
//   compound is. BOUNDCRS: its SOURCECRS's CRS, under that CRS's name.
// Anything else (LOCAL_CS, ENGCRS, GEOCCS, VERTCS, ...) is no CRS of areas.
#include "crs.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "ascii.h"
#include "fields.h"
#include "units.h"

namespace {

constexpr int max_depth = 64;
constexpr size_t max_items = 100000;
constexpr double radians_per_degree = std::numbers::pi / 180;
constexpr double radians_per_grad = std::numbers::pi / 200;

// A node of the tree, or a leaf: a quoted string, or a bare number or word.
struct Node {
  std::string keyword;  // in capitals; empty for a leaf
  std::string text;     // a leaf's, unquoted
  bool quoted = false;
  std::vector<Node> children;
};

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool ends_bare(char c) { return is_space(c) || std::string_view(",[]()\"").find(c) != std::string_view::npos; }
bool is_keyword_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

void skip_space(std::string_view& text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
}

// The item at the start of the text into item, the text left after it;
// false when there is none, or it is malformed, nests too deep or makes the
// items counted more than max_items.
bool parse_item(std::string_view& text, Node& item, int depth, size_t& items) {
  skip_space(text);
  if (text.empty() || ++items > max_items) return false;
  if (text.front() == '"') {
    item.quoted = true;
    text.remove_prefix(1);
    for (;;) {
      size_t quote = text.find('"');
      if (quote == std::string_view::npos) return false;
      item.text.append(text.substr(0, quote));
      text.remove_prefix(quote + 1);
      if (text.empty() || text.front() != '"') return true;
      item.text += '"';
      text.remove_prefix(1);
    }
  }
  size_t length = 0;
  while (length < text.size() && !ends_bare(text[length])) ++length;
  if (length == 0) return false;
  item.text = text.substr(0, length);
  text.remove_prefix(length);
  skip_space(text);
  if (text.empty() || (text.front() != '[' && text.front() != '(')) return true;
  // A node: the word is its keyword.
  if (depth >= max_depth) return false;
  for (char& c : item.text) {
    if (!is_keyword_char(c)) return false;
    c = ascii_upper(c);
  }
  item.keyword.swap(item.text);
  char close = text.front() == '[' ? ']' : ')';
  text.remove_prefix(1);
  skip_space(text);
  if (!text.empty() && text.front() == close) {
    text.remove_prefix(1);
    return true;
  }
  for (;;) {
    if (!parse_item(text, item.children.emplace_back(), depth + 1, items)) return false;
    skip_space(text);
    if (text.empty()) return false;
    char next = text.front();
    text.remove_prefix(1);
    if (next == close) return true;
    if (next != ',') return false;
  }
}

bool is_one_of(std::string_view keyword, std::initializer_list<std::string_view> keywords) {
  for (std::string_view k : keywords)
    if (keyword == k) return true;
  return false;
}

// The node's first child node with one of the keywords, or nullptr.
const Node* child(const Node& node, std::initializer_list<std::string_view> keywords) {
  for (const Node& c : node.children)
    if (is_one_of(c.keyword, keywords)) return &c;
  return nullptr;
}

// The node's child i as a bare number, or nothing.
std::optional<double> number(const Node& node, size_t i) {
  if (i >= node.children.size()) return std::nullopt;
  const Node& leaf = node.children[i];
  if (leaf.quoted || !leaf.keyword.empty()) return std::nullopt;
  Coordinate read = read_coordinate(leaf.text, false);
  if (read.fault != Fault::None || !std::isfinite(read.value)) return std::nullopt;
  return read.value;
}

// A unit node's factor: UNIT["name",factor,...], above 0.
std::optional<double> factor(const Node& unit) {
  std::optional<double> value = number(unit, 1);
  if (!value || !(*value > 0)) return std::nullopt;
  return value;
}

bool near(double value, double reference) {
  return std::fabs(value - reference) <= reference * 1e-12;
}

double metres_snapped(double metres) {
  for (double exact : {1.0, metres_per_foot, metres_per_us_survey_foot})
    if (near(metres, exact)) return exact;
  return metres;
}

double degrees_snapped(double radians) {
  if (near(radians, radians_per_degree)) return 1.0;
  if (near(radians, radians_per_grad)) return 0.9;
  return radians / radians_per_degree;
}

// The unit of a CRS's coordinates: a child of the CRS node itself with one
// of the keywords, or else the first such child of an AXIS.
const Node* coordinate_unit(const Node& crs, std::initializer_list<std::string_view> keywords) {
  if (const Node* unit = child(crs, keywords)) return unit;
  for (const Node& axis : crs.children)
    if (axis.keyword == "AXIS")
      if (const Node* unit = child(axis, keywords)) return unit;
  return nullptr;
}

// The node's name: its first child, a quoted string.
const std::string* name_of(const Node& node) {
  if (node.children.empty() || !node.children[0].quoted) return nullptr;
  return &node.children[0].text;
}

// The node's name, or none for no node or no name.
std::string name_text(const Node* node) {
  const std::string* name = node ? name_of(*node) : nullptr;
  return name ? *name : std::string();
}

// Whether a name is one of Web Mercator's: in lower case, with '_' and '-'
// taken for spaces, it holds one of these.
bool names_web_mercator(const Node& node) {
  const std::string* name = name_of(node);
  if (!name) return false;
  std::string plain;
  for (char c : *name) plain += c == '_' || c == '-' ? ' ' : ascii_lower(c);
  for (std::string_view part : {"pseudo mercator", "web mercator", "google maps global mercator",
                                "mercator auxiliary sphere"})
    if (plain.find(part) != std::string::npos) return true;
  return false;
}

// Whether a projected CRS is Web Mercator: by its own EPSG or ESRI code, by
// its name, or by the name of its projection, conversion or method.
bool is_web_mercator(const Node& crs) {
  if (names_web_mercator(crs)) return true;
  for (const Node& c : crs.children) {
    if (is_one_of(c.keyword, {"AUTHORITY", "ID"}) && c.children.size() >= 2 &&
        c.children[0].keyword.empty() && c.children[1].keyword.empty()) {
      std::string_view authority = c.children[0].text, code = c.children[1].text;
      if ((same_in_any_case(authority, "EPSG") || same_in_any_case(authority, "ESRI")) &&
          is_one_of(code, {"3857", "900913", "3785", "102100", "102113"}))
        return true;
    }
    if (c.keyword == "PROJECTION" && names_web_mercator(c)) return true;
    if (c.keyword == "CONVERSION") {
      const Node* method = child(c, {"METHOD", "PROJECTION"});
      if (names_web_mercator(c) || (method && names_web_mercator(*method))) return true;
    }
  }
  return false;
}

// A geographic CRS's ellipsoid, in metres.
std::optional<Ellipsoid> ellipsoid_of(const Node& crs) {
  const Node* datum = child(crs, {"DATUM", "TRF", "GEODETICDATUM", "ENSEMBLE"});
  const Node* ellipsoid = datum ? child(*datum, {"SPHEROID", "ELLIPSOID"}) : nullptr;
  if (!ellipsoid) return std::nullopt;
  std::optional<double> a = number(*ellipsoid, 1), inverse = number(*ellipsoid, 2);
  if (!a || !inverse) return std::nullopt;
  if (const Node* unit = child(*ellipsoid, {"LENGTHUNIT", "UNIT"})) {
    std::optional<double> metres = factor(*unit);
    if (!metres) return std::nullopt;
    *a *= metres_snapped(*metres);
  }
  if (!(*a > 0) || !std::isfinite(*a) || !(*inverse == 0 || *inverse >= 50)) return std::nullopt;
  return Ellipsoid{*a, *inverse};
}

const std::initializer_list<std::string_view> projected = {"PROJCS", "PROJCRS", "PROJECTEDCRS"};
const std::initializer_list<std::string_view> geographic = {"GEOGCS", "GEOGCRS", "GEOGRAPHICCRS",
                                                            "GEODCRS", "GEODETICCRS"};
const std::initializer_list<std::string_view> compound = {"COMPD_CS", "COMPOUNDCRS"};

std::optional<Crs> read_node(const Node& node) {
  if (node.keyword == "BOUNDCRS") {
    const Node* source = child(node, {"SOURCECRS"});
    if (!source || source->children.empty()) return std::nullopt;
    return read_node(source->children[0]);
  }
  const std::string* name = name_of(node);
  if (!name) return std::nullopt;
  if (is_one_of(node.keyword, compound)) {
    for (const Node& part : node.children) {
      if (!is_one_of(part.keyword, projected) && !is_one_of(part.keyword, geographic) &&
          !is_one_of(part.keyword, compound) && part.keyword != "BOUNDCRS")
        continue;
      std::optional<Crs> crs = read_node(part);
      if (crs) crs->name = *name;
      return crs;
    }
    return std::nullopt;
  }
  Crs crs;
  crs.name = *name;
  if (is_one_of(node.keyword, projected)) {
    const Node* unit = coordinate_unit(node, {"LENGTHUNIT", "UNIT"});
    std::optional<double> metres = unit ? factor(*unit) : std::nullopt;
    if (!metres) return std::nullopt;
    crs.kind = Crs::Kind::Projected;
    crs.unit_name = name_text(unit);
    crs.metres_per_unit = metres_snapped(*metres);
    crs.web_mercator = is_web_mercator(node);
    return crs;
  }
  if (!is_one_of(node.keyword, geographic)) return std::nullopt;
  bool wkt2 = node.keyword != "GEOGCS";
  if (wkt2) {
    const Node* cs = child(node, {"CS"});
    bool ellipsoidal = cs && !cs->children.empty() && cs->children[0].keyword.empty() &&
                       same_in_any_case(cs->children[0].text, "ellipsoidal");
    bool geodetic = node.keyword == "GEODCRS" || node.keyword == "GEODETICCRS";
    if (cs ? !ellipsoidal : geodetic) return std::nullopt;
  }
  std::optional<Ellipsoid> ellipsoid = ellipsoid_of(node);
  if (!ellipsoid) return std::nullopt;
  const Node* unit = coordinate_unit(node, {"ANGLEUNIT", "UNIT"});
  std::optional<double> radians = unit ? factor(*unit) : std::nullopt;
  if (!unit && wkt2) radians = radians_per_degree;
  if (!radians) return std::nullopt;
  crs.kind = Crs::Kind::Geographic;
  crs.unit_name = name_text(unit);
  const Node* datum = child(node, {"DATUM", "TRF", "GEODETICDATUM", "ENSEMBLE"});
  crs.ellipsoid_name = name_text(child(*datum, {"SPHEROID", "ELLIPSOID"}));
  crs.ellipsoid = *ellipsoid;
  crs.degrees_per_unit = degrees_snapped(*radians);
  if (!(crs.degrees_per_unit > 0) || !std::isfinite(crs.degrees_per_unit)) return std::nullopt;
  return crs;
}

}  // namespace

std::optional<Crs> read_crs(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Node top;
  size_t items = 0;
  if (!parse_item(text, top, 0, items) || top.keyword.empty()) return std::nullopt;
  for (;;) {
    skip_space(text);
    if (text.empty()) break;
    Node vertical;
    if (text.front() != ',') return std::nullopt;
    text.remove_prefix(1);
    if (!parse_item(text, vertical, 0, items) || vertical.keyword != "VERTCS") return std::nullopt;
  }
  return read_node(top);
}
