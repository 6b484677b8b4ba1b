// printer.h - how each contour's result is written on standard output: a
// printer for each output format (TSV lines, JSON Lines), each with its own
// options, told where the contours that follow come from.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "contour.h"
#include "output.h"

// Where the contours that follow come from.
struct Where {
  std::string_view file;            // as named ("-" for standard input)
  const std::string* layer = nullptr;  // a layer of it, or nullptr
  bool layer_in_ids = false;        // the layer's name before each id (several layers)
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void from(const Where& where) = 0;
  virtual void contour(const Contour& contour) = 0;
};

// ID<TAB>POINTS<TAB>HECTARES a line, the fault in place of the hectares;
// the ID the file's name and a colon before it with file_in_ids, the
// layer's and a colon after that when the Where says, and then the id
// field's text as one line (append_one_line), or else the ordinal. With
// header, the line id<TAB>points<TAB>hectares first.
std::unique_ptr<Printer> tsv_printer(Output& output, bool file_in_ids, bool header);

// Each contour as a JSON object on a line of its own:
// {"id":"1","points":4,"hectares":"1.00000","error":null,"file":"f.csv","layer":null,"line":null}
// id is the id field's text or the ordinal, hectares the text the TSV line
// gives or null, error the fault or null, file the file's name as given,
// layer the layer's name or null, line the fault's line or null. Strings
// are escaped as JSON needs; a byte that is not part of valid UTF-8
// becomes U+FFFD.
std::unique_ptr<Printer> json_lines_printer(Output& output);

// Text as a JSON string, quotes included, appended to out.
void append_json_string(std::string& out, std::string_view text);
