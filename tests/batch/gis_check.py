#!/usr/bin/env python3
"""contour-areas on the Shapefiles and GeoPackages of tests/batch/gis against
GDAL and GeographicLib, and against the same features in other formats.

    gis_check.py CONTOUR_AREAS GIS_FIXTURES_FOLDER

Each fixture is copied into a temporary folder (GDAL rebuilds a .shp's .shx
there, and opens a WAL GeoPackage there): nothing is written beside the
fixtures. For each fixture, or layer, in a projected CRS, every feature's
hectares must be GDAL's ST_Area (ogrinfo -dialect SQLite, in the CRS's
square units, times the unit's exact factor squared) rounded to the printed
decimals, within one part in 10^9; in a geographic CRS, GeographicLib's
Planimeter on the ellipsoid the CRS's WKT gives, ring by ring, the outer
rings' areas less the holes'. The note on standard error must name the
units. Then the same features through the Shapefile, the GeoPackage, a
GeoJSON ogr2ogr makes of each now, and the WKT CSV twin must give the same
lines, read in the same units. Fails when a tool is missing.
"""
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
from decimal import Decimal
from fractions import Fraction

# Square metres in a square unit, exactly; the unit as -u names it and as
# the note on standard error gives it.
UNITS = {
    "m": (Fraction(1), "metres"),
    "ft": (Fraction(3048, 10000) ** 2, "feet"),
    "us-ft": (Fraction(1200, 3937) ** 2, "US survey feet"),
}
# -e's name of each ellipsoid of a geographic fixture.
ELLIPSOIDS = {"wgs84": "WGS84", "nad27": "Clarke1866", "nad83": "GRS80"}

# The projected fixtures: (file, layer or None, units, twin).
PROJECTED = [
    ("utm33.shp", None, "m", "utm33.csv"),
    ("utm33-z.shp", None, "m", "utm33.csv"),
    ("utm33-m.shp", None, "m", "utm33.csv"),
    ("utm33-1252.shp", None, "m", "utm33.csv"),
    ("noprj.shp", None, "m", "utm33.csv"),
    ("ny-ftus.shp", None, "us-ft", "ny-ftus.csv"),
    ("ft.shp", None, "ft", "ft.csv"),
    ("layers.gpkg", "utm33", "m", "layers-utm33.csv"),
    ("layers.gpkg", "utm33_zm", "m", "layers-utm33.csv"),
    ("layers.gpkg", "utm33_be", "m", "layers-utm33.csv"),
    ("layers.gpkg", "ny_ftus", "us-ft", "layers-ny_ftus.csv"),
    ("wal.gpkg", None, "m", "layers-utm33.csv"),
]
# The geographic ones: (file, layer or None, CRS, twin).
GEOGRAPHIC = [
    ("wgs84.shp", None, "wgs84", "wgs84.csv"),
    ("nad27.shp", None, "nad27", "nad27.csv"),
    ("nad83.shp", None, "nad83", "nad83.csv"),
    ("layers.gpkg", "wgs84", "wgs84", "layers-wgs84.csv"),
    ("layers.gpkg", "nad27", "nad27", "layers-nad27.csv"),
]
FEATURES = 6  # each fixture's, the fourth with no geometry
STEP = Fraction(1, 100000)  # the printed hectares' last digit
TOLERANCE = Fraction(1, 10**9)


class Failures:
    def __init__(self):
        self.count = 0

    def __call__(self, message):
        self.count += 1
        print("FAIL: " + message)


fail = Failures()
# Per peer: the largest relative difference, and the largest difference in
# units of the printed last digit (at most 1/2 when every area is rounded
# right).
worst = {"ST_Area": [Fraction(0), Fraction(0)], "Planimeter": [Fraction(0), Fraction(0)]}


def require_tools():
    missing = [f"{tool} (Debian {package})" for tool, package in
               (("ogr2ogr", "gdal-bin"), ("ogrinfo", "gdal-bin"), ("Planimeter", "geographiclib-tools"))
               if shutil.which(tool) is None]
    if missing:
        sys.exit("gis_check.py: missing " + ", ".join(missing) + ": install them (tools/test does)")


