#!/usr/bin/env bash
# Runs every fuzz target of a libFuzzer build from its committed corpus for a bounded time, and says
# what each did. New inputs go to a scratch folder in the build, never into the repository; a fault
# leaves its input there, to be kept in corpus/<target>/ once fixed.
#   tests/fuzz/run.sh BUILD_DIR [TOTAL_SECONDS]   (default 60: half for play, the rest shared)
set -euo pipefail
build=$1
total=${2:-60}
src=$(cd "$(dirname "$0")" && pwd)
work=$build/fuzz-work
targets=("$build"/tests/fuzz/fuzz_*)
others=$((${#targets[@]} - 1))
status=0
for exe in "${targets[@]}"; do
  name=${exe##*/fuzz_}
  if [ "$name" = play ]; then seconds=$((total / 2)); else seconds=$(((total - total / 2) / (others > 0 ? others : 1))); fi
  rm -rf "$work/$name"
  mkdir -p "$work/$name/new" "$work/$name/found"
  dict=()
  [ -f "$src/dict/$name.dict" ] && dict=(-dict="$src/dict/$name.dict")
  if "$exe" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 -artifact_prefix="$work/$name/found/" \
      "${dict[@]}" "$work/$name/new" "$src/corpus/$name" >"$work/$name/log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: //p' "$work/$name/log")
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, nothing found"
  else
    echo "fuzz $name: found a fault; its input is in $work/$name/found/"
    grep -E 'broken:|ERROR:|SUMMARY:' "$work/$name/log" | head -5 || tail -20 "$work/$name/log"
    status=1
  fi
done
exit $status
