#!/usr/bin/env bash
# geojson_stream.sh - GeoJSON streamed in bounded memory: contour-areas reads
# from a pipe a FeatureCollection of a gigabyte, then a feature whose
# properties hold one string of a gigabyte, then one whose properties are a
# gigabyte of small members, and must answer every feature in order with at
# most 16 MiB resident.
#   geojson_stream.sh CONTOUR_AREAS
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "geojson_stream: $*" >&2; exit 1; }

square='{"type":"Feature","geometry":{"type":"Polygon","coordinates":[[[0,0],[100,0],[100,100],[0,100],[0,0]]]}}'
features=10000000  # about 1.1 GB
# run NAME: the document on standard input to contour-areas -u m, its output,
# messages and peak memory in files NAME.*.
run() {
  /usr/bin/time -f %M -o "$work/$1.peak" "$program" -u m >"$work/$1.out" 2>"$work/$1.err" || true
}

# A gigabyte of features, a line each.
{
  printf '{"type":"FeatureCollection","features":[\n'
  yes "$square," | head -n $((features - 1)) || true  # yes ends on SIGPIPE
  printf '%s\n]}\n' "$square"
} | run many
[ "$(wc -l <"$work/many.out")" -eq $features ] || fail "$(wc -l <"$work/many.out") lines for $features features"
[ "$(sort -u "$work/many.out" | wc -l)" -eq $features ] || fail "ordinals repeated"
[ "$(tail -n 1 "$work/many.out")" = "$features	4	1.00000" ] || fail "last line $(tail -n 1 "$work/many.out")"
[ "$(cut -f2,3 "$work/many.out" | sort -u)" = "4	1.00000" ] || fail "not every feature a hectare"

# A string of a gigabyte, then a gigabyte of members, both in properties,
# read past: nothing of them is kept, and every feature is read.
{
  printf '{"type":"FeatureCollection","features":[\n%s,\n' "$square"
  printf '{"type":"Feature","properties":{"big":"'
  head -c 1000000000 /dev/zero | tr '\0' x
  printf '"},"geometry":null},\n%s,\n{"type":"Feature","properties":{\n' "$square"
  yes '"a":1,' | head -n 150000000 || true
  printf '"b":2},"geometry":{"type":"Polygon","coordinates":[[[0,0],[100,0],[100,100],[0,0]]]}},\n'
  printf '%s\n]}\n' "$square"
} | run big
expected="1	4	1.00000
2	0	No geometry
3	4	1.00000
4	3	0.50000
5	4	1.00000"
[ "$(cat "$work/big.out")" = "$expected" ] || fail "big values gave: $(cat "$work/big.out")"
[ "$(cat "$work/big.err")" = "-:3: No geometry" ] || fail "messages: $(cat "$work/big.err")"

for name in many big; do
  peak=$(tail -n 1 "$work/$name.peak")  # after a line on a status other than 0
  ((peak <= 16384)) || fail "$name: $peak KiB resident"
  echo "$name: peak $peak KiB"
done
