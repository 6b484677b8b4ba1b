#!/usr/bin/env python3
"""contour-areas' areas in degrees against GeographicLib's own Planimeter.

Seeded random polygons, from a 10 m plot to a continent, both orientations,
across the antimeridian and around a pole, and polygons with holes, on every
named ellipsoid and two given as A,INVF. Each point list goes through
`contour-areas -u deg -e ELLIPSOID` and through `Planimeter -w -p 10 -e A F`,
with the same text; the printed hectares must be Planimeter's square metres
/ 10,000 rounded to the printed decimals, but where that value lies within
one part in 10^12 of a rounding boundary. A polygon with holes is a WKT
feature, against |outer| - |holes| of Planimeter's rings.

    planimeter_check.py CONTOUR_AREAS [--fixture FILE]
    planimeter_check.py CONTOUR_AREAS --write-fixture FILE

With --fixture, also checks that FILE, the polygons every target's tests
measure (Batch.DegreesOnEveryTarget), holds Planimeter's areas;
--write-fixture writes it.
"""
import math
import random
import subprocess
import sys
import tempfile
from decimal import Decimal

ELLIPSOIDS = [
    # (-e's text, a, inverse flattening as Planimeter takes 1/INVF)
    ("WGS84", "6378137", "298.257223563"),
    ("grs80", "6378137", "298.257222101"),
    ("Clarke1866", "6378206.4", "294.9786982138982"),
    ("Clarke1880IGN", "6378249.2", "293.4660212936269"),
    ("Bessel1841", "6377397.155", "299.1528128"),
    ("AIRY1830", "6377563.396", "299.3249646"),
    ("International1924", "6378388", "297"),
    ("Krassovsky1940", "6378245", "298.3"),
    ("6371008.8,0", "6371008.8", "0"),
    ("6378000,50", "6378000", "50"),
]

# Across: degrees, from a 10 m plot to a continent.
SIZES = [1e-4, 1e-3, 1e-2, 0.1, 1.0, 5.0, 20.0, 40.0]


def star(rng, lon, lat, size, n):
    """A simple polygon of n points around (lon, lat), counter-clockwise."""
    angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
    points = []
    for a in angles:
        r = size * rng.uniform(0.4, 1.0)
        points.append((lon + r * math.cos(a) / max(math.cos(math.radians(lat)), 0.2),
                       lat + r * math.sin(a)))
    return points


def text(value, decimals):
    return f"{value:.{decimals}f}"


def wrap(lon):
    return (lon + 180.0) % 360.0 - 180.0


def ring_text(points, decimals):
    return [(text(wrap(x), decimals), text(y, decimals)) for x, y in points]


def polygons(rng):
    """Point lists, each a list of (lon, lat) texts."""
    result = []
    for size in SIZES:
        for _ in range(4):
            lat = rng.uniform(-85 + size, 85 - size) if size < 40 else rng.uniform(-30, 30)
            ring = star(rng, rng.uniform(-180, 180), lat, size, rng.randint(3, 12))
            if rng.random() < 0.5:
                ring.reverse()
            result.append(ring_text(ring, rng.choice([7, 8, 10])))
    # Across the antimeridian.
    for size in (1e-3, 0.5, 10.0):
        ring = star(rng, 180.0 + rng.uniform(-size / 3, size / 3), rng.uniform(-60, 60), size, 8)
        if rng.random() < 0.5:
            ring.reverse()
        result.append(ring_text(ring, 9))
    # Around a pole, each way round.
    for pole, way in ((90, 1), (90, -1), (-90, 1), (-90, -1)):
        n = rng.randint(4, 16)
        start = rng.uniform(-180, 180)
        ring = [(start + way * 360.0 * k / n, pole - math.copysign(rng.uniform(1, 15), pole))
                for k in range(n)]
        result.append(ring_text(ring, 7))
    return result


def with_holes(rng):
    """Polygons with holes: lists of rings, each of (lon, lat) texts, closed."""
    result = []
    for size in (1e-3, 0.05, 2.0):
        lon, lat = rng.uniform(-179, 179), rng.uniform(-70, 70)
        outer = star(rng, lon, lat, size, rng.randint(5, 10))
        holes = [[(lon + (x - lon) * 0.3 + dx, lat + (y - lat) * 0.3)
                  for x, y in star(rng, lon, lat, size, rng.randint(3, 6))]
                 for dx in (-size * 0.25, size * 0.25)]
        rings = [outer] + holes
        for ring in rings:
            if rng.random() < 0.5:
                ring.reverse()
        result.append([ring_text(ring, 9) for ring in rings])
    return result


def point_list(rings):
    return "\n".join("\n".join(f"{x} {y}" for x, y in ring) + "\n" for ring in rings)


