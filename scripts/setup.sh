#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for the Document Calculator, builds it, and then
#   run       starts the calculator (needs a display),
#   test      runs every test headless (the Debian package too: built from the source
#             package with dpkg-buildpackage and checked by lintian),
#   package   builds the Debian packages (build/qvcalc_*.deb and its -dbgsym package) with
#             dpkg-buildpackage from the source package, and checks them with lintian,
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

packages="build-essential cmake qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libpugixml-dev libcups2-dev libgl-dev fonts-dejavu-core fonts-liberation"
no_display=false
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  no_display=true
fi

case "$mode" in
  # The tests validate the desktop file and the metainfo, print through a CUPS server of their
  # own to its virtual PDF printer, walk the installed program under a virtual X server, and
  # build the Debian package, which lintian checks.
  test)     packages="$packages poppler-utils cups printer-driver-cups-pdf desktop-file-utils appstream xvfb xauth xdotool x11-utils debhelper devscripts lintian" ;;
  sanitize) packages="$packages poppler-utils cups printer-driver-cups-pdf desktop-file-utils appstream xvfb xauth xdotool x11-utils" ;;
  package)  packages="$packages debhelper devscripts lintian" ;;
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
# (The Debian package is built by dpkg-buildpackage in a folder of its own.)
[ "$mode" = package ] || cmake --build "$build" --parallel "$jobs"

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
    ;;
  package)
    # As the test does: the source package unpacked in build/debian-package/, built with
    # dpkg-buildpackage -us -uc -b, checked by lintian; the packages are copied to build/.
    version=$(sed -n 's/^qvcalc (\([^)-]*\)-.*/\1/p;q' "$here/debian/changelog")
    cmake -DSOURCE_CONFIG="$build/CPackSourceConfig.cmake" -DWORK_DIR="$build/debian-package" \
          -DVERSION="$version" -P "$here/tests/system/debian_package.cmake"
    rm -f "$build"/qvcalc_*.deb "$build"/qvcalc-dbgsym_*.deb
    cp "$build"/debian-package/*.deb "$build"/
    ls "$build"/*.deb
    ;;
  bench)
    # The run writes its table, with the machine and the date, into bench/README.md.
    exec "$build/bench/qvcalc_bench" --readme "$here/bench/README.md" "$@"
    ;;
  accessibility)
    exec sh "$here/scripts/accessibility-check.sh" "$build"
    ;;
esac
