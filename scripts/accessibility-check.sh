#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the calculator under a virtual X server with its own session bus and checks,
# through the accessibility bus, what a screen reader is told: the window is a frame and
# every input, view and picture has a name. Needs xvfb, dbus, at-spi2-core and
# python3-pyatspi; "sh scripts/setup.sh accessibility" installs them, builds and runs this.
#   sh scripts/accessibility-check.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
[ -x "$build/QvCalc" ] || { echo "no QvCalc in $build: build it first" >&2; exit 2; }
python=${PYTHON:-/usr/bin/python3}  # the system Python, which the Debian bindings belong to
for tool in Xvfb dbus-run-session "$python"; do
  command -v $tool >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi" >&2; exit 2; }

work=$(mktemp -d)
cp "$build/QvCalc" "$work/" && cp "$here/src/resources/Documents.xml" "$work/"
display=$((200 + $$ % 600))
Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT INT TERM
sleep 1
DISPLAY=:$display dbus-run-session -- sh -c '
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1/QvCalc" >"$1/log" 2>&1 &
  app=$!
  "$3" "$2/scripts/accessibility-check.py"
  status=$?
  kill $app 2>/dev/null
  exit $status
' check "$work" "$here" "$python"
