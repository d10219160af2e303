// Printing and print preview of a view: one page, drawn by the same OnDraw
// as the screen, on the printer's device context.
#include "framework/view.h"

#include "framework/internal/fwqt.h"
#include "framework/internal/printing.h"
#include "framework/msgbox.h"

namespace {

// The renderer keeps the view's pointer and a reference to the caller's info, so both must outlive
// its last call.
fw::PageRenderer PageOf(CView* pView, CPrintInfo& info) {
    return [pView, &info](CDC& dc, const CRect& rectDraw) {
        // Set before the hooks run, so that each can read the page area from info.
        info.m_rectDraw = rectDraw;
        pView->OnBeginPrinting(&dc, &info);
        pView->OnPrepareDC(&dc, &info);
        pView->OnPrint(&dc, &info);
        pView->OnEndPrinting(&dc, &info);
    };
}

} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    // Preview and direct printing go ahead without asking.
    if (pInfo->m_bPreview || pInfo->m_bDirect)
        return TRUE;
    return fw::PrintDialog(fw::ModalParent()) ? TRUE : FALSE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnFilePrint() {
    CPrintInfo info;
    info.m_bDirect = fw::CurrentCommandId() == ID_FILE_PRINT_DIRECT;
    // FALSE also means the user cancelled, so the command ends without a message.
    if (!OnPreparePrinting(&info))
        return;
    // Only a failed print reaches the message box, with the reason from why added to the text.
    if (QString why; !fw::PrintPage(PageOf(this, info), &why))
        AfxMessageBox(fw::FromQ(QStringLiteral("Failed to print the document.\n") + why).c_str(),
                      MB_OK | MB_ICONERROR);
}

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    // info lives in this call, so the renderer must not be used after it returns.
    fw::PrintPreview(fw::ModalParent(), PageOf(this, info));
}
