#!/usr/bin/env python3
"""contour-areas on GeoPackages that other processes hold, write, or left
half written: it prints the rows of a state that was committed, or refuses
with status 2, and never changes, makes or deletes a file of theirs.

    gpkg_check.py CONTOUR_AREAS

Each case makes its files in a temporary folder with Python's sqlite3,
starts the writers it needs as processes of their own, and runs the program
on the file. Every layer is a table "lots" of squares 100 m a side, whose
fids count from 1, so that a run's rows are told apart by their number
alone. The case of a -wal that the reader may not read runs the program as
the user nobody (setpriv) when the check runs as root, whom no permission
stops. A huge SRS definition is read in bounded memory: the run's largest
resident set (wait4) must stay near that of the same file without it.
"""
import fcntl
import os
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

PROGRAM = None


class Failures:
    def __init__(self):
        self.count = 0

    def __call__(self, message):
        self.count += 1
        print("FAIL: " + message, flush=True)


fail = Failures()

# A GeoPackage blob of a square, little-endian, SRS 0, no envelope.
_ring = [(0, 0), (0, 100), (100, 100), (100, 0), (0, 0)]
SQUARE = (b"GP\x00\x01" + struct.pack("<i", 0) + struct.pack("<BIII", 1, 3, 1, len(_ring)) +
          b"".join(struct.pack("<dd", x, y) for x, y in _ring))


def make(path, rows, wal=False):
    """A GeoPackage of one layer of that many rows, closed."""
    db = sqlite3.connect(path)
    if wal:
        db.execute("PRAGMA journal_mode=WAL")
    db.executescript(
        "CREATE TABLE gpkg_spatial_ref_sys (srs_name TEXT, srs_id INTEGER PRIMARY KEY,"
        " organization TEXT, organization_coordsys_id INTEGER, definition TEXT, description TEXT);"
        "INSERT INTO gpkg_spatial_ref_sys VALUES ('Undefined', 0, 'NONE', 0, 'undefined', NULL);"
        "CREATE TABLE gpkg_contents (table_name TEXT PRIMARY KEY, data_type TEXT, identifier TEXT);"
        "CREATE TABLE gpkg_geometry_columns (table_name TEXT, column_name TEXT,"
        " geometry_type_name TEXT, srs_id INTEGER, z INTEGER, m INTEGER);"
        "INSERT INTO gpkg_contents VALUES ('lots', 'features', NULL);"
        "INSERT INTO gpkg_geometry_columns VALUES ('lots', 'geom', 'POLYGON', 0, 0, 0);"
        "CREATE TABLE lots (fid INTEGER PRIMARY KEY, geom BLOB);")
    db.executemany("INSERT INTO lots (geom) VALUES (?)", [(SQUARE,)] * rows)
    db.commit()
    db.close()


# A writer in a process of its own: it runs the Python given with db, an
# open connection in autocommit, prints "ready" and waits to be killed.
WRITER = """
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30)
square = bytes.fromhex(sys.argv[2])
{code}
print("ready", flush=True)
time.sleep(600)
"""


def writer(path, code):
    process = subprocess.Popen([sys.executable, "-c", WRITER.format(code=code), path, SQUARE.hex()],
                               stdout=subprocess.PIPE, text=True)
    if process.stdout.readline().strip() != "ready":
        sys.exit("gpkg_check.py: the writer did not start")
    return process


def stop(process):
    process.kill()
    process.wait()


def run(arguments, prefix=(), timeout=60):
    """The program's output, errors and status; None for a run that did not
    end in time (a blocked open)."""
    try:
        result = subprocess.run(list(prefix) + [PROGRAM, "-q"] + arguments, capture_output=True,
                                text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None
    return result.stdout, result.stderr, result.returncode


def rows(out):
    """The fids of the output's rows, which must be the squares'."""
    fids = []
    for line in out.splitlines():
        fid, points, hectares = line.split("\t")
        if points != "4" or hectares != "1.00000":
            return None
        fids.append(int(fid))
    return fids


def expect_rows(label, outcome, count):
    if outcome is None:
        fail(f"{label}: did not end")
        return
    out, err, status = outcome
    if status != 0 or rows(out) != list(range(1, count + 1)):
        fail(f"{label}: status {status}, {len(out.splitlines())} rows where {count} are committed; {err!r}")


def expect_refusal(label, outcome, words):
    if outcome is None:
        fail(f"{label}: did not end")
        return
    out, err, status = outcome
    if status != 2 or out != "" or words not in err:
        fail(f"{label}: status {status}, {len(out.splitlines())} rows, {err!r}; expected a refusal "
             f"naming {words!r}")


def state(folder):
    """Every file of the folder: its name, size, modification time and bytes."""
    files = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        info = os.lstat(path)
        content = None
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, "rb") as f:
                content = f.read()
        files[name] = (info.st_size, info.st_mtime_ns, content)
    return files


def expect_unchanged(label, folder, before, shm_may_change=False):
    after = state(folder)
    if set(after) != set(before):
        fail(f"{label}: files {sorted(before)} became {sorted(after)}")
        return
    for name in before:
        if shm_may_change and name.endswith("-shm"):
            continue
        if after[name] != before[name]:
            fail(f"{label}: {name} changed")


