#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks the calculator's window on the accessibility bus; run by accessibility-check.sh.

Fails when the window is not announced as a frame, or when an input, a view or a picture
has no name."""
import sys
import time

import pyatspi

TITLE = "Quorvex Document Calculator"
# Roles that a screen reader user must hear a name for.
NAMED_ROLES = {
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST,
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_IMAGE,
}
# Cells and header items are named by their text; their views are checked instead.
SKIP_BELOW = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST}


def find_window(deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is not None and window.name == TITLE:
                    return window
        time.sleep(0.25)
    return None


def walk(node, depth=0):
    yield node, depth
    if node.getRole() in SKIP_BELOW:
        return
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    window = find_window(time.time() + 15)
    if window is None:
        print(f'FAIL: no window named "{TITLE}" on the accessibility bus')
        return 1
    failures = []
    role = window.getRoleName()
    print(f'window "{window.name}": {role}')
    if window.getRole() != pyatspi.ROLE_FRAME:
        failures.append(f'the window is announced as "{role}", not as a frame')
    checked = 0
    for node, depth in walk(window):
        if node is window or node.getRole() not in NAMED_ROLES:
            continue
        checked += 1
        name = (node.name or "").strip()
        print(f'{"  " * depth}{node.getRoleName()}: "{name}"')
        if not name:
            failures.append(f'a {node.getRoleName()} without a name (under "{node.parent.name}")')
    if checked == 0:
        failures.append("no inputs or views found")
    for failure in failures:
        print("FAIL: " + failure)
    print(f"{checked} named controls checked, {len(failures)} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
