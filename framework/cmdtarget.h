// Run-time classes with dynamic creation, message maps and command routing.
// A message map is one static table per class, chained to its base class's
// table; each entry pairs a message or command id with a member function of
// that class through a typed thunk, so no entry needs a cast.
//
// In a class: DECLARE_DYNAMIC(C), DECLARE_DYNCREATE(C), DECLARE_MESSAGE_MAP(),
// written without a semicolon. In its source file:
//     IMPLEMENT_DYNCREATE(CMyView, CView)
//     BEGIN_MESSAGE_MAP(CMyView, CView)
//         ON_WM_LBUTTONDOWN()                        // void OnLButtonDown(UINT, CPoint)
//         ON_COMMAND(ID_X, &CMyView::OnX)            // void OnX()
//         ON_UPDATE_COMMAND_UI(ID_X, &CMyView::OnUpdateX) // void OnUpdateX(CCmdUI*)
//         ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
//     END_MESSAGE_MAP()
#pragma once

#include "framework/types.h"

#include <type_traits>

class CObject;
class CArchive;
class CCmdTarget;
class CCmdUI;
struct CREATESTRUCT;

#define afx_msg

// What the framework knows of a class: its name, its base and, for classes
// with dynamic creation, a function that makes one.
struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // A new object of this class, or null when the class has no creation.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

// The root of every class with a run-time class.
class CObject {
public:
    static const CRuntimeClass classCObject;
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    virtual void Serialize(CArchive& ar);

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static const CRuntimeClass class##class_name;                                                  \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, pfnNew)                               \
    const CRuntimeClass class_name::class##class_name = {#class_name, pfnNew,                      \
                                                         RUNTIME_CLASS(base_class_name)};          \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                                     \
        return RUNTIME_CLASS(class_name);                                                          \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, &class_name::CreateObject)

// Notification codes of a command: carry it out, or update its user interface.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// What a dispatched message carries to its handler.
struct AFX_MSG_ARGS {
    UINT nFlags = 0;                 // key flags of a mouse message
    CPoint point;                    // client device units of a mouse message
    UINT nID = 0;                    // the command id
    CCmdUI* pCmdUI = nullptr;        // an update request
    CREATESTRUCT* pCreate = nullptr; // WM_CREATE
};

using AFX_PMSG = int (*)(CCmdTarget* pTarget, const AFX_MSG_ARGS& args);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // WM_COMMAND for commands and their updates, else the window message
    int nCode;     // CN_COMMAND or CN_UPDATE_COMMAND_UI; 0 for a window message
    UINT nID;      // first command id; 0 for a window message
    UINT nLastID;  // last command id of a range; 0 for a window message
    AFX_PMSG pfn;  // null marks the end of the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by a routing query that asks only whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

// An object that can receive commands: documents, windows, the application.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // Looks for the handler of (nID, nCode) on this object's routing path and
    // calls it (pExtra is the CCmdUI* of an update). With pHandlerInfo the
    // handler is only found, not called. TRUE when there is one.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

protected:
    // This object's own map chain only, no routing.
    BOOL DispatchCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // The walk along this object's map chain, most derived class first, that
    // commands and window messages share: the first entry for nMessage whose
    // code is nCode and whose id range holds nID, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, int nCode, UINT nID) const;
};

// The user interface of one command (menu item, toolbar button, status pane,
// accelerator) as its update handler sees it.
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0; // position in its bar or menu

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 unchecked, 1 checked
    virtual void SetText(const char* lpszText);

    // Routes the update request through pTarget; when nothing handles it and
    // no handler of the command exists on the path, disables the element.
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // What the handlers asked for (handy in tests and for the framework).
    BOOL IsEnabled() const { return m_bEnabled; }
    int GetCheck() const { return m_nCheck; }

protected:
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    bool m_bEnableChanged = false;
};

