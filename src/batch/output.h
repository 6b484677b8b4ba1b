// output.h - the result lines on standard output, through one buffer, and
// the messages on standard error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <string>

#include "contour.h"

// Standard output, written out when its buffer fills and by flush. A write
// that fails ends the run: quietly, with status 141, when the reader has
// gone (a closed pipe, as a filter ended by SIGPIPE shows it); otherwise with
// a message and status 2.
class Output {
 public:
  void write(std::string_view text);
  void flush();

 private:
  static constexpr size_t capacity = 64 * 1024;
  size_t pending_ = 0;
  char buffer_[capacity];
};

// Text that came from a file or from its name, appended to out as one
// field of one line: tab, CR and LF become blanks, so that no name or id can
// end a line or a field of its own and begin another.
void append_one_line(std::string& out, std::string_view text);

// The line of one contour: ID<TAB>POINTS<TAB>HECTARES, or the fault in
// place of the hectares. The ID is prefix (the file name, a layer's name
// and a colon each, or nothing) and the id field's text, both as one line
// (append_one_line), or else the ordinal.
void write_contour(Output& output, std::string_view prefix, const Contour& contour);

// The same contour as a JSON object on a line of its own (JSON Lines):
// {"id":"1","points":4,"hectares":"1.00000","error":null,"file":"f.csv","layer":null,"line":null}
// id is the id field's text or the ordinal, hectares the text the line above
// gives or null, error the fault or null, file the file's name as given,
// layer the layer's name (a GeoPackage's table) or null (layer is nullptr),
// line the fault's line or null.
// Strings are escaped as JSON needs; a byte that is not part of valid UTF-8
// becomes U+FFFD.
void write_contour_json(Output& output, std::string_view file, const std::string* layer,
                        const Contour& contour);

// Text as a JSON string, quotes included, appended to out.
void append_json_string(std::string& out, std::string_view text);

// A message on standard error, as it is, unbuffered.
void write_error(std::string_view text);
