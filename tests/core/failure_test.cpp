// The failure messages and the layout of the two-line report.
#include "failure.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "platform.h"

namespace {

// Formats into a buffer with one byte beyond report_max for the terminating 0. Each call also
// checks that the returned length leaves out that 0 and matches the text, even when the report is
// cut.
std::string report_of(const Exception& failure, const char* module = "contour-area") {
  char report[report_max + 1];
  size_t length = format_report(failure, module, report);
  EXPECT_EQ(length, strlen(report));
  return report;
}

// The module's name is the file name of the program's path, cut to fit the
// buffer with its terminating 0.
TEST(Failure, ModuleNameIsTheFileNameCutToItsBuffer) {
  char name[8];
  EXPECT_EQ(copy_base_name("/usr/bin/ca", '/', name, sizeof name), 2u);
  EXPECT_STREQ(name, "ca");
  EXPECT_EQ(copy_base_name("C:\\bin\\ca.exe", '\\', name, sizeof name), 6u);
  EXPECT_STREQ(name, "ca.exe");
  // Of the 12 characters, 7 fit beside the terminating 0, and the length returned is that of the
  // cut name.
  EXPECT_EQ(copy_base_name("/usr/bin/contour-area", '/', name, sizeof name), 7u);
  EXPECT_STREQ(name, "contour");
}

TEST(Failure, ReportLayout) {
  // The address is padded to 8 digits, and the period after the message comes from the report.
  EXPECT_EQ(report_of(EInOutError(106, 0x1387)),
            "Exception EInOutError in module contour-area at 00001387.\r\n"
            "Invalid numeric input.\r\n");
  EXPECT_EQ(report_of(EOverflow(0xABCDEF01)),
            "Exception EOverflow in module contour-area at ABCDEF01.\r\n"
            "Floating point overflow.\r\n");
  EXPECT_EQ(report_of(EInvalidOp(0), "calc.exe"),
            "Exception EInvalidOp in module calc.exe at 00000000.\r\n"
            "Invalid floating point operation.\r\n");
}

struct IoCase {
  int32_t code;
  const char* message;
};

// Codes without a text of their own fall back to their number, negative ones included; the two
// limits give the longest numbers the message must hold.
TEST(Failure, InOutMessagesByCode) {
  const IoCase cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {104, "I/O error 104"},
      {105, "I/O error 105"},
      {112, "I/O error 112"},
      {232, "I/O error 232"},
      {0, "I/O error 0"},
      {-1, "I/O error -1"},
      {std::numeric_limits<int32_t>::min(), "I/O error -2147483648"},
      {std::numeric_limits<int32_t>::max(), "I/O error 2147483647"},
  };
  for (const IoCase& c : cases) {
    EInOutError failure(c.code, 0);
    EXPECT_STREQ(failure.message, c.message);
    EXPECT_EQ(failure.code, c.code);
  }
}

TEST(Failure, PeriodOnlyWhereTheMessageLacksOne) {
  EInOutError failure(0, 0);
  strcpy(failure.message, "Already ends.");
  // The first line takes 59 characters with its \r\n: 32 up to the module name, 12 for
  // contour-area, 15 for the rest.
  EXPECT_EQ(report_of(failure).substr(59), "Already ends.\r\n");
  // An empty message stays empty: no lone period is added.
  strcpy(failure.message, "");
  EXPECT_EQ(report_of(failure).substr(59), "\r\n");
}

TEST(Failure, ReportIsCutAt1023Characters) {
  std::string module(2000, 'm');
  std::string report = report_of(EOverflow(1), module.c_str());
  // The cut falls inside the module name, so the address and the message are lost but the text
  // still ends in its 0.
  EXPECT_EQ(report.size(), report_max);
  EXPECT_EQ(report.substr(0, 41), "Exception EOverflow in module mmmmmmmmmmm");
}

}  // namespace
