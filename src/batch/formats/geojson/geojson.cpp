// geojson.cpp - the events of RapidJSON's SAX reader, turned into features.
//
// The document is read as it streams: members may come in any order, so a
// feature's positions are kept (FeatureRings, geojson_rings.h) until the
// feature ends and its id and geometry type are known; then its rings go to
// the measure. Members other than those of GeoJSON are skipped unkept,
// whatever they hold: only what is kept is bounded.
#include "geojson.h"

#include <cstring>
#include <string>
#include <vector>

#include "geojson_rings.h"
#include "json_reader.h"
#include "json_stream.h"

namespace {

// Nesting deeper than this is a value too long: the parser's stack holds
// two counts for each level.
constexpr size_t max_depth = 1 << 20;

enum class Type : uint8_t {
  Unknown,  // no type member (yet)
  Other,    // a type GeoJSON does not have, or no string
  FeatureCollection,
  Feature,
  Polygon,
  MultiPolygon,
  GeometryCollection,
  OtherGeometry,  // Point, LineString, MultiPoint, MultiLineString
};

Type type_named(std::string_view name) {
  static const struct {
    const char* name;
    Type type;
  } types[] = {
      {"FeatureCollection", Type::FeatureCollection}, {"Feature", Type::Feature},
      {"Polygon", Type::Polygon},     {"MultiPolygon", Type::MultiPolygon},
      {"GeometryCollection", Type::GeometryCollection}, {"Point", Type::OtherGeometry},
      {"LineString", Type::OtherGeometry}, {"MultiPoint", Type::OtherGeometry},
      {"MultiLineString", Type::OtherGeometry},
  };
  for (const auto& t : types)
    if (name == t.name) return t.type;
  return Type::Other;
}

bool is_geometry(Type type) { return type >= Type::Polygon; }

// The names of longitude and latitude on WGS84 that a legacy crs member may
// give without a warning.
bool is_crs84(std::string_view name) {
  static const char* const names[] = {
      "urn:ogc:def:crs:OGC:1.3:CRS84",
      "urn:ogc:def:crs:OGC::CRS84",
      "EPSG:4326",
      "urn:ogc:def:crs:EPSG::4326",
      "http://www.opengis.net/def/crs/OGC/1.3/CRS84",
      "http://www.opengis.net/def/crs/EPSG/0/4326",
  };
  for (const char* crs : names)
    if (same_in_any_case(name, crs)) return true;
  return false;
}

// What the next value is to the reader.
enum class Slot : uint8_t {
  Skip,           // nothing: read past, unkept
  Root,           // the document
  Type,           // an object's type member
  Features,       // a FeatureCollection's features
  Feature,        // one of them
  Geometry,       // a Feature's geometry
  Geometries,     // a GeometryCollection's members
  Member,         // one of them
  Coordinates,
  Properties,     // with -i: a Feature's properties
  PropertyId,     // the property -i names
  Id,             // a Feature's id member
  Crs,
  CrsProperties,
  CrsName,
};

// An object or array being read, and what it is.
enum class Place : uint8_t {
  Root,            // the document's object: a collection, a feature or a geometry
  Feature,         // a member of features
  Geometry,        // a geometry object
  Features,        // the features array
  Geometries,      // a collection's geometries array
  Coordinates,     // the coordinates array
  Properties,
  Crs,
  CrsProperties,
  Skip,            // a value read past; depth counts its levels
};

struct Frame {
  Place place;
  Type type = Type::Unknown;
  uint64_t depth = 0;   // Skip: levels open
  Geometry geometry;    // Root and Geometry
};

// Why the handler stopped the parse.
enum class Stop : uint8_t { None, NotGeoJson, TooDeep };

class Handler {
 public:
  Handler(const ReadOptions& options, Measure& measure, Sink& sink, JsonStream& stream)
      : options_(options), measure_(measure), sink_(sink), stream_(stream),
        rings_(options.max_points, measure) {
    if (options.has_id_field())
      id_name_ = options.id_field.name.empty() ? std::to_string(options.id_field.number)
                                               : options.id_field.name;
  }

  // A new JSON text begins (a record of a sequence, or the document).
  void start_text() {
    frames_.clear();
    depth_ = 0;
    next_ = Slot::Root;
    stop_ = Stop::None;
    feature_ = {};
    clear_buffers();
  }
  Stop stop() const { return stop_; }
  const size_t* depth() const { return &depth_; }