FOLDERS = []


def folder():
    path = tempfile.mkdtemp(prefix="gpkg-check-")
    FOLDERS.append(path)
    os.chmod(path, 0o755)  # for the run as nobody
    return path


# A writer of WAL mode that committed 148 rows to the -wal and holds 5000
# more uncommitted: 158 are committed.
WAL_WRITER = """
db.execute("PRAGMA wal_autocheckpoint=0")
db.executemany("INSERT INTO lots (geom) VALUES (?)", [(square,)] * 148)
db.execute("BEGIN")
db.executemany("INSERT INTO lots (geom) VALUES (?)", [(square,)] * 5000)
"""


def live_and_dead_wal_writers():
    # Through a symbolic link in another folder: the -wal lies beside the
    # file the link names, where SQLite looks.
    top = folder()
    os.mkdir(os.path.join(top, "data"))
    real = os.path.join(top, "data", "parcels.gpkg")
    make(real, 10, wal=True)
    os.symlink(real, os.path.join(top, "link.gpkg"))
    w = writer(real, WAL_WRITER)
    data = os.path.join(top, "data")
    before = state(data)
    expect_rows("a link to a WAL file, a writer live", run([os.path.join(top, "link.gpkg")]), 158)
    expect_unchanged("a link to a WAL file, a writer live", data, before, shm_may_change=True)
    # The writer killed: its -wal and -shm stay, and are only read.
    stop(w)
    before = state(data)
    expect_rows("a WAL file whose writer died", run([real]), 158)
    expect_unchanged("a WAL file whose writer died", data, before)
    # Its -wal another user's, which the reader (nobody, when the check runs
    # as root) may not read; or the reader's own, which it may not read.
    if os.geteuid() == 0:
        os.chmod(real + "-wal", 0o600)
        prefix = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
    else:
        os.chmod(real + "-wal", 0)
        prefix = []
    expect_refusal("a -wal the reader may not read", run([real], prefix=prefix),
                   "cannot read the GeoPackage")
    os.chmod(real + "-wal", 0o644)
    # No -shm beside the -wal: reading it would need one made.
    os.rename(real + "-shm", os.path.join(top, "saved-shm"))
    before = state(data)
    expect_refusal("a -wal without its -shm", run([real]), "cannot read the GeoPackage")
    expect_unchanged("a -wal without its -shm", data, before)


def hot_journal():
    path = os.path.join(folder(), "parcels.gpkg")
    make(path, 158)
    # Killed within a transaction big enough that its pages spilled into
    # the file: the file holds rows never committed.
    w = writer(path, """
db.execute("PRAGMA cache_size=2")
db.execute("BEGIN")
db.executemany("INSERT INTO lots (geom) VALUES (?)", [(square * 40,)] * 2000)
db.execute("DELETE FROM lots WHERE fid > 83")
""")
    stop(w)
    if not os.path.getsize(path + "-journal"):
        sys.exit("gpkg_check.py: the writer left no hot journal")
    before = state(os.path.dirname(path))
    expect_refusal("a hot journal", run([path]), "hot journal")
    expect_unchanged("a hot journal", os.path.dirname(path), before)


def writer_in_a_loop(wal):
    label = "a writer committing in a loop, " + ("WAL" if wal else "rollback journal")
    path = os.path.join(folder(), "parcels.gpkg")
    make(path, 3000, wal=wal)
    # 7 rows a transaction, and now and then 7 taken away: every committed
    # state has 3000 + 7k rows.
    # In WAL mode it closes the file after each, which removes the -wal, so
    # that a run may begin with none and read immutable.
    w = subprocess.Popen([sys.executable, "-c", """
import sqlite3, sys, time
square = bytes.fromhex(sys.argv[2])
n = 0
db = None
while True:
    if db is None:
        db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30)
        db.execute("PRAGMA cache_size=2")
    db.execute("BEGIN IMMEDIATE")
    db.executemany("INSERT INTO lots (geom) VALUES (?)", [(square,)] * 7)
    n += 1
    if n % 3 == 0:
        db.execute("DELETE FROM lots WHERE fid > (SELECT max(fid) - 7 FROM lots)")
    db.execute("COMMIT")
    time.sleep(0.002)
    if sys.argv[3] == "wal":
        db.close()
        db = None
""", path, SQUARE.hex(), "wal" if wal else "rollback"])
    time.sleep(0.2)
    read = 0
    refusals = set()
    for _ in range(30):
        outcome = run([path])
        if outcome is None:
            fail(f"{label}: did not end")
            continue
        out, err, status = outcome
        fids = rows(out)
        if status == 0 and fids is not None and len(fids) % 7 == 3000 % 7 and \
                fids == list(range(1, len(fids) + 1)):
            read += 1
        elif status == 2 and "GeoPackage" in err:
            refusals.add(err.splitlines()[-1].split(": ", 2)[-1])
        else:
            fail(f"{label}: status {status}, {len(out.splitlines())} rows, {err!r}")
    stop(w)
    print(f"{label}: {read} runs read a committed state, {30 - read} refused: {sorted(refusals)}",
          flush=True)
    if read == 0:
        fail(f"{label}: no run read the file")


