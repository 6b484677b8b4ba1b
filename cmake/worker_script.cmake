# worker_script.cmake - writes OUTPUT: a script that defines the function
# contourAreasWorker, whose body is the module's script MODULE followed by
# the worker's glue GLUE. Nothing of it runs until the function is called.
#   cmake -DMODULE=... -DGLUE=... -DOUTPUT=... -P worker_script.cmake
file(READ ${MODULE} module)
file(READ ${GLUE} glue)
# The glue's comment lines and indentation stay in its source: the page's
# download has a limit.
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" glue "${glue}")
string(REGEX REPLACE "\n[ \t]+" "\n" glue "${glue}")
file(WRITE ${OUTPUT} "// contour-areas-worker.js - contour-areas and its worker glue, run in a\n"
  "// Web Worker started from this function's source.\n"
  "function contourAreasWorker() {\n${module}\n${glue}\n}\n")
