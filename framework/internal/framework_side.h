// What the framework does to its public classes that the program never may:
// binding a window to the widget made for it, sending WM_CREATE, making a
// view inside its frame, reaching the state an application or a frame keeps,
// joining a document to its template, and making a device context on a Qt
// painter. Each of those classes names FrameworkSide as its friend, so none
// of this stands in a header the program includes.
#pragma once

#include "framework/app.h"
#include "framework/dc.h"
#include "framework/doc.h"
#include "framework/frame.h"
#include "framework/view.h"

class QPainter;

namespace fw {

struct AppState;
struct FrameState;

class FrameworkSide {
public:
    // Binds wnd to a widget the framework made (nID is the control id); the
    // object forgets the widget when Qt destroys it and then calls
    // PostNcDestroy.
    static void AttachWidget(CWnd& wnd, HWND hWnd, int nID = 0);
    // WM_CREATE through the map; when OnCreate gives -1 the window is
    // destroyed (and with it an object that deletes itself) and the result
    // is FALSE.
    static BOOL SendCreateMessage(CWnd& wnd, CREATESTRUCT& cs);
    // Makes the view's widget inside pParent and joins the document of
    // pContext; a view that fails is gone.
    static BOOL CreateView(CView& view, CWnd* pParent, CCreateContext* pContext);

    static AppState& State(const CWinApp& app) { return *app.m_pState; }
    static FrameState& State(const CFrameWnd& frame) { return *frame.m_pState; }

    static void SetDocTemplate(CDocument& doc, CDocTemplate* pTemplate) {
        doc.m_pDocTemplate = pTemplate;
    }

    // A context painting with painter on a device of the given resolution
    // (dots per inch). The painter must outlive the CDC.
    static CDC PainterDC(QPainter* pPainter, int nDpiX, int nDpiY, bool bPrinting);
};

} // namespace fw
