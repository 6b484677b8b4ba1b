// report.h - reads a failure report back into its parts, for the tests that
// run the whole program.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>

struct Report {
  std::string class_name;
  std::string location;  // 8 hexadecimal digits
  std::string message;   // the second line, period included
};

// The parts of the report in err, which must be exactly one report naming
// the module given; a failed expectation otherwise.
inline Report parse_report(const std::string& err, const std::string& module) {
  static const std::regex layout(
      "Exception (\\w+) in module (\\S+) at ([0-9A-F]{8})\\.\r\n([^\r\n]*)\r\n\r\n");
  std::smatch m;
  if (!std::regex_match(err, m, layout)) {
    ADD_FAILURE() << "not a failure report: [" << err << "]";
    return {};
  }
  EXPECT_EQ(m[2], module);
  return {m[1], m[3], m[4]};
}
