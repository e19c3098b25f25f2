#!/bin/sh
# Builds Corlan and runs every test; then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer (skip with CORLAN_SKIP_SANITIZE=1), then a short run of every fuzz
# target. Exits non-zero on any failure.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh"
runtime=$(mktemp -d -t corlan-runtime.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
jobs=$(nproc)

run_ctest() {
  if [ -z "$DISPLAY" ]; then
    xvfb-run -a -s '-screen 0 1280x1024x24' ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 300
  else
    ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 300
  fi
}

"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORLAN_WERROR=ON
run_ctest "$root/build"
"$root/scripts/check-package.sh" "$root/build"

if [ "${CORLAN_SKIP_SANITIZE:-0}" != 1 ]; then
  "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCORLAN_SANITIZE=ON -DCORLAN_WERROR=ON
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest "$root/build-asan"
fi
# Every parser gets a short fuzz run too (skip with CORLAN_SKIP_FUZZ=1; scripts/fuzz.sh runs longer).
if [ "${CORLAN_SKIP_FUZZ:-0}" != 1 ]; then
  "$root/scripts/fuzz.sh" "${CORLAN_FUZZ_RUNS:-20000}"
fi
echo "All tests passed."
