#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a while:
#   sh scripts/fuzz.sh [SECONDS [TARGET...]]
# TARGET is catalogue, wellformed, images, strtoint or dofpath; all five by default, 600
# seconds each.
# Inputs the fuzzer collects stay in build-fuzz/corpus/; a crash, leak or sanitizer report
# leaves its input in build-fuzz/artifacts/ and ends the script with an error. A fixed
# finding belongs in the checked-in bad inputs under tests/data/.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${QVCALC_FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=${*:-catalogue wellformed images strtoint dofpath}

packages="build-essential cmake qt6-base-dev libpugixml-dev libgl-dev fonts-dejavu-core fonts-liberation clang libclang-rt-14-dev libxml2-dev"
. "$here/scripts/packages.sh"

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$build" -DQVCALC_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
for t in $targets; do
  cmake --build "$build" --parallel "$jobs" --target "fuzz_$t"
done

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for t in $targets; do
  # Inputs stay small so that runs go wide; the huge inputs are in the replayed bad inputs.
  seeds="" dict="" max_len=4096
  case "$t" in
    catalogue|wellformed) seeds="$here/tests/data/catalogues $here/src/resources"; dict="-dict=$here/fuzz/catalogue.dict"; max_len=8192 ;;
    images)    seeds="$here/tests/data/images"; max_len=8192 ;;
    dofpath)   seeds="$here/fuzz/seeds/dofpath"; max_len=2048 ;;
    strtoint)  max_len=64 ;;
    *) echo "unknown fuzz target: $t" >&2; exit 2 ;;
  esac
  mkdir -p "$build/corpus/$t" "$build/artifacts"
  echo "== fuzz_$t for $seconds s"
  # shellcheck disable=SC2086
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$max_len" -timeout=60 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" $dict "$build/corpus/$t" $seeds
done
