#!/bin/sh
# Builds Corlan and the receiver simulator (nothing else: no tests, no benchmarks) and runs it.
# With --port DEVICE it talks to that serial device; without, it starts the receiver simulator
# on a pseudo-terminal and connects to it.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh"
CORLAN_TARGETS="corlan rxsim" "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
bin="$root/build"
case " $* " in
  *" --port "*) exec "$bin/corlan" "$@" ;;
esac
log=$(mktemp -t rxsim-log.XXXXXX)
# As if the receiver was already on: no power-up banner (kill -USR1 the simulator to send one).
"$bin/rxsim" --quiet-x --no-banner >"$log" 2>&1 &
sim=$!
trap 'kill $sim 2>/dev/null; wait $sim 2>/dev/null; echo "rxsim log: $log"' EXIT INT TERM
for i in $(seq 1 50); do
  dev=$(head -n 1 "$log" 2>/dev/null)
  [ -n "$dev" ] && break
  sleep 0.1
done
echo "rxsim on $dev (its log: tail -f $log)"
"$bin/corlan" --port "$dev" "$@"
