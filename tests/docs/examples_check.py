#!/usr/bin/env python3
"""examples_check.py - every example of README.md, contour-area.1 and
contour-areas.1 that shows a shell session is run, and what it writes must
be what the page shows, byte for byte.

  examples_check.py CONTOUR_AREA CONTOUR_AREAS [SOURCE_DIR]

An example is an indented block of README.md, or an .EX/.EE block of a
manual page, whose lines starting with "$ " are commands (a command line
ending in a backslash goes on to the next line) and whose other lines are
what the commands before them write, standard output and standard error as
a terminal shows them both. The manual's text is read as man shows it: its
escapes (\\-, \\e, \\(aq, ...) are undone, and one this script does not know
is an error. Each example runs in a folder of its own, in one shell, holding
a copy of tests/docs/fixtures/PAGE/ and of the repository's folders
REPOSITORY_FOLDERS names, with the two programs first on PATH and build/
naming the folder they are in, as after tools/run. Its output is compared
line for line, with two allowances: a line "..." stands for any lines, and
the calculator's CR LF, which no page can show, is read as LF in an example
that runs it. A README block's trailing empty lines are not part of it, as
Markdown has it.

An example that cannot run here is in EXEMPT, with the reason; any other
that fails, an exemption that matches no example, and a "$ " line that is
in no example, fail the check, so that no example goes untested unseen.
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

PAGES = ["README.md", "contour-area.1", "contour-areas.1"]

# (page, the first command's beginning): why it is not run.
EXEMPT = {
    ("contour-areas.1", "parallel --pipepart -a parcels.txt"):
        "shows no output; GNU parallel over pieces is BatchSplitRun's",
    ("contour-areas.1", "parallel --pipepart -a survey.csv"):
        "shows no output; GNU parallel over pieces is BatchSplitRun's",
    ("contour-areas.1", "parallel --pipepart -a features.csv"):
        "shows no output; GNU parallel over pieces is BatchSplitRun's",
    ("contour-areas.1", "hadoop jar hadoop-streaming.jar"):
        "needs a Hadoop cluster",
}

# Folders of the repository an example of the page names, copied beside
# the fixtures.
REPOSITORY_FOLDERS = {"README.md": ["tests/batch/gis"]}

# Each command's end, written between the commands' outputs.
MARK = "\x1e-- end of command --\x1e"

ROFF_NAMED = {"aq": "'", "dq": '"', "mu": "\u00d7", "ha": "^", "em": "\u2014",
              "en": "\u2013", "bu": "\u2022", "co": "\u00a9", "ti": "~"}


def roff_text(line, where):
    """A line of an .EX block as man shows it."""
    if line.startswith("."):
        raise ValueError(f"{where}: a request inside a shell example: {line!r}")

    def one(match):
        escape = match.group(1)
        if escape.startswith("("):
            name = escape[1:]
            if name not in ROFF_NAMED:
                raise ValueError(f"{where}: unknown escape \\{escape}")
            return ROFF_NAMED[name]
        if escape in ("-", "e", "\\"):
            return "-" if escape == "-" else "\\"
        if escape in ("&", "%", "fB", "fI", "fR", "fP"):
            return ""
        if escape == "~":
            return " "
        raise ValueError(f"{where}: unknown escape \\{escape}")

    return re.sub(r"\\(\(..|f.|.)", one, line)


def readme_blocks(text):
    """(line number, lines) of each indented block that starts with '$ '."""
    lines = text.split("\n")
    blocks = []
    i = 0
    while i < len(lines):
        match = re.match(r"( +)\$ ", lines[i])
        if match and (i == 0 or not lines[i - 1].strip()):
            indent = match.group(1)
            start = i
            block = []
            while i < len(lines) and (lines[i].startswith(indent) or not lines[i].strip()):
                block.append(lines[i][len(indent):])
                i += 1
            while block and not block[-1].strip():
                block.pop()
            blocks.append((start + 1, block))
        else:
            i += 1
    return blocks


def manual_blocks(text, page):
    """(line number, lines) of each .EX block that holds a '$ ' line."""
    lines = text.split("\n")
    blocks = []
    i = 0
    while i < len(lines):
        if lines[i] == ".EX":
            start = i + 1
            end = lines.index(".EE", start)
            raw = lines[start:end]
            if any(line.startswith("$ ") for line in raw):
                blocks.append((start + 1, [roff_text(line, f"{page}:{start + 1 + n}")
                                           for n, line in enumerate(raw)]))
            i = end
        i += 1
    return blocks


def steps(block, where):
    """The block's (command, shown output lines), in order."""
    result = []
    lines = list(block)
    if not lines or not lines[0].startswith("$ "):
        raise ValueError(f"{where}: an example must begin with a command")
    while lines:
        command = lines.pop(0)[2:]
        while command.endswith("\\") and lines:
            command += "\n" + lines.pop(0)
        shown = []
        while lines and not lines[0].startswith("$ "):
            shown.append(lines.pop(0))
        result.append((command, shown))
    return result


