// recorder.h - a sink that records what a file gives, for the readers'
// tests: one "ID POINTS RESULT @LINE" a contour or feature (@LINE only after
// a fault; #ORDINAL for no id), and "file: MESSAGE" for a fault of the
// file. Notes are kept apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contour.h"
#include "write_number.h"

using Lines = std::vector<std::string>;

struct Recorder final : Sink {
  Lines lines;
  Lines notes;
  bool degrees = false;  // the layout said the coordinates are degrees
  bool wound_backwards = false;  // a contour's Winding rings all ran counter-clockwise
  void contour(const Contour& c) override {
    wound_backwards |= c.wound_backwards;
    std::string line(c.has_id ? c.id : "#");
    if (!c.has_id) line += std::to_string(c.ordinal);
    line += ' ';
    line += std::to_string(c.points);
    line += ' ';
    if (c.fault != Fault::None) {
      line += std::string(fault_text(c.fault)) + " @" + std::to_string(c.line);
    } else {
      char text[real_text_max];
      std::string field(text, format_real(c.hectares, text));
      line += field.substr(field.find_first_not_of(' '));
    }
    lines.push_back(line);
  }
  void file_fault(std::string_view message) override {
    lines.push_back("file: " + std::string(message));
  }
  void note(std::string_view message) override { notes.emplace_back(message); }
};
