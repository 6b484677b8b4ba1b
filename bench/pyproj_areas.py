#!/usr/bin/python3
"""pyproj beside contour-areas in bench/degrees: the areas of a point list in
degrees ("LON LAT" a line, a blank line after each contour) as geodesic
polygons on WGS84 with Geod.polygon_area_perimeter, one contour a call,
written as contour-areas -u deg writes them: ID<TAB>POINTS<TAB>HECTARES.

    pyproj_areas.py FILE

Debian's python3-pyproj, hence the system's python3 whatever else is on PATH.
"""
import sys

from pyproj import Geod


def main():
    geod = Geod(ellps="WGS84")
    out = sys.stdout
    ordinal = 0
    lons, lats = [], []

    def write():
        nonlocal ordinal
        area, _ = geod.polygon_area_perimeter(lons, lats)
        ordinal += 1
        out.write(f"{ordinal}\t{len(lons)}\t{area / 10000:.5f}\n")

    with open(sys.argv[1]) as points:
        for line in points:
            fields = line.split()
            if fields:
                lons.append(float(fields[0]))
                lats.append(float(fields[1]))
            elif lons:
                write()
                lons, lats = [], []
    if lons:
        write()


if __name__ == "__main__":
    main()
