// coverage_exit.cpp - linked into the calculator of a coverage build, which
// routes its calls to _exit here (-Wl,--wrap=_exit): _exit ends the process
// without the exit handlers that write the coverage counts, so they are
// written first.
extern "C" void __gcov_dump();
extern "C" [[noreturn]] void __real__exit(int status);

extern "C" [[noreturn]] void __wrap__exit(int status) {
  __gcov_dump();
  __real__exit(status);
}
