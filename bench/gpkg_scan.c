/* gpkg_scan.c - the floor of bench/gis for a GeoPackage: SQLite alone
 * stepping through a layer's geometry blobs, with nothing made of them.
 *
 * Opens the file read-only and immutable, as contour-areas does, runs
 * SELECT geom FROM parcels (or the table and column named), fetches each
 * row's blob and writes the rows' count and the sum of the blobs' lengths,
 * a tab between. Built by bench/gis:
 *   cc -O2 bench/gpkg_scan.c -o gpkg_scan -lsqlite3
 */
#include <sqlite3.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    fprintf(stderr, "usage: gpkg_scan FILE.gpkg [TABLE [COLUMN]]\n");
    return 2;
  }
  const char* table = argc > 2 ? argv[2] : "parcels";
  const char* column = argc > 3 ? argv[3] : "geom";
  sqlite3* db = NULL;
  char* uri = sqlite3_mprintf("file:%s?mode=ro&immutable=1", argv[1]);
  if (sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, NULL) != SQLITE_OK) {
    fprintf(stderr, "gpkg_scan: %s: %s\n", argv[1], sqlite3_errmsg(db));
    return 2;
  }
  sqlite3_free(uri);
  char* sql = sqlite3_mprintf("SELECT \"%w\" FROM \"%w\"", column, table);
  sqlite3_stmt* statement = NULL;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, NULL) != SQLITE_OK) {
    fprintf(stderr, "gpkg_scan: %s: %s\n", argv[1], sqlite3_errmsg(db));
    return 2;
  }
  sqlite3_free(sql);
  long long rows = 0, bytes = 0;
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    if (sqlite3_column_blob(statement, 0)) bytes += sqlite3_column_bytes(statement, 0);
    ++rows;
  }
  if (result != SQLITE_DONE) {
    fprintf(stderr, "gpkg_scan: %s: %s\n", argv[1], sqlite3_errmsg(db));
    return 1;
  }
  printf("%lld\t%lld\n", rows, bytes);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return 0;
}
