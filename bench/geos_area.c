/* geos_area.c - GEOS's area of every feature of a WKT CSV, the peer that
 * bench/files measures contour-areas against.
 *
 * Reads lines ID,"WKT" (after a header line id,wkt) from the file named or
 * standard input and writes ID<TAB>AREA, the area in square metres with
 * every digit a double holds. Built by bench/files:
 *   gcc -O2 bench/geos_area.c -o geos_area -lgeos_c
 */
#include <geos_c.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  FILE* input = argc > 1 ? fopen(argv[1], "r") : stdin;
  if (!input) {
    perror(argv[1]);
    return 2;
  }
  GEOSContextHandle_t context = GEOS_init_r();
  GEOSWKTReader* reader = GEOSWKTReader_create_r(context);
  char* line = NULL;
  size_t capacity = 0;
  ssize_t length;
  int status = 0;
  getline(&line, &capacity, input); /* the header */
  while ((length = getline(&line, &capacity, input)) > 0) {
    char* comma = strchr(line, ',');
    if (!comma) continue;
    *comma = '\0';
    char* wkt = comma + 1;
    if (*wkt == '"') ++wkt;
    char* end = line + length;
    while (end > wkt && (end[-1] == '\n' || end[-1] == '\r' || end[-1] == '"')) --end;
    *end = '\0';
    GEOSGeometry* geometry = GEOSWKTReader_read_r(context, reader, wkt);
    double area;
    if (geometry && GEOSArea_r(context, geometry, &area)) {
      printf("%s\t%.17g\n", line, area);
    } else {
      printf("%s\tfailed\n", line);
      status = 1;
    }
    if (geometry) GEOSGeom_destroy_r(context, geometry);
  }
  free(line);
  GEOSWKTReader_destroy_r(context, reader);
  GEOS_finish_r(context);
  return status;
}
