// CView: the window on a document inside a child frame. It paints through
// OnDraw on a CDC over the screen (with a backing image, so a paint without
// erasing draws over the previous picture), and prints or previews one page
// through the same OnDraw.
#pragma once

#include "framework/dc.h"
#include "framework/wnd.h"

class CDocument;

// What one print or preview run knows; m_rectDraw is in printer device units.
// A run prints one page, so there is no page range.
struct CPrintInfo {
    BOOL m_bDirect = FALSE;  // print without the print dialog
    BOOL m_bPreview = FALSE; // print preview
    CRect m_rectDraw;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override; // leaves its document, which goes with its last view

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    // After the frame and the document are ready; the base calls OnUpdate.
    virtual void OnInitialUpdate();
    // The base invalidates the whole view.
    virtual void OnUpdate(CView* pSender, long lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // Printing: OnPreparePrinting (normally DoPreparePrinting), then for the
    // page OnBeginPrinting, OnPrepareDC, OnPrint (the base calls OnDraw),
    // OnEndPrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // The print dialog (none when m_bDirect or in preview); FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    // ID_FILE_PRINT and ID_FILE_PRINT_DIRECT (no dialog) both come here.
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

    // Routing: this view, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CDocument* m_pDocument = nullptr;

protected:
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};
