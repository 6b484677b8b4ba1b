// dialogue.h - the whole run of the calculator.
#pragma once

// Runs the dialogue on the console and ends the process: exit status 0 after
// the closing prompt, or 1 after a failure report on standard error.
[[noreturn]] void run_calculator();
