// page_tables.cpp - where the page finds the points the dialogue has stored:
// the addresses, in the module's memory, of the coordinate tables and of the
// point count, which the page's drawing reads after each run. Linked into the
// wasm calculator only.
#include <emscripten.h>

#include "contour_state.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const double* contour_x_table() { return XTable; }
EMSCRIPTEN_KEEPALIVE const double* contour_y_table() { return YTable; }
EMSCRIPTEN_KEEPALIVE const uint8_t* contour_point_count() { return &PointCount; }

}