// Typed thunks behind the message-map macros.
namespace fw {

template <typename T> struct MemberOf;
template <typename C, typename R, typename... A> struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <auto pmf> using MemberClassOf = typename MemberOf<decltype(pmf)>::Class;

template <auto pmf> int CommandThunk(CCmdTarget* p, const AFX_MSG_ARGS&) {
    using C = MemberClassOf<pmf>;
    static_assert(std::is_same_v<decltype(pmf), void (C::*)()>,
                  "a command handler is void Handler()");
    (static_cast<C*>(p)->*pmf)();
    return 1;
}
template <auto pmf> int CommandRangeThunk(CCmdTarget* p, const AFX_MSG_ARGS& a) {
    using C = MemberClassOf<pmf>;
    static_assert(std::is_same_v<decltype(pmf), void (C::*)(UINT)>,
                  "a command range handler is void Handler(UINT nID)");
    (static_cast<C*>(p)->*pmf)(a.nID);
    return 1;
}
template <auto pmf> int UpdateThunk(CCmdTarget* p, const AFX_MSG_ARGS& a) {
    using C = MemberClassOf<pmf>;
    static_assert(std::is_same_v<decltype(pmf), void (C::*)(CCmdUI*)>,
                  "an update handler is void Handler(CCmdUI* pCmdUI)");
    (static_cast<C*>(p)->*pmf)(a.pCmdUI);
    return 1;
}
template <auto pmf> int MouseThunk(CCmdTarget* p, const AFX_MSG_ARGS& a) {
    using C = MemberClassOf<pmf>;
    static_assert(std::is_same_v<decltype(pmf), void (C::*)(UINT, CPoint)>,
                  "a mouse handler is void Handler(UINT nFlags, CPoint point)");
    (static_cast<C*>(p)->*pmf)(a.nFlags, a.point);
    return 1;
}
template <auto pmf> int CreateThunk(CCmdTarget* p, const AFX_MSG_ARGS& a) {
    using C = MemberClassOf<pmf>;
    static_assert(std::is_same_v<decltype(pmf), int (C::*)(CREATESTRUCT*)>,
                  "OnCreate is int OnCreate(LPCREATESTRUCT)");
    return (static_cast<C*>(p)->*pmf)(a.pCreate);
}

} // namespace fw

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>,                                  \
                      "a message map chains to a base class");                                     \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, nullptr }                                                                        \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// ON_COMMAND(ID_X, &CMyClass::OnX) with void OnX().
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id),                         \
     &fw::CommandThunk<memberFxn>},
// ON_COMMAND_RANGE(ID_FIRST, ID_LAST, &CMyClass::OnRange) with void OnRange(UINT nID).
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast),                     \
     &fw::CommandRangeThunk<memberFxn>},
// ON_UPDATE_COMMAND_UI(ID_X, &CMyClass::OnUpdateX) with void OnUpdateX(CCmdUI*).
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id),               \
     &fw::UpdateThunk<memberFxn>},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                          \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(idLast),           \
     &fw::UpdateThunk<memberFxn>},

// Window messages, each to the handler of the standard name in the map's class.
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, &fw::CreateThunk<&ThisClass::OnCreate>},
#define ON_WM_LBUTTONDOWN() {WM_LBUTTONDOWN, 0, 0, 0, &fw::MouseThunk<&ThisClass::OnLButtonDown>},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, 0, 0, &fw::MouseThunk<&ThisClass::OnLButtonUp>},
#define ON_WM_LBUTTONDBLCLK()                                                                      \
    {WM_LBUTTONDBLCLK, 0, 0, 0, &fw::MouseThunk<&ThisClass::OnLButtonDblClk>},
#define ON_WM_RBUTTONDOWN() {WM_RBUTTONDOWN, 0, 0, 0, &fw::MouseThunk<&ThisClass::OnRButtonDown>},
#define ON_WM_RBUTTONUP() {WM_RBUTTONUP, 0, 0, 0, &fw::MouseThunk<&ThisClass::OnRButtonUp>},
#define ON_WM_RBUTTONDBLCLK()                                                                      \
    {WM_RBUTTONDBLCLK, 0, 0, 0, &fw::MouseThunk<&ThisClass::OnRButtonDblClk>},
