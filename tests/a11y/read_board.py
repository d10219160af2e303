#!/usr/bin/python3
# Plays the program as a screen reader user would and prints what the
# accessibility bus shows: answers the size dialog, puts two queens in one
# row by key, and prints the window's tree, the board's table and its cells;
# then opens a second board with Ctrl+N and plays a queen there by key.
# Exits non-zero when the boards are not what a screen reader needs.
import sys
import time

import pyatspi

from bus import find, press_ok, role, wait_for

# Key symbols, which the bus's registry turns into the display's key codes.
KEY_SPACE = 0x20
KEY_RIGHT = 0xFF53
KEY_N = 0x6E
KEYCODE_CONTROL = 37  # the display's key code of the left Control key


def show(node, indent=0, out=None, limit=3):
    """The tree below node, a line a node; a table's cells are left out."""
    out = out if out is not None else []
    line = "  " * indent + "[%s] %r" % (role(node), node.name)
    if node.description:
        line += " description=%r" % node.description
    out.append(line)
    if role(node) == "table":
        out.append("  " * (indent + 1) + "(%d cells)" % node.childCount)
        return out
    for child in node:
        if child is not None:
            show(child, indent + 1, out, limit)
    return out


def key(code, control=False):
    if control:
        pyatspi.Registry.generateKeyboardEvent(KEYCODE_CONTROL, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_SYM)
    if control:
        pyatspi.Registry.generateKeyboardEvent(KEYCODE_CONTROL, None, pyatspi.KEY_RELEASE)
    time.sleep(0.3)


press_ok()
table = wait_for(lambda n: role(n) == "table", "the board's table")
time.sleep(1.0)
key(KEY_SPACE)
key(KEY_RIGHT)
key(KEY_SPACE)
time.sleep(0.5)

frame = wait_for(lambda n: role(n) == "frame", "the main window")
print("\n".join(show(frame)))
print()
t = table.queryTable()
print("table %r: %d rows, %d columns, description %r" %
      (table.name, t.nRows, t.nColumns, table.description))
focused = [c for c in table if c.getState().contains(pyatspi.STATE_FOCUSED)]
for row in range(t.nRows):
    cells = []
    for col in range(t.nColumns):
        cell = t.getAccessibleAt(row, col)
        cells.append(cell.name)
    print("  " + " | ".join(cells))
print("focused cell: %s" % ", ".join(c.name for c in focused))

problems = []
if table.name != "Velmar1, 8 by 8 board":
    problems.append("table name %r" % table.name)
if not table.description.startswith("error: Q 1, 1 vs Q 2, 1"):
    problems.append("table description %r" % table.description)
cell = t.getAccessibleAt(0, 1)
if cell.name != "column 2, row 1: queen":
    problems.append("cell %r" % cell.name)
if [c.name for c in focused] != ["column 2, row 1: queen"]:
    problems.append("focused %r" % [c.name for c in focused])
toolbar = find(frame, lambda n: role(n) == "tool bar")
unnamed = [role(c) for c in toolbar if c is not None and not c.name and role(c) != "separator"
           and role(c) != "filler"] if toolbar else ["no toolbar"]
if unnamed:
    problems.append("unnamed toolbar controls %r" % unnamed)

# A new board's window takes the keyboard once the size dialog has gone.
key(KEY_N, control=True)
press_ok()
second = wait_for(lambda n: role(n) == "table" and n.name == "Velmar2, 8 by 8 board",
                  "the second board's table")
time.sleep(1.0)
key(KEY_SPACE)
time.sleep(0.5)
first_cell = second.queryTable().getAccessibleAt(0, 0)
print("after Ctrl+N and Space: %r %s; %r: %s" %
      (second.name, first_cell.name, table.name, table.description))
if first_cell.name != "column 1, row 1: queen":
    problems.append("the second board's first square is %r" % first_cell.name)
if not table.description.startswith("error: Q 1, 1 vs Q 2, 1"):
    problems.append("the first board changed: %r" % table.description)
if problems:
    sys.exit("; ".join(problems))
