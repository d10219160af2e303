// Tools > Clear Board: every queen leaves the board, and the view analyses
// and repaints the empty board.
#include "view/velmarview.h"

#include "document/velmardoc.h"

// The marks, the remembered square and the armed button are left as they
// are.
void CVelmarView::OnToolsClearBoard() {
    CVelmarDoc* pDoc = GetDocument();
    pDoc->m_board.Clear();
    AnalyzeAndRepaint(pDoc);
    fw::Announce(this, CString("board cleared. ") + AccessibleDescription());
}
