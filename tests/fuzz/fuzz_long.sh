#!/bin/sh
# Runs every fuzzer at once for SECONDS on all cores, each on a copy of its
# seed corpus, then prints what each did and found.
#   fuzz_long.sh BUILD_DIR SECONDS
# A finding is a crash, a leak, a run over 10 s or over 2048 MB: libFuzzer
# keeps its input under BUILD_DIR/findings/NAME/.
set -eu
build=$1
seconds=$2
seeds=$(dirname "$0")/corpus

# The seed corpus each target starts from.
seed_folder() {
  case $1 in
    tileset) echo module ;;
    reg-import) echo registry ;;
    *) echo "$1" ;;
  esac
}

targets=$(ls "$build"/tests/fuzz/*-fuzz)
count=$(echo "$targets" | wc -l)
jobs=$(( $(nproc) / count ))
[ "$jobs" -ge 1 ] || jobs=1

for f in $targets; do
  name=$(basename "$f" -fuzz)
  mkdir -p "$build/corpus/$name" "$build/findings/$name" "$build/logs"
  cp -n "$seeds/$(seed_folder "$name")"/* "$build/corpus/$name/" 2>/dev/null || true
  "$f" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -rss_limit_mb=2048 -timeout=10 -max_total_time="$seconds" \
    -artifact_prefix="$build/findings/$name/" "$build/corpus/$name" \
    > "$build/logs/$name.log" 2>&1 &
done
echo "fuzzing $count targets for $seconds s, $jobs jobs each"
wait

printf '%-12s %14s %10s %9s\n' target executions coverage findings
total=0
for f in $targets; do
  name=$(basename "$f" -fuzz)
  last=$(grep -E '^#[0-9]+: cov:' "$build/logs/$name.log" | tail -n 1)
  execs=$(echo "$last" | sed -E 's/^#([0-9]+):.*/\1/')
  cov=$(echo "$last" | sed -E 's/.* cov: ([0-9]+).*/\1/')
  found=$(ls "$build/findings/$name" | wc -l)
  total=$((total + found))
  printf '%-12s %14s %10s %9s\n' "$name" "${execs:--}" "${cov:--}" "$found"
done
[ "$total" -eq 0 ] || { echo "findings kept under $build/findings/"; exit 1; }
