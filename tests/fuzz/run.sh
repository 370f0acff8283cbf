#!/bin/sh
# Runs each fuzz target for a bounded time: run.sh BUILD_DIR SECONDS TARGET...
# New inputs go to BUILD_DIR/fuzz-corpus/TARGET (the checked-in seeds in
# tests/fuzz/corpus/TARGET are only read); a crash, leak, timeout or
# out-of-memory input is written to BUILD_DIR/fuzz-artifacts and ends the
# script with a failure. FUZZ_FLAGS adds libFuzzer options (-fork=N, ...).
set -e
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/fuzz-artifacts"
for target in "$@"; do
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  echo "fuzz_$target: ${seconds}s"
  # -timeout: a run is bounded by the step budget and the sandbox limits, so
  # one that takes this long is a hang.
  # shellcheck disable=SC2086
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -max_len=4096 -dict="$here/awk.dict" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$target-" $FUZZ_FLAGS \
    "$corpus" "$here/corpus/$target"
done