def matches(shown, written):
    """Whether the lines written are the ones shown, '...' standing for any."""
    if "..." not in shown:
        return written == shown
    pattern = "".join(r"(?:[^\n]*\n)*?" if line == "..." else re.escape(line) + r"\n"
                      for line in shown)
    return re.fullmatch(pattern, "".join(line + "\n" for line in written)) is not None


def run(page, commands, fixtures, source, bin_dir):
    """What each command writes, run one after another in one shell."""
    with tempfile.TemporaryDirectory(prefix="examples-") as work:
        if os.path.isdir(fixtures):
            for name in os.listdir(fixtures):
                shutil.copy(os.path.join(fixtures, name), work)
        for folder in REPOSITORY_FOLDERS.get(page, []):
            shutil.copytree(os.path.join(source, folder), os.path.join(work, folder))
        os.symlink(bin_dir, os.path.join(work, "build"))
        script = ["exec 2>&1"]
        for command in commands:
            script += [command, f"status=$?; printf '%s' '{MARK}'; (exit $status)"]
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""),
                   LC_ALL="C.UTF-8")
        done = subprocess.run(["bash", "-c", "\n".join(script)], cwd=work, env=env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, timeout=120)
    outputs = done.stdout.decode("utf-8", "surrogateescape").split(MARK)
    return outputs[:-1] if len(outputs) == len(commands) + 1 else None


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    programs = [os.path.abspath(path) for path in sys.argv[1:3]]
    source = sys.argv[3] if len(sys.argv) == 4 else os.path.join(os.path.dirname(__file__), "..", "..")
    source = os.path.abspath(source)
    failures = []
    used = set()
    ran = 0
    with tempfile.TemporaryDirectory(prefix="examples-bin-") as bin_dir:
        # The programs under their own names, whatever the build calls them.
        for program, name in zip(programs, ["contour-area", "contour-areas"]):
            os.symlink(program, os.path.join(bin_dir, name))
        for page in PAGES:
            with open(os.path.join(source, page), encoding="utf-8") as file:
                text = file.read()
            try:
                blocks = readme_blocks(text) if page.endswith(".md") else manual_blocks(text, page)
            except ValueError as error:
                failures.append(str(error))
                blocks = []
            # Every '$ ' line of the page must be a command of an example.
            commands_seen = set()
            for line_number, block in blocks:
                where = f"{page}:{line_number}"
                try:
                    session = steps(block, where)
                except ValueError as error:
                    failures.append(str(error))
                    continue
                commands_seen.update(line for command, _ in session
                                     for line in command.split("\n")[:1])
                first = session[0][0]
                exempt = [key for key in EXEMPT if key[0] == page and first.startswith(key[1])]
                if exempt:
                    used.update(exempt)
                    print(f"{where}: exempt ({EXEMPT[exempt[0]]}): $ {first.splitlines()[0]}")
                    continue
                commands = [command for command, _ in session]
                outputs = run(page, commands, os.path.join(source, "tests", "docs", "fixtures", page),
                              source, bin_dir)
                if outputs is None:
                    failures.append(f"{where}: the commands did not all run to their end")
                    continue
                calculator = any(re.search(r"(^|[\s/|])contour-area($|[\s<>|;])", c) for c in commands)
                for (command, shown), written in zip(session, outputs):
                    if calculator:
                        written = written.replace("\r\n", "\n")
                    written_lines = written.split("\n")
                    if written_lines[-1] == "":
                        written_lines.pop()
                    else:
                        written_lines[-1] += "  <- no line end"
                    if matches(shown, written_lines):
                        ran += 1
                        continue
                    diff = "\n".join(difflib.unified_diff(shown, written_lines, "shown", "written",
                                                          lineterm=""))
                    failures.append(f"{where}: $ {command}\n{diff}")
            pattern = r"^ *\$ " if page.endswith(".md") else r"^\$ "
            text_lines = text.split("\n")
            for n, line in enumerate(text_lines, 1):
                if re.match(pattern, line):
                    shown_line = line.lstrip()[2:]
                    if not page.endswith(".md"):
                        try:
                            shown_line = roff_text(shown_line, f"{page}:{n}")
                        except ValueError:
                            pass  # said above, with the example
                    if shown_line not in commands_seen:
                        failures.append(f"{page}:{n}: a command in no example this check reads")
    for key in sorted(set(EXEMPT) - used):
        failures.append(f"{key[0]}: the exemption of '{key[1]}' matches no example")
    print(f"{ran} commands wrote what the pages show")
    for failure in failures:
        print(f"FAIL {failure}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
