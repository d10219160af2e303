#!/usr/bin/python3
# Asks the board's table over the accessibility bus about cells that are not
# on it, as a careless screen reader might: extents and selection of cells
# outside the board, rows and columns of child indexes outside it. Every
# question must get an answer or an error; the program must live on.
# Prints one line a question and exits non-zero when the program died.
import sys

from bus import press_ok, role, wait_for

press_ok()
table = wait_for(lambda n: role(n) == "table", "the board's table").queryTable()
n = table.nRows

outside = [(-1, 0), (0, -1), (n, 0), (0, n), (n, n), (1000, 1000), (-5, -5)]
questions = []
for row, col in outside:
    questions += [
        ("row extent at %d, %d" % (row, col), lambda r=row, c=col: table.getRowExtentAt(r, c)),
        ("column extent at %d, %d" % (row, col),
         lambda r=row, c=col: table.getColumnExtentAt(r, c)),
        ("is selected %d, %d" % (row, col), lambda r=row, c=col: table.isSelected(r, c)),
        ("index at %d, %d" % (row, col), lambda r=row, c=col: table.getIndexAt(r, c)),
        ("cell at %d, %d" % (row, col), lambda r=row, c=col: table.getAccessibleAt(r, c)),
    ]
for index in (-1, n * n, n * n + 7, 100000):
    questions += [
        ("row at index %d" % index, lambda i=index: table.getRowAtIndex(i)),
        ("column at index %d" % index, lambda i=index: table.getColumnAtIndex(i)),
        ("extents at index %d" % index,
         lambda i=index: table.getRowColumnExtentsAtIndex(i)),
    ]

for what, ask in questions:
    try:
        answer = ask()
        print("%s: %r" % (what, answer))
    except Exception as error:  # an error over the bus is an answer too
        print("%s: error %s" % (what, type(error).__name__))
    # A program that died answers nothing any more.
    try:
        rows = table.nRows
    except Exception as error:
        sys.exit("the program died after: %s (%s)" % (what, error))
    if rows != n:
        sys.exit("the table has %r rows after: %s" % (rows, what))
print("%d questions answered" % len(questions))
