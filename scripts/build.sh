#!/bin/sh
# build.sh DIR [cmake options...]: configures DIR once and builds it; CORLAN_TARGETS="a b" builds
# only those targets (and what they need) instead of everything.
set -e
dir=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "$@"
fi
# shellcheck disable=SC2086 # the targets are words
cmake --build "$dir" --parallel "$(nproc)" ${CORLAN_TARGETS:+--target $CORLAN_TARGETS}
