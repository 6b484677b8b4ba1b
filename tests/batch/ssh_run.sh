#!/usr/bin/env bash
# ssh_run.sh - contour-areas past one machine: a CSV of WKT features with
# ids, cut by GNU parallel into pieces that it sends over SSH to two
# servers, each running contour-areas -j 1 on its standard input, must give
# standard output byte for byte the same as one contour-areas on the whole
# file. The two servers are Debian's sshd, started here on 127.0.0.1 on two
# free ports, with host and user keys made for the run, and stopped at the
# end.
#   ssh_run.sh CONTOUR_AREAS FOLDER
set -euo pipefail
program=$(realpath "$1") folder=$2

fail() { echo "ssh_run: $*" >&2; exit 1; }
for command in parallel ssh ssh-keygen /usr/sbin/sshd; do
  command -v $command >/dev/null ||
    fail "$command is missing (tools/install-packages parallel openssh-client openssh-server)"
done

rm -rf "$folder"
mkdir -p "$folder"
folder=$(realpath "$folder")
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT

ssh-keygen -q -t ed25519 -N '' -f "$folder/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$folder/user_key"
cp "$folder/user_key.pub" "$folder/authorized_keys"
chmod 600 "$folder/authorized_keys"
mkdir -p /run/sshd  # sshd's privilege separation folder

# A port no one listens on, from 20000 up.
free_port() {
  local port=$1
  while (echo >/dev/tcp/127.0.0.1/$port) 2>/dev/null; do port=$((port + 1)); done
  echo $port
}

logins=()
port=20000
for server in 1 2; do
  port=$(free_port $port)
  /usr/sbin/sshd -D -e -f /dev/null -p "$port" -o ListenAddress=127.0.0.1 \
    -o HostKey="$folder/host_key" -o AuthorizedKeysFile="$folder/authorized_keys" \
    -o PidFile="$folder/sshd$server.pid" -o StrictModes=no -o UsePAM=no \
    -o PermitRootLogin=prohibit-password -o PasswordAuthentication=no \
    2>"$folder/sshd$server.log" &
  pids+=($!)
  ssh_command="ssh -i $folder/user_key -o BatchMode=yes -o StrictHostKeyChecking=no"
  ssh_command+=" -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR -p $port"
  logins+=("1/$ssh_command $(id -un)@127.0.0.1")
  # Until it answers.
  for try in $(seq 50); do
    $ssh_command "$(id -un)@127.0.0.1" true 2>/dev/null && break
    [ "$try" -lt 50 ] || fail "server $server on port $port does not answer (see $folder/sshd$server.log)"
    sleep 0.1
  done
  port=$((port + 1))
done

# 20,000 parcels, an id and a WKT polygon a line, every one of them good.
awk 'BEGIN {
  for (k = 1; k <= 20000; k++) {
    x = 500000 + (k % 97) * 37.5; y = 5500000 + (k % 89) * 12.25; s = 20 + k % 7
    printf "P%d,\"POLYGON ((%.2f %.2f, %.2f %.2f, %.2f %.2f, %.2f %.2f, %.2f %.2f))\"\n",
      k, x, y, x + s, y, x + s, y + s, x, y + s + 0.5, x, y
  }
}' >"$folder/parcels.csv"

"$program" -j 1 "$folder/parcels.csv" >"$folder/whole" 2>"$folder/whole.err" ||
  fail "one contour-areas on the whole file failed (see $folder/whole.err)"
parallel --will-cite --pipepart -a "$folder/parcels.csv" -k --recend '\n' --block 100k \
  --joblog "$folder/jobs" -S "${logins[0]}" -S "${logins[1]}" \
  "$program" -j 1 >"$folder/split" 2>"$folder/split.err" ||
  fail "the run over SSH failed (see $folder/split.err and $folder/jobs)"

cmp -s "$folder/whole" "$folder/split" ||
  fail "the output over SSH differs from one run's (see $folder/whole and $folder/split)"
[ "$(wc -l <"$folder/whole")" -eq 20000 ] || fail "one run wrote $(wc -l <"$folder/whole") lines, not 20000"
# Both servers took pieces, and every piece ended well.
hosts=$(awk -F'\t' 'NR > 1 { print $2 }' "$folder/jobs" | sort -u | wc -l)
[ "$hosts" -eq 2 ] || fail "the pieces went to $hosts servers, not 2 (see $folder/jobs)"
awk -F'\t' 'NR > 1 && $7 != 0 { bad = 1 } END { exit bad }' "$folder/jobs" ||
  fail "a piece failed (see $folder/jobs)"
pieces=$(($(wc -l <"$folder/jobs") - 1))
echo "ssh_run: 20000 parcels in $pieces pieces over SSH to two servers: the same bytes as one run"
