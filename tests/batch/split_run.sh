#!/usr/bin/env bash
# split_run.sh - contour-areas as a filter for GNU parallel: a CSV of WKT
# features with ids and a point list with an id field, 100 MB each, cut by
# `parallel --pipepart` at record ends into pieces that one contour-areas
# each reads from its standard input, must give output byte for byte the
# same as one contour-areas on the whole file.
#   split_run.sh CONTOUR_AREAS MAKE_SPLIT_INPUT FOLDER
# The inputs are written into FOLDER by MAKE_SPLIT_INPUT, once, and again
# only when it is newer than they are.
set -euo pipefail
program=$1 generator=$2 folder=$3
size=100000000
block=8M  # about a dozen pieces

command -v parallel >/dev/null ||
  { echo "split_run: GNU parallel is missing (tools/install-packages parallel)" >&2; exit 1; }
mkdir -p "$folder"

fail() { echo "split_run: $*" >&2; exit 1; }

# check KIND RECEND OPTION...: the input of that kind, cut where RECEND
# ends a record, read with the options given.
check() {
  local kind=$1 recend=$2
  shift 2
  local input=$folder/$kind.input whole=$folder/$kind.whole split=$folder/$kind.split
  local jobs=$folder/$kind.jobs errors=$folder/$kind.errors
  if [ ! -f "$input" ] || [ "$generator" -nt "$input" ]; then
    "$generator" "$kind" $size >"$input.new"
    mv "$input.new" "$input"
  fi
  # Now and then a contour of the input fails: status 1.
  local status=0
  "$program" "$@" "$input" >"$whole" 2>"$errors" || status=$?
  [ $status -eq 1 ] ||
    fail "$kind: contour-areas on the whole file ended with status $status, not 1 (see $errors)"
  rm -f "$jobs"
  parallel --will-cite --pipepart -a "$input" -k --recend "$recend" --block $block \
    --joblog "$jobs" "$program" "$@" >"$split" 2>"$errors" || true
  # The job log: a header, then one line per piece with its exit status.
  local pieces
  pieces=$(($(wc -l <"$jobs") - 1))
  ((pieces >= 2)) || fail "$kind: parallel made $pieces pieces of the input, not several"
  awk -F'\t' 'NR > 1 && ($7 > 1 || $8 != 0) { bad = 1 } END { exit bad }' "$jobs" ||
    fail "$kind: a piece's contour-areas ended other than with status 0 or 1 (see $jobs, $errors)"
  cmp "$whole" "$split" || fail "$kind: the pieces' output differs from the whole file's"
  echo "$kind: $(stat -c %s "$input") bytes, $(wc -l <"$whole") lines, the same from $pieces pieces"
  rm -f "$whole" "$split" "$errors"
}

check wkt '\n'
check points '\n\n' -i 3
