// Internal to the framework: the application's printer, the Print Setup and
// print dialogs, printing one page and the print-preview window. Every page
// is drawn by a renderer that receives a printing CDC, so the printer and the
// preview show what the screen shows.
#pragma once

#include "framework/dc.h"

#include <functional>

class QPrinter;
class QWidget;

namespace fw {

// rectDraw: the page's drawing rectangle in printer device units, the
// printable area with its origin at (0, 0).
using PageRenderer = std::function<void(CDC& dc, const CRect& rectDraw)>;

// The application's one printer settings object. With no printer installed
// it prints to a PDF file.
QPrinter& Printer();

// Print Setup: the printer or PDF file, paper size and orientation. False
// when cancelled; the settings change only on OK.
bool PrintSetupDialog(QWidget* parent);

// The print dialog: where to print and how many copies. False when cancelled.
bool PrintDialog(QWidget* parent);

// Prints one page (once for each copy the printer cannot make itself) on
// Printer(); false when the output cannot be written, with *pWhy saying
// where and why ("page.pdf: No space left on device").
bool PrintPage(const PageRenderer& render, QString* pWhy = nullptr);

// A modal window that shows the page as it will print, until closed.
void PrintPreview(QWidget* parent, const PageRenderer& render);

} // namespace fw
