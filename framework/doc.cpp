// CDocument and CArchive: titles, the modified flag, the views, and opening
// and saving a file through Serialize, with the framework's messages.
#include "framework/doc.h"

#include "framework/app.h"
#include "framework/frame.h"
#include "framework/internal/fwqt.h"
#include "framework/msgbox.h"
#include "framework/view.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

// Ties a document to its file and its views. Opening and saving both go through Serialize on a
// CArchive: loading pulls bytes from the open file as they are asked for, while storing collects
// them in a string that is written out afterwards. The view list governs lifetime, since with
// m_bAutoDelete set, losing the last view closes and deletes the document. Closing by command
// first passes SaveModified, which can lead through DoFileSave and DoSave to OnSaveDocument, and
// any FALSE on that path keeps the document open.
CArchive::CArchive(std::string& buffer, UINT nMode, CDocument* pDocument)
    : m_pDocument(pDocument), m_pBuffer(&buffer), m_nMode(nMode) {}

CArchive::CArchive(Reader reader, CDocument* pDocument)
    : m_pDocument(pDocument), m_reader(std::move(reader)), m_nMode(load) {}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    // Only a storing archive over a buffer takes bytes; in load mode the call does nothing.
    if (m_pBuffer && m_nMode == store)
        m_pBuffer->append(static_cast<const char*>(lpBuf), nMax);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    if (m_reader)
        return m_reader(lpBuf, nMax);
    if (!m_pBuffer)
        return 0;
    // Capped at what is left, so a short count marks the end: from 10 bytes, reads of 8 return 8,
    // then 2, then 0.
    const std::size_t n = std::min<std::size_t>(nMax, m_pBuffer->size() - m_readPos);
    std::memcpy(lpBuf, m_pBuffer->data() + m_readPos, n);
    m_readPos += n;
    return static_cast<UINT>(n);
}

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // Views outliving their document must not reach it.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* lpszTitle) {
    m_strTitle = lpszTitle;
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    fw::ScheduleIdle();
}

void CDocument::SetPathName(const char* lpszPathName, BOOL bAddToMRU) {
    const QFileInfo file(fw::ToQ(lpszPathName));
    // Stored as an absolute path, so a later change of working directory can't redirect a save.
    // From /home/u, docs/a.txt becomes /home/u/docs/a.txt with the title a.txt.
    m_strPathName = fw::FromQ(file.absoluteFilePath());
    SetTitle(fw::FromQ(file.fileName()).c_str());
    if (bAddToMRU)
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::IsModified() {
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified) {
    m_bModified = bModified;
}

void CDocument::AddView(CView* pView) {
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    // The view must be off the list before OnChangedViewList runs, because that tests for an empty
    // list to decide on closing.
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    OnChangedViewList(); // may delete this document
}

void CDocument::OnChangedViewList() {
    // OnCloseDocument ends in delete this here, so no member may be touched after it returns.
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
}

void CDocument::UpdateAllViews(CView* pSender, long lHint, CObject* pHint) {
    // Loops over a copy, so an OnUpdate that adds or removes views can't invalidate the iteration.
    // The sender is skipped, having made the change itself; a null sender leaves no view out.
    for (CView* pView : std::vector<CView*>(m_viewList))
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* lpszPathName) {
    // Only a regular file is a document: opening a pipe would block, and a
    // device such as /dev/zero never ends.
    QFile file(fw::ToQ(lpszPathName));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
        // An empty name is named as one, not as nothing before the full stop.
        const std::string name = *lpszPathName ? lpszPathName : "\"\"";
        AfxMessageBox(("Cannot open file " + name + ".").c_str(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // Comes after the file has opened, so a name that can't be opened leaves the present contents
    // alone.
    DeleteContents();
    // The file is read only as far as Serialize asks, so its size never matters.
    CArchive ar(
        [&file](void* lpBuf, UINT nMax) {
            // QFile gives -1 on an error and 0 at the end. Serialize sees 0 for both, which is why
            // file.error() has to be checked once it returns.
            const qint64 n = file.read(static_cast<char*>(lpBuf), nMax);
            return n > 0 ? static_cast<UINT>(n) : 0U;
        },
        this);
    Serialize(ar);
    if (file.error() != QFileDevice::NoError) {
        AfxMessageBox(("Failed to read file " + std::string(lpszPathName) + ".").c_str(),
                      MB_OK | MB_ICONERROR);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* lpszPathName) {
    std::string buffer;
    CArchive ar(buffer, CArchive::store, this);
    Serialize(ar);
    // The old file stays whole until the new one is complete.
    QSaveFile file(fw::ToQ(lpszPathName));
    // The steps run in order and stop at the first failure; a short write counts as one. Without
    // commit, QSaveFile discards its temporary file. The modified flag then stays set, so closing
    // asks about the changes again.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(buffer.data(), static_cast<qint64>(buffer.size())) !=
            static_cast<qint64>(buffer.size()) ||
        !file.commit()) {
        AfxMessageBox("Failed to save document.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Closing the frames removes the views; the document must outlive that.
    const BOOL bAutoDelete = m_bAutoDelete;
    // Switched off during the loop; otherwise removing the last view would re-enter this function
    // through OnChangedViewList and delete the document while the loop still uses it.
    m_bAutoDelete = FALSE;
    // Restarts from the front each time, because destroying one frame may take several views off
    // the list. Every pass removes at least the front view, so the loop ends.
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else {
            pView->DestroyWindow();
        }
        // A view that stays (it had no window) leaves the list here.
        if (!m_viewList.empty() && m_viewList.front() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// TRUE means the caller may go on and drop the contents, not that they were saved: answering No
// gives TRUE too. After Yes the save's own result counts, so cancelling the file name prompt also
// stops the close.
BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    const std::string prompt = "Save changes to " + std::string(m_strTitle) + "?";
    switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    // A single view in another frame is enough to skip the question, since the changes live on
    // there. With two windows open, only closing the second one asks.
    for (CView* pView : m_viewList)
        if (pView->GetParentFrame() != pFrame)
            return TRUE; // another window stays on this document
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::DoSave(const char* lpszPathName, BOOL bReplace) {
    QString path = fw::ToQ(lpszPathName);
    if (path.isEmpty()) {
        const QString proposed =
            m_strPathName.IsEmpty() ? fw::ToQ(m_strTitle) : fw::ToQ(m_strPathName);
        // An empty answer means the user gave no name, and nothing has been written or renamed
        // yet.
        path = fw::AskFileName(false, proposed);
        if (path.isEmpty())
            return FALSE;
    }
    const std::string file = fw::FromQ(path);
    // Asked to replace, but a FIFO or a device is no document to replace.
    if (fw::IsNoRegularFile(path)) {
        AfxMessageBox(fw::FromQ(fw::NotARegularFile(path)).c_str(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (!OnSaveDocument(file.c_str()))
        return FALSE;
    // Only a finished save renames the document, so a failed Save As keeps the old path and title.
    // With bReplace FALSE the file is written, but the document keeps its own path.
    if (bReplace)
        SetPathName(file.c_str());
    return TRUE;
}

BOOL CDocument::DoFileSave() {
    // A document without a path passes no name, which makes DoSave ask for one.
    return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<const char*>(m_strPathName));
}

void CDocument::OnFileClose() {
    if (!SaveModified())
        return;
    // May delete this document, so it has to stay the last statement.
    OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The document's own message map goes first; its template is tried only for commands left
    // unhandled.
    if (DispatchCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
