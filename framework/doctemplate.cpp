// Document templates: the document string's fields, creating document, frame
// and view through their run-time classes, and the documents of one type.
#include "framework/doc.h"

#include "framework/app.h"
#include "framework/frame.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/fwqt.h"
#include "framework/msgbox.h"
#include "framework/view.h"

#include <QFileInfo>

#include <algorithm>

// Builds documents with their frames and views from run-time classes and keeps the list of open
// documents that belong to one template. CMultiDocTemplate::OpenDocumentFile sets the order:
// document, then frame with view, then new or loaded content, then the first update of the view.
// AddDocument and RemoveDocument change the list and the document's pointer to its template
// together. Closing and saving walk a copy of the list, because a document that closes can drop
// out of it meanwhile.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass),
      m_nIDResource(nIDResource) {}

CDocTemplate::~CDocTemplate() {
    // Documents still open go with their template.
    CloseAllDocuments(TRUE);
    for (CDocument* pDoc : std::vector<CDocument*>(m_docList)) {
        // Cleared before the delete so that the document no longer refers to a template that is
        // itself being destroyed.
        fw::FrameworkSide::SetDocTemplate(*pDoc, nullptr);
        delete pDoc;
    }
}

// The index is the position among the fields split at line breaks: for "A\nB\nC", docName (1)
// gives "B" and filterName (3) gives FALSE. A field that exists but is empty still returns TRUE,
// so callers that need text must test for it; after FALSE the string is empty.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    const char* psz = fw::FindString(m_nIDResource);
    if (!psz)
        return FALSE;
    const QStringList fields = fw::ToQ(psz).split('\n');
    if (index >= fields.size())
        return FALSE;
    rString = fw::FromQ(fields[index]);
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* pDoc = dynamic_cast<CDocument*>(pObject);
    if (!pDoc) {
        // An object of another class is discarded here; with no class or no object the pointer is
        // null and the delete does nothing.
        delete pObject;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // Lives on the stack, so it is valid just while LoadFrame runs; the frame's OnCreate receives
    // it through lpCreateParams.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (!pFrame) {
        delete pObject;
        return nullptr;
    }
    // A frame that fails to load has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    m_docList.push_back(pDoc);
    fw::FrameworkSide::SetDocTemplate(*pDoc, this);
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
    fw::FrameworkSide::SetDocTemplate(*pDoc, nullptr);
}

CDocument* CDocTemplate::FindDocument(const char* lpszPathName) const {
    const QFileInfo wanted(fw::ToQ(lpszPathName));
    for (CDocument* pDoc : m_docList) {
        if (pDoc->GetPathName().IsEmpty())
            continue;
        const QFileInfo open(fw::ToQ(pDoc->GetPathName()));
        // canonicalFilePath resolves links but returns an empty string for a missing file, so two
        // missing files would compare equal; absolute paths are used unless both exist.
        const bool same = wanted.exists() && open.exists()
                              ? wanted.canonicalFilePath() == open.canonicalFilePath()
                              : wanted.absoluteFilePath() == open.absoluteFilePath();
        if (same)
            return pDoc;
    }
    return nullptr;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    for (CDocument* pDoc : std::vector<CDocument*>(m_docList))
        pDoc->OnCloseDocument();
}

BOOL CDocTemplate::SaveAllModified() {
    // Stops at the first refusal; documents earlier in the list may already have been saved by
    // then.
    for (CDocument* pDoc : std::vector<CDocument*>(m_docList))
        if (!pDoc->SaveModified())
            return FALSE;
    return TRUE;
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                     const CRuntimeClass* pFrameClass,
                                     const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() = default;

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = "Untitled";
    // The count is read but not raised here. With two untitled documents so far the title ends in
    // 3, and if OnNewDocument then fails the next attempt gets 3 again.
    pDocument->SetTitle((name.str() + std::to_string(m_nUntitledCount + 1)).c_str());
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible) {
    // The document comes first: its constructor may ask the user something.
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONERROR);
        return nullptr;
    }
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONERROR);
        // A view made before the frame failed has taken the document with it.
        if (std::find(m_docList.begin(), m_docList.end(), pDoc) != m_docList.end())
            delete pDoc;
        return nullptr;
    }
    if (!lpszPathName) {
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            pFrame->DestroyWindow(); // the document goes with its view
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        if (!pDoc->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        // Set after the load succeeded, so a file that fails to open does not enter the
        // recent-file list.
        pDoc->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
