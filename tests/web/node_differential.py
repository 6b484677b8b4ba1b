#!/usr/bin/env python3
"""node_differential.py - the node program against the native Linux program
on the same input bytes, any bytes: random ones, near-numbers with line ends,
CR, byte 26 and bytes that are not UTF-8, and real coordinates. Standard
output and the exit status must be the same bytes; the report the same but
for its location and module name.
  node_differential.py NATIVE_PROGRAM NODE_SCRIPT"""
import random
import re
import subprocess
import sys

native, script = sys.argv[1], sys.argv[2]
random.seed(20261216)  # the same inputs on every run


def inputs():
    for i in range(120):
        n = random.randint(0, 300)
        if i % 3 == 0:
            yield bytes(random.randrange(256) for _ in range(n))
        elif i % 3 == 1:
            yield b"%d\n" % random.randint(0, 6) + bytes(
                random.choice(b"0123456789.eE+-\n \r\x1a\xff\xc3x$") for _ in range(n))
        else:
            yield b"%d\n" % random.randint(0, 4) + b"".join(
                b"%r\n" % random.uniform(-1e6, 1e6) for _ in range(10)) + bytes([random.randrange(256)])


def report(err, module):
    return re.sub(rb"in module \S+ at [0-9A-F]{8}\.", b"in module M at L.", err.replace(module, b"M"))


failures = 0
for data in inputs():
    a = subprocess.run([native], input=data, capture_output=True, timeout=20)
    b = subprocess.run(["node", script], input=data, capture_output=True, timeout=20)
    if (a.stdout, a.returncode, report(a.stderr, b"contour-area")) != \
            (b.stdout, b.returncode, report(b.stderr, b"contour-area.js")):
        failures += 1
        print(f"differs on {data!r}:\n  native {a.returncode} {a.stderr!r}\n  node   {b.returncode} {b.stderr!r}")
print(f"{120 - failures} of 120 inputs alike")
sys.exit(1 if failures else 0)
