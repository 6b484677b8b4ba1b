/* ogr_area.c - GDAL's area of every feature of a dataset through its OGR C
 * API, the peer that bench/gis measures contour-areas against.
 *
 * Opens the dataset named read-only and, for each layer and each feature,
 * adds up OGR_G_Area of its geometry; writes the features' count and the
 * sum in square metres (every digit a double holds), a tab between. With
 * -a first it also writes each feature's ordinal and area, one a line,
 * before them. Built by bench/gis:
 *   cc -O2 bench/ogr_area.c -o ogr_area $(gdal-config --cflags) $(gdal-config --libs)
 */
#include <gdal.h>
#include <ogr_api.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  int each = argc > 1 && strcmp(argv[1], "-a") == 0;
  if (argc != 2 + each) {
    fprintf(stderr, "usage: ogr_area [-a] DATASET\n");
    return 2;
  }
  GDALAllRegister();
  GDALDatasetH dataset =
      GDALOpenEx(argv[1 + each], GDAL_OF_VECTOR | GDAL_OF_READONLY, NULL, NULL, NULL);
  if (!dataset) {
    fprintf(stderr, "ogr_area: cannot open %s\n", argv[1 + each]);
    return 2;
  }
  long long count = 0;
  double sum = 0.0;
  int layers = GDALDatasetGetLayerCount(dataset);
  for (int i = 0; i < layers; ++i) {
    OGRLayerH layer = GDALDatasetGetLayer(dataset, i);
    OGRFeatureH feature;
    OGR_L_ResetReading(layer);
    while ((feature = OGR_L_GetNextFeature(layer)) != NULL) {
      OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
      double area = geometry ? OGR_G_Area(geometry) : 0.0;
      ++count;
      sum += area;
      if (each) printf("%lld\t%.17g\n", count, area);
      OGR_F_Destroy(feature);
    }
  }
  printf("%lld\t%.17g\n", count, sum);
  GDALClose(dataset);
  return 0;
}
