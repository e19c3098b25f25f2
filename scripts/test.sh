#!/bin/sh
# Builds Corlan once, with AddressSanitizer and UndefinedBehaviorSanitizer and warnings as errors,
# and runs every test in that build (the benchmarks are built so that they keep compiling; they
# are run by hand). Then a short run of every fuzz target. Exits non-zero on any failure.
# First of all, the code must be in the project's one layout (.clang-format).
#   CORLAN_SKIP_SANITIZE=1  an optimised build without the sanitizers instead (in build/)
#   CORLAN_SKIP_FUZZ=1      no fuzzing; CORLAN_FUZZ_RUNS=N executions a target (default 5000),
#                           CORLAN_FUZZ_SECONDS=S at most S seconds a target (default 20)
#   CORLAN_ARTIFACTS=DIR    where the tests leave their screenshots (default test-artifacts/)
# The tests that need a desktop start X servers of their own; no display is needed.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh"
runtime=$(mktemp -d -t corlan-runtime.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
# Every tool a test needs was installed above: a test that finds one missing fails here rather
# than skip, so the run never passes with part of it not run.
export CORLAN_REQUIRE_TOOLS=1
export CORLAN_ARTIFACTS="${CORLAN_ARTIFACTS:-$root/test-artifacts}"

# A layout fault is cheap to find and to mend; it stops the run before the long build.
(cd "$root" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror --style=file)

if [ "${CORLAN_SKIP_SANITIZE:-0}" = 1 ]; then
  dir="$root/build"
  set -- -DCMAKE_BUILD_TYPE=RelWithDebInfo
else
  # Unoptimised compiles fastest; line tables are enough for the sanitizers' stack traces.
  dir="$root/build-asan"
  set -- -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCORLAN_SANITIZE=ON
fi
"$root/scripts/build.sh" "$dir" "$@" -DCORLAN_WERROR=ON
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300
"$root/scripts/check-package.sh" "$dir"

if [ "${CORLAN_SKIP_FUZZ:-0}" != 1 ]; then
  CORLAN_FUZZ_SECONDS="${CORLAN_FUZZ_SECONDS:-20}" "$root/scripts/fuzz.sh" "${CORLAN_FUZZ_RUNS:-5000}"
fi
echo "All tests passed. Screenshots in $CORLAN_ARTIFACTS."