def writer_during_an_immutable_read():
    # WAL mode and no -wal: read immutable. The run's output goes to a pipe
    # of one page, which the check leaves unread: the program waits within
    # the layer while a writer opens the file and commits, so that its -wal
    # appears, and is then read to the end.
    path = os.path.join(folder(), "parcels.gpkg")
    make(path, 100000, wal=True)
    process = subprocess.Popen([PROGRAM, "-q", path], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    fcntl.fcntl(process.stdout, 1031, 4096)  # F_SETPIPE_SZ
    first = process.stdout.read(16)
    time.sleep(0.3)
    w = writer(path, 'db.execute("PRAGMA wal_autocheckpoint=0")\n'
                     'db.execute("INSERT INTO lots (geom) VALUES (?)", (square,))')
    out = first + process.stdout.read()
    err = process.stderr.read().decode()
    status = process.wait()
    stop(w)
    # The file's fault, at the file's place: every layer's rows are in doubt.
    if status != 2 or f"contour-areas: {path}: the GeoPackage changed while it was read" not in err:
        fail(f"a writer during an immutable read: status {status}, {len(out.splitlines())} rows, {err!r}")
    # Unchanged, the same file read whole.
    os.remove(path + "-wal")
    os.remove(path + "-shm")
    make(os.path.join(os.path.dirname(path), "fresh.gpkg"), 100000, wal=True)
    expect_rows("an immutable read, nobody writing",
                run([os.path.join(os.path.dirname(path), "fresh.gpkg")]), 100000)


def side_files_that_are_not_files():
    for journal_mode, side in ((True, "-wal"), (True, "-shm"), (False, "-journal")):
        label = f"a FIFO named {side}"
        path = os.path.join(folder(), "parcels.gpkg")
        make(path, 3, wal=journal_mode)
        os.mkfifo(path + side)
        expect_refusal(label, run([path], timeout=10), "not a regular file")


def path_of_two_slashes():
    path = os.path.join(folder(), "parcels.gpkg")
    make(path, 3)
    expect_rows("a path that begins with //", run(["/" + path]), 3)


def huge_srs_definitions():
    # A CRS's definition with a million leaves more (2 MB, beyond what is
    # read of one), and one with 500000 more (1 MB, within it): neither is
    # read, each with the warning of a CRS that cannot be read, in memory
    # beyond that of the same file with no definition at all (the program's
    # own, most of it its tables, and a sanitizer's, when it runs under one):
    # a few megabytes for the definition not read, and for the one read at
    # most what the reader's bound on its items allows, in which
    # ThreadSanitizer's shadow of each byte counts too. Reading either whole
    # took 50 MB and more a megabyte.
    head = ('GEOGCS["g",DATUM["d",SPHEROID["s",6378137,298.257223563]],'
            'UNIT["degree",0.0174532925199433]')
    def peak(definition):
        path = os.path.join(folder(), "parcels.gpkg")
        make(path, 3)
        db = sqlite3.connect(path)
        db.execute("INSERT INTO gpkg_spatial_ref_sys VALUES ('big', 9, 'NONE', 9, ?, NULL)",
                   (definition,))
        db.execute("UPDATE gpkg_geometry_columns SET srs_id = 9")
        db.commit()
        db.close()
        process = subprocess.Popen([PROGRAM, "-j1", path], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        out, err = process.stdout.read().decode(), process.stderr.read().decode()
        _, status, usage = os.wait4(process.pid, 0)
        return os.waitstatus_to_exitcode(status), out, err, usage.ru_maxrss
    _, _, _, least = peak("undefined")
    for label, definition, allowed in (("2 MB", head + ",1" * 1000000 + "]", 16),
                                       ("1 MB", head + ",1" * 500000 + "]", 48)):
        status, out, err, most = peak(definition)
        if status != 0 or rows(out) != [1, 2, 3] or "the CRS cannot be read" not in err:
            fail(f"an SRS definition of {label}: status {status}, {err!r}")
        if os.environ.get("GPKG_CHECK_TIMES"):
            print(f"  {label}: {most} KiB, {least} KiB without it", flush=True)
        if most - least > allowed * 1024:
            fail(f"an SRS definition of {label}: {most} KiB, {least} KiB without it")


def main():
    global PROGRAM
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    PROGRAM = os.path.abspath(sys.argv[1])
    for case in (live_and_dead_wal_writers, hot_journal, lambda: writer_in_a_loop(False),
                 lambda: writer_in_a_loop(True), writer_during_an_immutable_read,
                 side_files_that_are_not_files, path_of_two_slashes, huge_srs_definitions):
        start = time.monotonic()
        case()
        if os.environ.get("GPKG_CHECK_TIMES"):
            print(f"  {time.monotonic() - start:.1f} s", flush=True)
    for path in FOLDERS:
        shutil.rmtree(path, ignore_errors=True)
    print(f"{fail.count} failures")
    sys.exit(1 if fail.count else 0)


if __name__ == "__main__":
    main()
