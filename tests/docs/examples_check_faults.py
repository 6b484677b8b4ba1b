#!/usr/bin/env python3
"""examples_check_faults.py - examples_check.py finds the faults it is for:
each case changes a copy of the pages or of a fixture in one way, and the
check must then fail, naming the place; the copy unchanged must pass.

  examples_check_faults.py CONTOUR_AREA CONTOUR_AREAS SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# (what is wrong, file, text replaced, its replacement, what the check says)
CASES = [
    ("a digit of a README example's output",
     "README.md", "    2\t4\t-1.00000\n", "    2\t4\t-1.00001\n", "FAIL README.md:"),
    ("a line an elided README example does not write",
     "README.md", "    layers.gpkg:Müller\t11\t0.79995\n",
     "    layers.gpkg:Müller\t11\t0.79995\n    layers.gpkg:Nobody\t1\t0.00000\n", "FAIL README.md:"),
    ("a README command inside a block that begins with output",
     "README.md", "## Whole files: contour-areas\n",
     "## Whole files: contour-areas\n\n    1\t4\t1.00000\n    $ contour-areas nothing.txt\n\n",
     "a command in no example"),
    ("a manual example whose output is not shown",
     "contour-areas.1", ".SH SEE ALSO\n", ".EX\n$ contour\\-areas parcels.txt\n.EE\n.SH SEE ALSO\n",
     "FAIL contour-areas.1:"),
    ("a manual example that does not begin with a command",
     "contour-area.1", ".SH NOTES\n", ".EX\nsome text\n$ contour\\-area\n.EE\n.SH NOTES\n",
     "an example must begin with a command"),
    ("an escape man shows otherwise than the check reads it",
     "contour-areas.1", "$ contour\\-areas \\-u us\\-ft lot.txt", "$ contour\\-areas \\-u us\\(xxft lot.txt",
     "unknown escape"),
    ("a fixture whose content is not what the manual shows",
     "tests/docs/fixtures/contour-areas.1/lot.txt", "# lot 12\n", "# lot 13\n", "FAIL contour-areas.1:"),
    ("a fixture the README names, missing",
     "tests/docs/fixtures/README.md/parcels.geojson", None, None, "FAIL README.md:"),
    ("an exemption whose example has gone",
     "contour-areas.1", "$ hadoop jar", "$ hadoop2 jar", "matches no example"),
    ("the calculator's trailing blank left out",
     "README.md", "Y coordinate of point 3 in the collapse of a contour: \n",
     "Y coordinate of point 3 in the collapse of a contour:\n",
     "FAIL README.md:"),
]


def copy_source(source, work):
    for page in ["README.md", "contour-area.1", "contour-areas.1"]:
        shutil.copy(os.path.join(source, page), work)
    shutil.copytree(os.path.join(source, "tests", "docs", "fixtures"),
                    os.path.join(work, "tests", "docs", "fixtures"))
    shutil.copytree(os.path.join(source, "tests", "batch", "gis"),
                    os.path.join(work, "tests", "batch", "gis"))


def check(programs, work):
    done = subprocess.run([sys.executable, os.path.join(HERE, "examples_check.py"), *programs, work],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    programs, source = sys.argv[1:3], sys.argv[3]
    wrong = []
    with tempfile.TemporaryDirectory(prefix="examples-faults-") as work:
        copy_source(source, work)
        status, output = check(programs, work)
        if status != 0:
            wrong.append(f"the pages as they are fail:\n{output}")
    for what, name, old, new, said in CASES:
        with tempfile.TemporaryDirectory(prefix="examples-faults-") as work:
            copy_source(source, work)
            path = os.path.join(work, name)
            if old is None:
                os.remove(path)
            else:
                with open(path, encoding="utf-8") as file:
                    text = file.read()
                if text.count(old) != 1:
                    wrong.append(f"{what}: {name} does not hold {old!r} once")
                    continue
                with open(path, "w", encoding="utf-8") as file:
                    file.write(text.replace(old, new))
            status, output = check(programs, work)
            if status != 1 or said not in output:
                wrong.append(f"{what}: exit status {status}, and no {said!r} in:\n{output}")
            else:
                print(f"found: {what}")
    for message in wrong:
        print(f"FAIL {message}")
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
