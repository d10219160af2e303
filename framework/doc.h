// Documents and their templates: CDocument (title, path, modified flag,
// open/save through Serialize with the framework's messages), CArchive (the
// stream Serialize reads or writes), CDocTemplate / CMultiDocTemplate
// (creating document, child frame and view through their run-time classes).
#pragma once

#include "framework/cmdtarget.h"

#include <functional>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// The byte stream of one file, in one direction. The framework fills it from
// the file before Serialize loads, and writes it out after Serialize stored.
class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };
    // Stores into, or loads from, a buffer in memory.
    CArchive(std::string& buffer, UINT nMode, CDocument* pDocument = nullptr);
    // Loads on demand from a source that returns the number of bytes it gave:
    // a file is read only as far as Serialize asks.
    using Reader = std::function<UINT(void* lpBuf, UINT nMax)>;
    CArchive(Reader reader, CDocument* pDocument = nullptr);

    BOOL IsStoring() const { return m_nMode == store; }
    BOOL IsLoading() const { return m_nMode == load; }
    void Write(const void* lpBuf, UINT nMax);
    UINT Read(void* lpBuf, UINT nMax); // the number of bytes read
    CDocument* m_pDocument;

private:
    std::string* m_pBuffer = nullptr;
    Reader m_reader;
    UINT m_nMode;
    std::size_t m_readPos = 0;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
    friend class fw::FrameworkSide;

public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and the title (the file's name); adds it to the
    // recent-file list when bAddToMRU.
    virtual void SetPathName(const char* lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // Views: added by the framework when a frame creates one.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    int GetViewCount() const { return static_cast<int>(m_viewList.size()); }
    CView* GetView(int nIndex) const { return m_viewList[static_cast<std::size_t>(nIndex)]; }
    void UpdateAllViews(CView* pSender, long lHint = 0, CObject* pHint = nullptr);

    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; on failure the framework's message
    // ("Cannot open file X.") and FALSE.
    virtual BOOL OnOpenDocument(const char* lpszPathName);
    // Writes what Serialize stores to a temporary file in the same folder and
    // renames it over the file, so a failed save loses nothing; on failure
    // the framework's message ("Failed to save document.") and FALSE.
    virtual BOOL OnSaveDocument(const char* lpszPathName);
    // Destroys every frame on the document, then the document.
    virtual void OnCloseDocument();
    // Asks to save a modified document: FALSE when the user cancels.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd* pFrame);

    // Save As when lpszPathName is null (a file dialog proposing the title).
    virtual BOOL DoSave(const char* lpszPathName, BOOL bReplace = TRUE);
    BOOL DoFileSave();

    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

    // Routing: this document, then its template.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The document is deleted with its last view when set (the default).
    BOOL m_bAutoDelete = TRUE;

protected:
    virtual void OnChangedViewList();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
    BOOL m_bModified = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    ~CDocTemplate() override;

    // A field of the template string (the string of the resource id).
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    UINT GetResourceID() const { return m_nIDResource; }

    // Construction through the run-time classes: the document first, then
    // its frame with its view (the frame's parent is the main window).
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    // Null path: a new document. Discards the document and its frame when
    // OnNewDocument or OnOpenDocument fails, and returns null.
    virtual CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    int GetDocumentCount() const { return static_cast<int>(m_docList.size()); }
    CDocument* GetDocument(int nIndex) const { return m_docList[static_cast<std::size_t>(nIndex)]; }
    // The open document of this path (compared as canonical files), or null.
    CDocument* FindDocument(const char* lpszPathName) const;

    void CloseAllDocuments(BOOL bEndSession);
    BOOL SaveAllModified();

    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;

protected:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);

    UINT m_nIDResource;
    std::vector<CDocument*> m_docList;
};

// Any number of documents of one type, each in MDI child frames.
class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                      const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) override;
    // docName followed by a running number: Velmar1, Velmar2...
    void SetDefaultTitle(CDocument* pDocument) override;

private:
    UINT m_nUntitledCount = 0;
};
