#!/usr/bin/env bash
# A generator with no sound server to play through, under scripts/with-xvfb.sh
# on a private session bus: several clients flood it with starts, each of which
# fails, without waiting for replies and with qvx-send waiting for each, while
# the hot key is pressed. It must stay alive and answering, every qvx-send must
# get the failure at once, and at most one message box may be open at any time.
# Prints the figures: calls sent, calls answered, the most boxes seen, RSS.
# Usage: dbus-run-session -- flood_e2e.sh QVX QVX_SEND
set -euo pipefail
qvx=$1
send=$2
fire_and_forget=4000  # calls without a reply, over four clients
answered_per_client=40
clients=4
hot_keys=10

source "$(dirname "$0")/../window/e2e_common.sh"

# 44100 Hz, so that the start itself shows no box; the sound server is gone.
mkdir -p "$work/config/Vantrel"
printf 'Quenvox settings 1\ni Fs=3\n' >"$work/config/Vantrel/Quenvox.reg"
export XDG_CONFIG_HOME="$work/config" PULSE_SERVER=unix:/nonexistent PIPEWIRE_REMOTE=/nonexistent

start_qvx "$qvx"
pid=${pids[-1]}
listed() { "$send" list | grep -q "$pid"; }
wait_for 30 listed || fail "the generator did not appear on the bus"
focus_generator

service=org.vantrel.Quenvox.Generator.p$pid
boxes() { local n=0 w; for w in $(program_windows); do owned "$w" && n=$((n + 1)); done; echo $n; }
most=0
watch_boxes() { local n; n=$(boxes); ((n > most)) && most=$n; true; }

for c in $(seq 1 $clients); do
  (
    for _ in $(seq 1 $((fire_and_forget / clients))); do
      busctl --user call --expect-reply=no "$service" /org/vantrel/Quenvox/Generator \
        org.vantrel.Quenvox.Generator1 Message iii 1024 0 0 2>/dev/null || true
    done
  ) &
  pids+=($!)
  (
    for i in $(seq 1 $answered_per_client); do
      if out=$(timeout 4 "$send" --pid "$pid" start 2>&1); then
        echo "ok"
      else
        grep -q 'Sound Device Error' <<<"$out" && echo "failed at once" || echo "other: $out"
      fi
    done >"$work/answers$c.txt"
  ) &
  pids+=($!)
done
for _ in $(seq 1 $hot_keys); do
  xdo key ctrl+Insert || true
  watch_boxes
done
# Waits for the clients only (the generator is the first process started).
for p in "${pids[@]:1}"; do
  wait "$p" || true
  watch_boxes
done
pids=("$pid")

kill -0 "$pid" 2>/dev/null || fail "the generator died under the flood"
timeout 5 "$send" --pid "$pid" loop 0 || fail "the generator no longer answers"
watch_boxes
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
answered=$(cat "$work"/answers*.txt | grep -c '^failed at once$' || true)
others=$(cat "$work"/answers*.txt | grep -vc '^failed at once$' || true)
echo "flood_e2e: $fire_and_forget calls without reply and $((clients * answered_per_client)) with," \
  "$answered answered at once with the failure, $others otherwise; $hot_keys hot-key presses;" \
  "at most $most box(es) open; RSS ${rss} kB"
((others == 0)) || fail "not every qvx-send got the failure at once: $(cat "$work"/answers*.txt | sort | uniq -c)"
((most <= 1)) || fail "$most message boxes were open at once"
