#!/usr/bin/env python3
"""node_batch.py - contour-areas under node reading files: named, on standard
input, several in a row, missing and a directory, each against the output,
messages and exit status it must give. The files are the package test's
survey (tests/package/survey.csv and its areas, survey.out).
  node_batch.py NODE_SCRIPT"""
import pathlib
import subprocess
import sys

script = str(pathlib.Path(sys.argv[1]).resolve())
folder = pathlib.Path(__file__).resolve().parent.parent / "package"
survey = (folder / "survey.csv").read_bytes()
areas = (folder / "survey.out").read_bytes()


def prefixed(name):
    return b"".join(name + b":" + line + b"\n" for line in areas.splitlines())


fields = ["-x", "easting", "-y", "northing"]
# Arguments, standard input, and the standard output, error and status due.
cases = [
    (fields + ["survey.csv"], b"", areas, b"", 0),
    (fields, survey, areas, b"", 0),
    (fields + ["survey.csv", "-", "survey.csv"], survey,
     prefixed(b"survey.csv") + prefixed(b"-") + prefixed(b"survey.csv"), b"", 0),
    (fields + ["no-such.csv", "survey.csv"], b"", prefixed(b"survey.csv"),
     b"contour-areas: no-such.csv: File not found\n", 2),
    (["."], b"", b"", b"contour-areas: .: Is a directory\n", 2),
]

failures = 0
for arguments, data, stdout, stderr, status in cases:
    run = subprocess.run(["node", script] + arguments, input=data, cwd=folder,
                         capture_output=True, timeout=60)
    if (run.stdout, run.stderr, run.returncode) != (stdout, stderr, status):
        failures += 1
        print(f"{' '.join(arguments)}: status {run.returncode}\n"
              f"  stdout {run.stdout!r}\n  stderr {run.stderr!r}")
print(f"{len(cases) - failures} of {len(cases)} runs as due")
sys.exit(1 if failures else 0)