def gdal(*arguments, cwd):
    """A GDAL program's output; its errors are failures, whatever its exit
    status says."""
    result = subprocess.run([arguments[0], "--config", "SHAPE_RESTORE_SHX", "YES", *arguments[1:]],
                            cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0 or "ERROR" in result.stderr:
        sys.exit(f"gis_check.py: {' '.join(arguments)} failed ({result.returncode}):\n{result.stderr}")
    return result.stdout


def label(name, layer):
    return name + (":" + layer if layer else "")


def contour_areas(program, folder, name, layer, options, status=1):
    """contour-areas' lines, each (id, points, hectares), and standard error."""
    arguments = [program, "-i", "id", *options, *(["-l", layer] if layer else []), name]
    result = subprocess.run(arguments, cwd=folder, capture_output=True, text=True)
    if result.returncode != status:
        fail(f"{' '.join(arguments[1:])}: exit status {result.returncode}\n{result.stderr}")
    return [tuple(line.split("\t")) for line in result.stdout.splitlines()], result.stderr


def check_errors(what, err, place, note):
    """Standard error: the note (or none), then the null geometry's fault."""
    wanted = ([f"contour-areas: {place}: {note}"] if note else []) + [f"{place}:4: No geometry"]
    if err.splitlines() != wanted:
        fail(f"{what}: standard error\n{err}wanted\n" + "\n".join(wanted))


def agrees(what, shown, exact, peer):
    """The printed hectares against exact ones: within half the last digit,
    or one part in 10^9 beyond it."""
    value = Fraction(Decimal(shown))
    difference = abs(value - exact)
    if exact:
        worst[peer][0] = max(worst[peer][0], difference / abs(exact))
    worst[peer][1] = max(worst[peer][1], difference / STEP)
    if difference > STEP / 2 + TOLERANCE * abs(exact):
        fail(f"{what}: contour-areas {shown} ha, {peer} {float(exact):.10f} ha")


def exact_rows(folder, name, layer):
    """The fixture's features as GDAL reads them, to 17 digits: (id, the
    polygons, each a list of rings of (x, y)) each, None for no geometry."""
    out = gdal("ogr2ogr", "--config", "OGR_WKT_PRECISION", "17", "-f", "CSV", "-lco",
               "GEOMETRY=AS_WKT", "/vsistdout/", name, *([layer] if layer else []), cwd=folder)
    rows = []
    for wkt, ident, _ in list(csv.reader(io.StringIO(out)))[1:]:
        polygons = None
        if wkt:
            polygons = []
            for polygon in re.findall(r"\((\([^()]*\)(?:,\([^()]*\))*)\)", wkt):
                polygons.append([[tuple(p.split()[:2]) for p in ring.split(",")]
                                 for ring in re.findall(r"\(([^()]*)\)", polygon)])
        rows.append((ident, polygons))
    return rows


def points_of(polygons):
    """The corners of the rings: each point but the closing one."""
    return sum(len(ring) - 1 for polygon in polygons for ring in polygon)


def check_projected(program, folder, name, layer, units):
    what = label(name, layer)
    lines, err = contour_areas(program, folder, name, layer, [])
    table = layer or ("utm33" if name == "wal.gpkg" else name[:-4])
    place = name + (":" + table if name.endswith(".gpkg") else "")
    if name == "noprj.shp":
        note = "no CRS: the coordinates are taken as metres"
    else:
        note = re.escape("CRS '") + r"[^']*" + re.escape("': " + UNITS[units][1])
        first = err.splitlines()[0] if err else ""
        if not re.fullmatch(re.escape(f"contour-areas: {place}: ") + note, first):
            fail(f"{what}: the note {first!r}, not of {UNITS[units][1]}")
        note = first[len(f"contour-areas: {place}: "):]
    check_errors(what, err, place, note)
    geometry = "geom" if name.endswith(".gpkg") else "geometry"
    out = gdal("ogrinfo", "-ro", "-q", "-dialect", "SQLite", "-sql",
               f"SELECT id, printf('%.17g', ST_Area({geometry})) AS area, {geometry} IS NULL AS "
               f"no_geometry FROM \"{table}\"", name, cwd=folder)
    areas = re.findall(r"id \(String\) = (.*)\n\s*area \(String\) = (.*)\n"
                       r"\s*no_geometry \(Integer\) = (\d)", out)
    rows = exact_rows(folder, name, layer)
    if len(lines) != FEATURES or len(areas) != FEATURES or len(rows) != FEATURES:
        fail(f"{what}: {len(lines)} lines, {len(areas)} ST_Area rows, {len(rows)} features")
        return lines
    factor = UNITS[units][0] / 10000
    for (ident, points, shown), (gdal_id, area, nothing), (_, polygons) in zip(lines, areas, rows):
        if ident != gdal_id:
            fail(f"{what}: id {ident}, GDAL's {gdal_id}")
        elif nothing == "1":
            if (points, shown) != ("0", "No geometry"):
                fail(f"{what}: {ident}: {points} {shown}, GDAL's has no geometry")
        else:
            if points != str(points_of(polygons)):
                fail(f"{what}: {ident}: {points} points, GDAL's {points_of(polygons)}")
            agrees(f"{what}: {ident}", shown, Fraction(Decimal(area)) * factor, "ST_Area")
    return lines


def ellipsoid_of(folder, name, layer):
    """(a, 1/f) as the CRS's WKT gives them: the .prj's, or the layer's
    spatial reference system's (GDAL's -so report of it)."""
    if name.endswith(".shp"):
        with open(os.path.join(folder, name[:-4] + ".prj")) as f:
            text = f.read()
    else:
        text = gdal("ogrinfo", "-ro", "-so", "-wkt_format", "WKT1", name, layer, cwd=folder)
    found = re.search(r'(?:SPHEROID|ELLIPSOID)\["([^"]*)",\s*([0-9.eE+-]+),\s*([0-9.eE+-]+)', text)
    if not found:
        sys.exit(f"gis_check.py: no ellipsoid in the CRS of {label(name, layer)}")
    return found.group(1), found.group(2), found.group(3)


def planimeter(folder, rings, a, inverse):
    """Planimeter's square metres of each ring."""
    text = "".join("".join(f"{x} {y}\n" for x, y in ring) + "\n" for ring in rings)
    result = subprocess.run(["Planimeter", "-w", "-p", "10", "-e", a, "1/" + inverse], input=text,
                            capture_output=True, text=True, cwd=folder)
    if result.returncode != 0:
        sys.exit(f"gis_check.py: Planimeter failed:\n{result.stderr}")
    areas = [Fraction(Decimal(line.split()[2])) for line in result.stdout.splitlines()]
    if len(areas) != len(rings):
        sys.exit(f"gis_check.py: Planimeter gave {len(areas)} areas for {len(rings)} rings")
    return areas


def check_geographic(program, folder, name, layer):
    what = label(name, layer)
    lines, err = contour_areas(program, folder, name, layer, [])
    ellipsoid, a, inverse = ellipsoid_of(folder, name, layer)
    place = name + (":" + layer if layer else "")
    first = err.splitlines()[0] if err else ""
    if not re.fullmatch(re.escape(f"contour-areas: {place}: ") +
                        r"CRS '[^']*': degrees, on the ellipsoid " + re.escape(ellipsoid), first):
        fail(f"{what}: the note {first!r}, not of degrees on the ellipsoid {ellipsoid}")
    check_errors(what, err, place, first[len(f"contour-areas: {place}: "):])
    rows = exact_rows(folder, name, layer)
    if len(lines) != FEATURES or len(rows) != FEATURES:
        fail(f"{what}: {len(lines)} lines, {len(rows)} features")
        return lines
    for (ident, points, shown), (row_id, polygons) in zip(lines, rows):
        if ident != row_id:
            fail(f"{what}: id {ident}, GDAL's {row_id}")
        elif polygons is None:
            if (points, shown) != ("0", "No geometry"):
                fail(f"{what}: {ident}: {points} {shown}, GDAL's has no geometry")
        else:
            if points != str(points_of(polygons)):
                fail(f"{what}: {ident}: {points} points, GDAL's {points_of(polygons)}")
            rings = [ring for polygon in polygons for ring in polygon]
            areas = iter(planimeter(folder, rings, a, inverse))
            net = Fraction(0)
            for polygon in polygons:
                net += abs(next(areas))
                for _ in polygon[1:]:
                    net -= abs(next(areas))
            agrees(f"{what}: {ident}", shown, net / 10000, "Planimeter")
    return lines


def geojson(folder, name, layer):
    """A GeoJSON of the fixture (or layer), made by ogr2ogr now."""
    made = f"{label(name, layer).replace(':', '-').replace('.', '-')}.geojson"
    gdal("ogr2ogr", "-f", "GeoJSON", made, name, *([layer] if layer else []), cwd=folder)
    return made


def same_lines(program, folder, reference, what, name, layer, options):
    lines, _ = contour_areas(program, folder, name, layer, options)
    if lines != reference:
        fail(f"{what} {' '.join(options)}: lines differ\n{lines}\n{reference}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    require_tools()
    program, fixtures = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        for entry in os.listdir(fixtures):
            if entry != "make-fixtures":
                shutil.copy(os.path.join(fixtures, entry), folder)
        checked = 0
        for name, layer, units, twin in PROJECTED:
            lines = check_projected(program, folder, name, layer, units)
            checked += 1
            for other, other_layer, options in ((twin, None, ["-u", units]),
                                                (geojson(folder, name, layer), None, ["-u", units])):
                same_lines(program, folder, lines, label(name, layer) + " / " + other, other,
                           other_layer, options)
        for name, layer, crs, twin in GEOGRAPHIC:
            lines = check_geographic(program, folder, name, layer)
            checked += 1
            options = ["-e", ELLIPSOIDS[crs]]
            for other in (twin, geojson(folder, name, layer)):
                same_lines(program, folder, lines, label(name, layer) + " / " + other, other, None,
                           options)
        # The Shapefile against the GeoPackage's layer of the same polygons.
        for shp, layer in (("utm33.shp", "utm33"), ("ny-ftus.shp", "ny_ftus"), ("wgs84.shp", "wgs84"),
                           ("nad27.shp", "nad27")):
            lines, _ = contour_areas(program, folder, shp, None, [])
            same_lines(program, folder, lines, f"{shp} / layers.gpkg:{layer}", "layers.gpkg", layer,
                       [])
        left = [entry for entry in os.listdir(fixtures) if entry.endswith(("-wal", "-shm", ".shx"))]
        if left:
            fail(f"files made beside the fixtures: {left}")
    for peer, (relative, steps) in worst.items():
        print(f"against {peer}: largest relative difference {float(relative):.3g}, "
              f"{float(steps):.4f} of the last printed digit")
    print(f"{checked} fixtures checked, {fail.count} failures")
    sys.exit(1 if fail.count else 0)


if __name__ == "__main__":
    main()
