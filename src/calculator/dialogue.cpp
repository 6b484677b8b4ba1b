// dialogue.cpp - the calculator's dialogue, from the first prompt to the exit
// status.
//
// It asks for the number of points and for the X and Y of each point, prints
// the contour's signed area in hectares and waits for Enter. Every console
// statement is followed by io_check, so a failure is reported at the
// statement that caused it; each check stands at its own place in the code
// because that place is what the failure report names.
#include "dialogue.h"

#include "contour_state.h"
#include "failure.h"
#include "platform.h"
#include "store_double.h"
#include "text_io.h"

namespace {

// Writes the report to standard error, then a further CR LF, and ends the
// process with exit status 1.
[[noreturn]] void report_failure(const Exception& failure) {
  char module[260];
  os_module_name(module, sizeof module);
  char report[report_max + 1];
  size_t length = format_report(failure, module, report);
  os_to_console_code_page(report);
  // Standard error may itself be unusable; nothing more can be done then.
  os_write_all(StdStream::Error, reinterpret_cast<const uint8_t*>(report), length);
  os_write_all(StdStream::Error, reinterpret_cast<const uint8_t*>("\r\n"), 2);
  os_exit(1);
}

void dialogue() {
  write_line(Output, "Enter the number of points in the collapse of a contour:");
  io_check();

  // A count outside 0 to 255 is refused as invalid numeric input rather than
  // cut to its low 8 bits, which would ask for a different number of points.
  PointCount = static_cast<uint8_t>(read_integer(Input, 0, 255));
  discard_line(Input);
  io_check();

  write_line(Output);
  io_check();
  write_line(Output);
  io_check();

  for (unsigned k = 1; k <= PointCount; ++k) {
    write_line(Output, "Enter the X coordinate of point ", k, " in the collapse of a contour: ");
    io_check();

    XEntry = store_double(read_real(Input));
    discard_line(Input);
    io_check();

    XTable[k - 1] = XEntry;

    write_line(Output, "Enter the Y coordinate of point ", k, " in the collapse of a contour: ");
    io_check();

    YEntry = store_double(read_real(Input));
    discard_line(Input);
    io_check();

    write_line(Output);
    io_check();
    write_line(Output);
    io_check();

    YTable[k - 1] = YEntry;
  }

  Extended hectares = compute_area();

  write_line(Output);
  io_check();

  write_line(Output, "The area of a contour is:", hectares, "ha");
  io_check();

  write_line(Output);
  io_check();
  write_line(Output);
  io_check();
  write_line(Output);
  io_check();
  write_line(Output);
  io_check();

  write_line(Output, "*Press Enter to exit*");
  io_check();

  discard_line(Input);
  io_check();

  // Output that cannot be written out at the end is a failure like any other,
  // not a successful run.
  flush(Output);
  io_check();
}

}  // namespace

void run_calculator() {
  os_start();
  Extended::start();
  try {
    dialogue();
  } catch (const Exception& failure) {
    flush(Output);  // what the dialogue wrote goes before the report
    report_failure(failure);
  }
  os_exit(0);
}
