#!/bin/sh
# Builds the fuzz targets (fuzz/*_fuzz.cpp) with clang in build-fuzz/ and runs each for a fixed
# number of executions over its seed corpus fuzz/corpus/<name>/. Exits non-zero on the first
# target that finds a crash, a hang or a leak; the input that did it is left in build-fuzz/.
#   scripts/fuzz.sh [execs] [target...]     (default 20000 executions, every target)
#   CORLAN_FUZZ_SECONDS=S  also stops each target after S seconds (a slow target, such as the
#                          settings file's, which writes real files, ends on time in the test run)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20000}
[ $# -gt 0 ] && shift
out="$root/build-fuzz"
cmake -S "$root/fuzz" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$out" --parallel "${CORLAN_FUZZ_JOBS:-4}"
targets="$*"
limit=""
[ "${CORLAN_FUZZ_SECONDS:-0}" -gt 0 ] && limit="-max_total_time=$CORLAN_FUZZ_SECONDS"
if [ -z "$targets" ]; then
  for src in "$root"/fuzz/*_fuzz.cpp; do targets="$targets $(basename "$src" .cpp)"; done
fi
for name in $targets; do
  seeds="$root/fuzz/corpus/$name"
  work="$out/corpus/$name"
  mkdir -p "$seeds" "$work"
  echo "== $name: $runs executions"
  # New inputs go to the work corpus, so the seeds in the repository stay as they are.
  (cd "$out" && ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "./$name" -runs="$runs" $limit -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "$work" "$seeds" 2>"$out/$name.log") || { tail -40 "$out/$name.log"; echo "$name FAILED"; exit 1; }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/$name.log" | tr '\n' ' '
  echo
done
echo "Fuzzing passed."