  // The rest of the text cannot be read: its next feature is that fault.
  void fail(Fault fault, uint64_t line) {
    measure_.begin(false, {}, line);
    measure_.end(0, fault, line);
  }

  // RapidJSON's handler.
  bool Null() { return scalar(Scalar::Null, {}); }
  bool Bool(bool b) { return scalar(Scalar::Bool, b ? "true" : "false"); }
  bool Int(int) { return true; }  // numbers all come as RawNumber
  bool Uint(unsigned) { return true; }
  bool Int64(int64_t) { return true; }
  bool Uint64(uint64_t) { return true; }
  bool Double(double) { return true; }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    return scalar(Scalar::Number, {text, length});
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return scalar(Scalar::String, {text, length});
  }
  bool Key(const char* text, rapidjson::SizeType length, bool);
  bool StartObject() { return open(false); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(true); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  enum class Scalar : uint8_t { Null, Bool, Number, String };

  struct FeatureState {
    bool active = false;
    uint64_t line = 0;
    bool has_id = false;
    std::string id;
    Fault fault = Fault::None;
    uint64_t fault_line = 0;
    bool member = false;         // a geometry member, null or not
    bool geometry = false;       // a geometry member that is not null, or the root's own
    bool polygons = false;
    uint64_t geometry_line = 0;  // where the geometry (or its null) is
    // The fault of its geometry: of the last, when there are more.
    Fault geometry_fault = Fault::None;
    uint64_t geometry_fault_line = 0;
  };

  bool scalar(Scalar kind, std::string_view text);
  // Whether the scalar value being read is read past, unkept.
  bool skipped() const {
    if (frames_.empty()) return false;
    Place place = frames_.back().place;
    if (place == Place::Skip) return true;
    if (place == Place::Coordinates || place == Place::Features || place == Place::Geometries)
      return false;
    return next_ == Slot::Skip;
  }
  bool open(bool array);
  bool close();
  void push(Place place, Type type = Type::Unknown) {
    frames_.push_back({place, type, 0, {}});
  }
  void push_skip() { frames_.push_back({Place::Skip, Type::Unknown, 1, {}}); }
  void note(Fault fault, uint64_t line);
  void value_too_long() { note(Fault::ValueTooLong, stream_.line()); }
  Geometry& begin_geometry(Frame& frame);
  void end_geometry(Frame& frame);
  void begin_feature() {
    feature_ = {};
    feature_.active = true;
    feature_.line = stream_.line();
    if (options_.has_id_field()) feature_.has_id = true;  // empty when missing
    clear_buffers();
  }
  // A feature's geometry (or the document, a geometry) has ended.
  void geometry_result(const Geometry& geometry);
  void emit();
  void clear_buffers() { rings_.clear(); }
  Geometry* current_geometry();
  Frame& root() { return frames_.front(); }

  const ReadOptions& options_;
  Measure& measure_;
  Sink& sink_;
  JsonStream& stream_;
  std::string id_name_;

  std::vector<Frame> frames_;
  size_t depth_ = 0;
  Slot next_ = Slot::Root;
  bool stand_in_ = false;  // the parser is to meet the value put in place of coordinates
  Stop stop_ = Stop::None;
  uint64_t features_ = 0;   // emitted from the features of this text
  bool crs_warned_ = false;
  std::string crs_name_;
  bool crs_named_ = false;

  FeatureState feature_;
  FeatureRings rings_;  // its polygons' rings, and the coordinates being read
};

void Handler::note(Fault fault, uint64_t line) {
  // In a geometry's coordinates or members, or in the geometry object, the
  // fault is the geometry's: it goes with it when it is no polygon.
  if (!frames_.empty() && frames_.back().place != Place::Root)
    if (Geometry* geometry = current_geometry()) return geometry->note(fault, line);
  if (!feature_.active) return;  // a member of a collection, outside any feature
  if (feature_.fault == Fault::None || line < feature_.fault_line) {
    feature_.fault = fault;
    feature_.fault_line = line;
  }
}

// The innermost geometry being read, when the value being read is its own
// (in its object, its coordinates or its members), or nullptr. The document
// is a geometry until its type says otherwise.
Geometry* Handler::current_geometry() {
  for (size_t i = frames_.size(); i-- > 0;) {
    Frame& frame = frames_[i];
    if (frame.place == Place::Geometry) return &frame.geometry;
    if (frame.place == Place::Root)
      return frame.type == Type::Unknown || is_geometry(frame.type) ? &frame.geometry : nullptr;
    if (frame.place != Place::Coordinates && frame.place != Place::Geometries) return nullptr;
  }
  return nullptr;
}

bool Handler::Key(const char* text, rapidjson::SizeType length, bool) {
  // A key cut short names no member the reader knows: its value is skipped.
  bool truncated = stream_.take_truncated() || length > JsonStack::value_limit;
  // A bad escape in what was skipped of it: a syntax error.
  if (stream_.take_malformed()) return false;
  std::string_view key(text, length);
  const Frame& frame = frames_.back();
  Type type = frame.type;
  next_ = Slot::Skip;
  switch (frame.place) {
    case Place::Root:
      if (key == "type") next_ = Slot::Type;
      else if (key == "crs") next_ = Slot::Crs;
      else if (key == "features" && (type == Type::Unknown || type == Type::FeatureCollection))
        next_ = Slot::Features;
      else if (type == Type::Unknown || type == Type::Feature) {
        if (key == "geometry") next_ = Slot::Geometry;
        else if (key == "id") next_ = Slot::Id;
        else if (key == "properties" && !id_name_.empty()) next_ = Slot::Properties;
      }
      if (next_ == Slot::Skip && (type == Type::Unknown || is_geometry(type))) {
        if (key == "coordinates") next_ = Slot::Coordinates;
        else if (key == "geometries") next_ = Slot::Geometries;
      }
      break;
    case Place::Feature:
      if (key == "type") next_ = Slot::Type;
      else if (key == "geometry") next_ = Slot::Geometry;
      else if (key == "id") next_ = Slot::Id;
      else if (key == "properties" && !id_name_.empty()) next_ = Slot::Properties;
      break;
    case Place::Geometry:
      if (key == "type") next_ = Slot::Type;
      else if (key == "coordinates") next_ = Slot::Coordinates;
      else if (key == "geometries") next_ = Slot::Geometries;
      break;
    case Place::Properties:
      if (key == id_name_) next_ = Slot::PropertyId;
      break;
    case Place::Crs:
      if (key == "properties") next_ = Slot::CrsProperties;
      break;
    case Place::CrsProperties:
      if (key == "name") next_ = Slot::CrsName;
      break;
    default:
      break;
  }
  if (truncated) next_ = Slot::Skip;
  if (next_ == Slot::Coordinates && current_geometry() &&
      rings_.read_ahead(*current_geometry(), stream_))
    stand_in_ = true;
  return true;
}

bool Handler::scalar(Scalar kind, std::string_view text) {
  bool truncated = stream_.take_truncated() || text.size() > JsonStack::value_limit;
  if (stream_.take_malformed()) return false;
  // Cut short, a value is a fault where it is kept or looked at (the id,
  // the property -i names, a type, a crs name, a coordinate) or is a fault
  // anyway; a value read past is read past whatever its length.
  if (truncated && !skipped()) value_too_long();
  if (stand_in_) {  // for coordinates read ahead
    stand_in_ = false;
    next_ = Slot::Skip;
    return true;
  }
  if (frames_.empty()) {  // the document is no object
    stop_ = Stop::NotGeoJson;
    return false;
  }
  Frame& frame = frames_.back();
  switch (frame.place) {
    case Place::Skip: return true;
    case Place::Coordinates:
      if (kind == Scalar::Number) rings_.number(*current_geometry(), text, stream_.line());
      else rings_.wrong_value(*current_geometry(), stream_.line());
      return true;
    case Place::Features:  // a feature that is no object
      begin_feature();
      note(Fault::MalformedJson, stream_.line());
      emit();
      return true;
    case Place::Geometries:
      note(Fault::MalformedJson, stream_.line());
      return true;
    default: break;
  }
  Slot slot = next_;
  next_ = Slot::Skip;
  uint64_t line = stream_.line();
  switch (slot) {
    case Slot::Type:
      frame.type = kind == Scalar::String ? type_named(text) : Type::Other;
      if (frame.place == Place::Root && (frame.type == Type::Other)) {
        stop_ = Stop::NotGeoJson;
        return false;
      }
      if (frame.place == Place::Root && is_geometry(frame.type)) {
        feature_.geometry = true;
        feature_.geometry_line = feature_.line;
      }
      break;
    case Slot::Id:  // an id cut short is none
      if (kind == Scalar::Null || options_.has_id_field() || truncated) break;
      feature_.has_id = true;
      feature_.id.assign(text);
      break;
    case Slot::PropertyId:
      if (kind != Scalar::Null && !truncated) feature_.id.assign(text);
      break;
    case Slot::Geometry:
      feature_.member = true;
      feature_.geometry = false;
      feature_.geometry_line = line;
      if (kind != Scalar::Null) note(Fault::MalformedJson, line);
      break;
    case Slot::Coordinates:
    case Slot::Geometries:
      if (Geometry* geometry = current_geometry()) {
        (slot == Slot::Coordinates ? geometry->coordinates : geometry->members) = true;
        geometry->note(Fault::MalformedJson, line);
      }
      break;
    case Slot::Features:  // a collection whose features are no array
      stop_ = Stop::NotGeoJson;
      return false;
    case Slot::CrsName:
      if (kind == Scalar::String) {
        crs_named_ = true;
        crs_name_.assign(text);
      }
      break;
    default:
      break;
  }
  return true;
}

bool Handler::open(bool array) {
  if (++depth_ > max_depth) {
    stop_ = Stop::TooDeep;
    return false;
  }
  if (frames_.empty()) {
    if (array) {  // a bare array: TopoJSON and GeoJSON are objects
      stop_ = Stop::NotGeoJson;
      return false;
    }
    push(Place::Root);
    begin_feature();
    begin_geometry(frames_.back());
    return true;
  }
  Frame& frame = frames_.back();
  switch (frame.place) {
    case Place::Skip:
      ++frame.depth;
      return true;
    case Place::Coordinates:
      if (array) {
        rings_.open(*current_geometry(), stream_.line());
      } else {
        rings_.wrong_value(*current_geometry(), stream_.line());
        push_skip();
      }
      return true;
    case Place::Features:
      begin_feature();
      if (array) {  // a feature that is no object
        note(Fault::MalformedJson, stream_.line());
        emit();
        push_skip();
      } else {
        push(Place::Feature);
      }
      return true;
    case Place::Geometries:
      if (array) {
        note(Fault::MalformedJson, stream_.line());
        push_skip();
      } else {
        // After the collection's fault its points are those read before
        // it: a later member's positions do not count.
        const Geometry* collection = current_geometry();
        Fault fault = collection ? collection->fault : Fault::None;
        uint64_t fault_line = collection ? collection->fault_line : 0;
        push(Place::Geometry);
        Geometry& member = begin_geometry(frames_.back());
        if (fault != Fault::None) member.note(fault, fault_line);
      }
      return true;
    default:
      break;
  }
  Slot slot = next_;
  next_ = Slot::Skip;
  uint64_t line = stream_.line();
  switch (slot) {
    case Slot::Features:
      if (!array) {
        stop_ = Stop::NotGeoJson;
        return false;
      }
      push(Place::Features);
      return true;
    case Slot::Geometry:
      if (array) break;
      // The feature's geometry: a second one takes the place of the first.
      clear_buffers();
      feature_.member = true;
      feature_.geometry = true;
      feature_.geometry_line = line;
      push(Place::Geometry);
      begin_geometry(frames_.back());
      return true;
    case Slot::Coordinates:
      if (Geometry* geometry = current_geometry()) {
        if (!array) {
          geometry->coordinates = true;
          geometry->note(Fault::MalformedJson, line);
          break;
        }
        rings_.begin_coordinates(*geometry, line);  // before the push moves the frames
        push(Place::Coordinates);
        return true;
      }
      break;
    case Slot::Geometries:
      if (Geometry* geometry = current_geometry()) {
        geometry->members = true;
        if (!array) {
          geometry->note(Fault::MalformedJson, line);
          break;
        }
        push(Place::Geometries);
        return true;
      }
      break;
    case Slot::Properties:
      if (array) break;
      push(Place::Properties);
      return true;
    case Slot::Id:
    case Slot::PropertyId:
      if (slot == Slot::Id && options_.has_id_field()) break;
      note(Fault::IdNotAValue, line);
      break;
    case Slot::Crs:  // read when an object; the name is what counts
      crs_named_ = false;
      crs_name_.clear();
      if (array) break;
      push(Place::Crs);
      return true;
    case Slot::CrsProperties:
      if (array) break;
      push(Place::CrsProperties);
      return true;
    default:
      break;
  }
  push_skip();
  return true;
}

bool Handler::close() {
  --depth_;
  Frame& frame = frames_.back();
  switch (frame.place) {
    case Place::Skip:
      if (--frame.depth > 0) return true;
      frames_.pop_back();
      return true;
    case Place::Coordinates:
      if (rings_.close(*current_geometry(), stream_.line())) frames_.pop_back();
      return true;
    case Place::Geometry: {
      Frame done = std::move(frames_.back());
      frames_.pop_back();
      end_geometry(done);
      Frame& parent = frames_.back();
      if (parent.place == Place::Geometries) {
        // A member of a collection: its polygons count, its faults too.
        Geometry* collection = current_geometry();
        if (collection && done.geometry.polygons) {
          collection->polygons = true;
          if (done.geometry.fault != Fault::None)
            collection->note(done.geometry.fault, done.geometry.fault_line);
        }
      } else {
        geometry_result(done.geometry);
      }
      return true;
    }
    case Place::Feature: {
      Type type = frame.type;
      frames_.pop_back();
      // Features met before the collection's type: the first must be one.
      if (features_ == 0 && root().type == Type::Unknown && type != Type::Feature) {
        stop_ = Stop::NotGeoJson;
        return false;
      }
      emit();
      ++features_;
      return true;
    }
    case Place::Properties:
    case Place::Crs:
      if (frame.place == Place::Crs && !crs_warned_ && !options_.units_given &&
          !(crs_named_ && is_crs84(crs_name_))) {
        crs_warned_ = true;
        sink_.note("warning: the crs member names " +
                   (crs_named_ ? "'" + crs_name_ + "'" : std::string("no CRS by name")) +
                   ", not longitude and latitude on WGS84, yet the coordinates are read as "
                   "such (-u gives their units, -e their ellipsoid)");
      }
      frames_.pop_back();
      return true;
    case Place::Root: {
      Frame done = std::move(frames_.back());
      frames_.pop_back();
      if (done.type == Type::FeatureCollection) return true;
      if (done.type == Type::Unknown || done.type == Type::Other) {
        stop_ = Stop::NotGeoJson;
        return false;
      }
      if (is_geometry(done.type)) {
        end_geometry(done);
        geometry_result(done.geometry);
      }
      // Read before its type, a document with a geometry member and
      // coordinates or members of its own (which GeoJSON forbids in a
      // Feature, as it forbids a geometry member in a geometry) has its
      // rings from both: no area can be told.
      if (feature_.member && (done.geometry.coordinates || done.geometry.members)) {
        clear_buffers();
        note(Fault::MalformedJson, feature_.line);
      }
      emit();
      return true;
    }
    default:
      frames_.pop_back();
      return true;
  }
}

Geometry& Handler::begin_geometry(Frame& frame) {
  rings_.begin_geometry(frame.geometry, stream_.line());
  return frame.geometry;
}

void Handler::end_geometry(Frame& frame) {
  Geometry& g = frame.geometry;
  if (frame.type == Type::Polygon || frame.type == Type::MultiPolygon)
    return rings_.end_polygons(g, frame.type == Type::Polygon ? 3 : 4);
  if (frame.type == Type::GeometryCollection) {
    if (!g.members) g.note(Fault::MalformedJson, g.line);
    if (g.polygons) return;
  }
  rings_.drop(g);
}

void Handler::geometry_result(const Geometry& geometry) {
  feature_.polygons = geometry.polygons;
  feature_.geometry_fault = geometry.fault;
  feature_.geometry_fault_line = geometry.fault_line;
}

void Handler::emit() {
  FeatureState& f = feature_;
  Fault fault = f.fault;
  uint64_t line = f.fault_line;
  // The geometry's fault, or the feature's own, whichever lies first.
  if (f.geometry_fault != Fault::None && (fault == Fault::None || f.geometry_fault_line < line)) {
    fault = f.geometry_fault;
    line = f.geometry_fault_line;
  }
  uint64_t points = rings_.points();
  if (fault == Fault::None && (!f.geometry || !f.polygons)) {
    fault = f.geometry ? Fault::NotAPolygon : Fault::NoGeometry;
    line = f.geometry_line ? f.geometry_line : f.line;
    points = 0;
  }
  measure_.begin(f.has_id, f.id, f.line);
  if (fault == Fault::None) rings_.measure(measure_);
  measure_.end(points, fault, line);
  f.active = false;
  clear_buffers();
}

}  // namespace

