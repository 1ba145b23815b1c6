#!/usr/bin/env bash
# The long run of the kill test: the game, fed saving commands, killed with SIGKILL over and
# over; after every kill both save files must read as they are, hold every answered change and
# leave no temporary file behind (tests/engine_storage/SaveKillTest.cpp says exactly what).
# Usage: tools/kill_soak.sh [KILLS] [JOBS]
#   KILLS  about how many kills in all (default 1000), shared by JOBS test processes run side
#          by side (default 4), each with a seed of its own
# Env: USEDCARS_BUILD_DIR (default build/). Exits 1 when any kill broke the promise; the
# failing processes' output is kept in the printed folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${USEDCARS_BUILD_DIR:-$root/build}
kills=${1:-1000}
jobs=${2:-4}
binary=$build_dir/tests/test_engine_storage
if [[ ! -x $binary ]]; then
  echo "kill_soak: $binary is missing; build the project first (tools/setup)" >&2
  exit 2
fi
if ! [[ $kills =~ ^[1-9][0-9]*$ && $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tools/kill_soak.sh [KILLS] [JOBS]" >&2
  exit 2
fi

# Each job runs one instance of the test (8 exist), KILLS/JOBS rounds long, with its own seed.
rounds=$(((kills + jobs - 1) / jobs))
logs=$(mktemp -d "${TMPDIR:-/tmp}/kill_soak.XXXXXX")
start=$(date +%s)
base_seed=${USEDCARS_KILL_SEED:-$start}
pids=()
for ((j = 0; j < jobs; ++j)); do
  USEDCARS_KILL_ROUNDS=$rounds USEDCARS_KILL_SEED=$((base_seed + j * 104729)) \
    "$binary" --gtest_filter="Seeds/SaveKill.*/$((j % 8))" >"$logs/job$j.txt" 2>&1 &
  pids+=($!)
done
failed=0
for ((j = 0; j < jobs; ++j)); do
  if ! wait "${pids[$j]}"; then
    failed=$((failed + 1))
    echo "kill_soak: job $j failed; its output: $logs/job$j.txt" >&2
    grep -E "Failure|Expected|Which is|round [0-9]+" "$logs/job$j.txt" | head -20 >&2 || true
  fi
done
echo "kill_soak: $((rounds * jobs)) kills in $(($(date +%s) - start)) s by $jobs jobs (seed $base_seed):" \
  "$failed failed job(s)"
if ((failed)); then
  exit 1
fi
rm -rf "$logs"
