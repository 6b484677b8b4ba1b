# worker_script.cmake - writes OUTPUT: a script that defines the function
# FUNCTION (contourAreasWorker, contourAreasGisWorker), whose body is the
# module's script MODULE followed by the worker's glue GLUE. Nothing of it
# runs until the function is called.
#   cmake -DMODULE=... -DGLUE=... -DOUTPUT=... -DFUNCTION=... -P worker_script.cmake
file(READ ${MODULE} module)
file(READ ${GLUE} glue)
# The glue's comment lines and indentation stay in its source: the page's
# download has a limit.
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" glue "${glue}")
string(REGEX REPLACE "\n[ \t]+" "\n" glue "${glue}")
get_filename_component(name ${OUTPUT} NAME)
file(WRITE ${OUTPUT} "// ${name} - contour-areas and its worker glue, run in a\n"
  "// Web Worker started from this function's source.\n"
  "function ${FUNCTION}() {\n${module}\n${glue}\n}\n")
