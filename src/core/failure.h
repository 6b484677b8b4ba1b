// failure.h - the failures that end a run and the report they end it with.
//
// A failed console statement, invalid numeric input or a floating-point fault
// throws one of these. The calculator lets them end its run with the report;
// contour-areas makes each one the fault of the contour it met.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform.h"

// The longest message is "Invalid floating point operation".
constexpr size_t message_max = 40;

class Exception {
 public:
  const char* class_name;  // as the report shows it
  char message[message_max + 1];
  uint32_t location;  // offset of the failing statement in the executable

 protected:
  Exception(const char* class_name, const char* message, uint32_t location);
};

// The message of a system or console error code: "File not found" for 2,
// "Invalid numeric input" for 106, "I/O error 112" for a code without one.
void format_io_message(int32_t code, char (&message)[message_max + 1]);

class EInOutError : public Exception {
 public:
  int32_t code;
  EInOutError(int32_t code, uint32_t location);
};

class EOverflow : public Exception {
 public:
  explicit EOverflow(uint32_t location);
};

class EInvalidOp : public Exception {
 public:
  explicit EInvalidOp(uint32_t location);
};

// The location of the statement that called the function this is used in:
// its return address as an offset within the executable.
#define CALLER_LOCATION() os_code_offset(__builtin_return_address(0))

// The two report lines, CR LF after each, for a failure in the named module.
constexpr size_t report_max = 1023;
size_t format_report(const Exception& failure, const char* module,
                     char (&report)[report_max + 1]);

