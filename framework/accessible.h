// What a window shows a screen reader, filled from the window's own data: a
// table of cells with a name and a description for the whole, a name for
// each cell, and the cell the keyboard is on. A view offers it by deriving
// from fw::AccessibleTable as well as from CView. fw::Announce says a
// sentence at once, for what changed in a way no reading of the table tells.
#pragma once

#include "framework/types.h"

class CWnd;

namespace fw {

// Columns and rows are counted from 0, the column first. The framework asks
// whenever a screen reader asks, and after every paint of the window it
// compares what it reads with what it read before and tells the screen
// reader what changed: the names and the cell the keyboard is on. (A
// changed description is there for readers that ask; some readers fail on
// the event that would tell it.) Nothing of it runs while no screen reader
// is listening.
class AccessibleTable {
public:
    virtual ~AccessibleTable() = default;

    virtual CString AccessibleName() const = 0;
    virtual CString AccessibleDescription() const = 0;
    virtual int ColumnCount() const = 0;
    virtual int RowCount() const = 0;
    // What a reader says first of a cell: where it is and what is on it, so
    // that a row read aloud tells each square.
    virtual CString CellName(int col, int row) const = 0;
    // The cell the keyboard is on; it has the focus while the window has it.
    virtual void CurrentCell(int* pCol, int* pRow) const = 0;
    // Where the cell is drawn, in client device units.
    virtual CRect CellRect(int col, int row) const = 0;
};

// Speaks text as a notification of the window that pWnd lies in, whatever
// has the focus; a later one cuts an earlier one short. Nothing happens
// while no screen reader is listening.
void Announce(const CWnd* pWnd, const CString& text);

} // namespace fw
