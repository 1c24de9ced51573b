#!/bin/sh
# Runs the physics benchmark on one core and appends its figures to
# bench/results/<machine>.csv (commit, benchmark, CPU µs a step), so that a regression shows
# against earlier rows of the same machine.
#   bench/record_results.sh [build dir] [core]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
core=${2:-3}
machine=$(hostname -s 2>/dev/null || hostname)
commit=$(git -C "$here" rev-parse --short HEAD)
if [ -n "$(git -C "$here" status --porcelain -- ../src ../bench)" ]; then commit="$commit+"; fi
taskset -c "$core" "$build/bench/physics_bench" --results_csv="$here/results/$machine.csv" --commit="$commit"