def planimeter(rings, a, inverse):
    flattening = "0" if inverse == "0" else "1/" + inverse
    run = subprocess.run(["Planimeter", "-w", "-p", "10", "-e", a, flattening],
                         input=point_list(rings), capture_output=True, text=True, check=True)
    areas = [Decimal(line.split()[2]) for line in run.stdout.splitlines()]
    assert len(areas) == len(rings), run.stdout
    return areas


def contour_areas(program, content, options):
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write(content)
        f.flush()
        run = subprocess.run([program, *options, f.name], capture_output=True, text=True)
    assert run.returncode == 0 and run.stderr == "", (run.returncode, run.stderr)
    return [line.split("\t")[2] for line in run.stdout.splitlines()]


def agrees(printed, square_metres):
    """Whether printed hectares are square_metres / 10,000 rounded to their
    decimals, or that value lies within 1e-12 of it of a rounding boundary."""
    value = square_metres / 10000
    step = Decimal(1).scaleb(-len(printed.split(".")[1]))
    shown = Decimal(printed)
    if abs(shown - value) <= step / 2:
        return True
    boundary = (shown + value.quantize(step)) / 2
    return abs(shown - value) <= step and abs(value - boundary) <= abs(value) * Decimal("1e-12")


def check(program, rng):
    failures = 0
    checked = 0
    for spec, a, inverse in ELLIPSOIDS:
        options = ["-u", "deg", "-e", spec]
        rings = polygons(rng)
        expected = planimeter(rings, a, inverse)
        printed = contour_areas(program, point_list(rings), options)
        assert len(printed) == len(rings)
        for ring, shown, area in zip(rings, printed, expected):
            checked += 1
            if not agrees(shown, area):
                failures += 1
                print(f"{spec}: {ring}: contour-areas {shown} ha, Planimeter {area} m2")
        polygons_with_holes = with_holes(rng)
        wkt = ""
        nets = []
        for rings in polygons_with_holes:
            areas = planimeter(rings, a, inverse)
            nets.append(abs(areas[0]) - sum(abs(x) for x in areas[1:]))
            wkt += '"POLYGON(' + ",".join(
                "(" + ",".join(f"{x} {y}" for x, y in ring + ring[:1]) + ")" for ring in rings) + ')"\n'
        for shown, net in zip(contour_areas(program, wkt, options), nets):
            checked += 1
            if not agrees(shown, net):
                failures += 1
                print(f"{spec}: WKT with holes: contour-areas {shown} ha, Planimeter {net} m2")
    return checked, failures


def check_fixture(path):
    """The fixture: a point list, with a comment before each contour giving
    its hectares as every target must print them."""
    rings, wanted, ring = [], [], []
    for line in open(path):
        line = line.strip()
        if line.startswith("# ") and line[2:3] in "-0123456789":
            wanted.append(line[2:])
        elif line.startswith("#"):
            continue
        elif line:
            ring.append(tuple(line.split()))
        elif ring:
            rings.append(ring)
            ring = []
    if ring:
        rings.append(ring)
    assert rings and len(rings) == len(wanted), (len(rings), len(wanted))
    failures = 0
    for ring, shown, area in zip(rings, wanted, planimeter(rings, "6378137", "298.257223563")):
        if not agrees(shown, area):
            failures += 1
            print(f"{path}: {ring}: says {shown} ha, Planimeter {area} m2")
    return len(rings), failures


def write_fixture(program, path):
    """The polygons of one seed with the hectares contour-areas prints here,
    each checked against Planimeter."""
    rings = polygons(random.Random(28))
    printed = contour_areas(program, point_list(rings), ["-u", "deg"])
    with open(path, "w") as f:
        f.write("# Areas in degrees on WGS84: each contour's hectares, as every target must\n"
                "# print them (tests/batch/planimeter_check.py checks them against Planimeter).\n\n")
        for ring, shown, area in zip(rings, printed, planimeter(rings, "6378137", "298.257223563")):
            assert agrees(shown, area), (ring, shown, area)
            f.write(f"# {shown}\n" + "\n".join(f"{x} {y}" for x, y in ring) + "\n\n")


def main():
    program = sys.argv[1]
    if sys.argv[2:3] == ["--write-fixture"]:
        return write_fixture(program, sys.argv[3])
    checked, failures = check(program, random.Random(20261217))
    print(f"{checked} areas against Planimeter, {failures} disagree")
    if "--fixture" in sys.argv:
        count, wrong = check_fixture(sys.argv[sys.argv.index("--fixture") + 1])
        print(f"{count} areas of the fixture against Planimeter, {wrong} disagree")
        failures += wrong
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