bool is_json_start(std::string_view start) {
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  size_t i = start.find_first_not_of(" \t\r\n");
  return i != std::string_view::npos &&
         (start[i] == '{' || start[i] == '[' || start[i] == json_record_separator);
}

// Up to 256 KiB of blanks are looked past for the first byte.
const Format geojson_format = {
    "geojson",
    "GeoJSON: each feature, in degrees on WGS84, its id the\n"
    "feature's id, or with -i the property FIELD",
    256 * 1024,
    [](std::string_view start, std::string_view) {
      if (start.substr(0, 3) == std::string_view("\xEF\xBB\xBF").substr(0, start.size()))
        start.remove_prefix(std::min<size_t>(start.size(), 3));
      if (start.find_first_not_of(" \t\r\n") == std::string_view::npos) return Identified::More;
      return is_json_start(start) ? Identified::Yes : Identified::No;
    },
    nullptr,
    [](const char*, Input& input, const ReadOptions& options, const ChooseMeasure& choose,
       Sink& sink) {
      Layout layout;
      layout.degrees = true;
      return read_geojson(input, options, choose(layout), sink);
    },
    nullptr,
};

SysCode read_geojson(Input& input, const ReadOptions& options, Measure& measure, Sink& sink) {
  JsonStream stream(input);
  Handler handler(options, measure, sink, stream);
  JsonStack stack;
  stack.watch(&stream, handler.depth());
  JsonReader parser(&stack);
  // One text at a time: what follows it is looked at here.
  constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag |
                             rapidjson::kParseStopWhenDoneFlag;

  stream.skip_byte_order_mark();
  stream.skip_blanks();
  // Records led by RS, each one text; or else texts one after another, one
  // a line in a sequence.
  bool records = stream.Peek() == json_record_separator;
  if (records) stream.cut_at_record_separators();
  // Whether the file is known to be a sequence, so that a fault in one text
  // leaves the next to be read.
  bool sequence = records;
  while (records ? stream.next_record() : !stream.at_end()) {
    handler.start_text();
    uint64_t start = stream.line();
    rapidjson::ParseResult result;
    bool too_long = false;
    try {
      result = parser.Parse<flags>(stream, handler);
      // A record holds one text and blanks.
      if (records && !result.IsError()) stream.skip_blanks();
    } catch (const JsonStack::TooLong&) {
      too_long = true;
    }
    if (stream.failure() != 0) return stream.failure();
    if (handler.stop() == Stop::NotGeoJson) {
      sink.file_fault("Not GeoJSON");
      return 0;
    }
    // An empty record, or blanks to the end, hold no text. A NUL byte of
    // the file ends a parse as the end does, and is no end.
    bool at_end = records ? stream.at_record_end() : stream.at_end();
    bool empty = result.Code() == rapidjson::kParseErrorDocumentEmpty && at_end;
    bool failed = too_long || (result.IsError() && !empty) || (!result.IsError() && records && !at_end);
    // In a sequence, a fault at the first byte of a later line is the text
    // before it, left open: the next text starts there, and else on the
    // next line.
    bool left_open =
        failed && sequence && !records && stream.line() > start && stream.at_line_start();
    uint64_t line = left_open ? start : stream.line();
    if (too_long || handler.stop() == Stop::TooDeep) handler.fail(Fault::ValueTooLong, line);
    else if (failed) handler.fail(Fault::MalformedJson, line);
    if (records) continue;
    if (failed && !sequence) return 0;  // nothing further can be read
    if (failed && !left_open) stream.skip_line();
    stream.skip_blanks();
    if (!failed && !stream.at_end()) sequence = true;  // a second text
  }
  return stream.failure();
}
