// platform_posix.h - the POSIX side's translation of errno values into the
// system codes of the console reports, shown here so that it can be tested.
#pragma once

#include "platform.h"

enum class Direction { Reading, Writing };

SysCode posix_error_code(int error, Direction direction);
