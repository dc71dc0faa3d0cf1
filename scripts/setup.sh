#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for the Document Calculator, builds it, and then
#   run       starts the calculator (needs a display),
#   test      runs every test headless, then builds the Debian package and checks it with
#             lintian,
#   package   builds the Debian package (build/qvcalc_*.deb) and checks it with lintian,
#   sanitize  builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
#             build-asan/ and runs every test there,
#   accessibility  checks through the accessibility bus what a screen reader is told
#             (scripts/accessibility-check.sh),
#   bench     runs the benchmarks (a Release build of its own in build-bench/; any further
#             arguments go to the benchmark program, e.g. --quick, or the names of figures).
set -eu

mode=${1:-run}
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QVCALC_BUILD_DIR:-$here/build}
[ "$mode" = sanitize ] && build=${QVCALC_SANITIZE_BUILD_DIR:-$here/build-asan}
[ "$mode" = bench ] && build=${QVCALC_BUILD_DIR:-$here/build-bench}

packages="build-essential cmake qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libpugixml-dev libgl-dev fonts-dejavu-core fonts-liberation"
no_display=false
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  no_display=true
fi

case "$mode" in
  # The tests validate the desktop file and the metainfo; the package is checked by lintian.
  test)     packages="$packages poppler-utils desktop-file-utils appstream lintian" ;;
  sanitize) packages="$packages poppler-utils desktop-file-utils appstream" ;;
  package)  packages="$packages lintian" ;;
  bench) ;;
  accessibility) packages="$packages xvfb dbus at-spi2-core python3-pyatspi" ;;
  # Without a display the calculator is started under a virtual X server; have it ready.
  run)   if $no_display; then packages="$packages xvfb xauth"; fi ;;
  *) echo "usage: $0 run|test|sanitize|accessibility|package|bench" >&2; exit 2 ;;
esac

. "$here/scripts/packages.sh"

jobs=$(nproc 2>/dev/null || echo 2)
extra=""
[ "$mode" = bench ] && extra="-DQVCALC_BENCH=ON -DCMAKE_BUILD_TYPE=Release"
[ "$mode" = sanitize ] && extra="-DQVCALC_SANITIZE=ON"
# shellcheck disable=SC2086
cmake -S "$here" -B "$build" $extra
cmake --build "$build" --parallel "$jobs"

# The Debian package of this build, checked by lintian (which fails on any error).
package() {
  cd "$build"
  rm -f qvcalc_*.deb
  cpack -G DEB
  lintian --fail-on error --info qvcalc_*.deb
}

case "$mode" in
  run)
    if $no_display; then
      echo "No display found: start it under a virtual X server with: xvfb-run -a sh scripts/setup.sh run" >&2
      exit 1
    fi
    exec "$build/QvCalc"
    ;;
  test|sanitize)
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs")
    if [ "$mode" = test ]; then package; fi
    ;;
  package)
    package
    ;;
  bench)
    exec "$build/bench/qvcalc_bench" "$@"
    ;;
  accessibility)
    exec sh "$here/scripts/accessibility-check.sh" "$build"
    ;;
esac
