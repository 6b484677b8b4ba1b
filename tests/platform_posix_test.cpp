// The translation of errno values into the codes of the console reports.
#include "platform_posix.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(PosixErrors, KnownErrorsTakeTheirReportCodes) {
  for (Direction d : {Direction::Reading, Direction::Writing}) {
    EXPECT_EQ(posix_error_code(ENOSPC, d), 112);
    EXPECT_EQ(posix_error_code(EACCES, d), 5);
    EXPECT_EQ(posix_error_code(EPERM, d), 5);
    EXPECT_EQ(posix_error_code(EPIPE, d), 232);
  }
  // EIO is 5 on Linux, but it is a device fault, not a denied access.
  EXPECT_EQ(posix_error_code(EIO, Direction::Writing), 29);
  EXPECT_EQ(posix_error_code(EIO, Direction::Reading), 30);
}

TEST(PosixErrors, NoErrorBecomesAnotherMeaningOfTheMessageTable) {
  for (int error = 1; error < 256; ++error) {
    for (Direction d : {Direction::Reading, Direction::Writing}) {
      SysCode code = posix_error_code(error, d);
      // Codes the report has a message for, or that the console layer uses
      // for its own failures.
      switch (code) {
        case 2: EXPECT_EQ(error, ENOENT); break;
        case 4: EXPECT_TRUE(error == EMFILE || error == ENFILE) << error; break;
        case 5: EXPECT_TRUE(error == EACCES || error == EPERM) << error; break;
        case 3: case 100: case 101: case 104: case 105: case 106:
          ADD_FAILURE() << "errno " << error << " reads as code " << code;
          break;
        default: EXPECT_NE(code, 0) << error;
      }
    }
  }
}

}  // namespace
