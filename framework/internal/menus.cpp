// Menu bars from menu resources, their command UI, the recent-file entries,
// the Window menu's list, and accelerator keys.
#include "framework/internal/menus.h"

#include "framework/app.h"
#include "framework/internal/cmdui.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/keys.h"
#include "framework/internal/modal.h"
#include "framework/internal/screen.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace fw {
namespace {

// Signal handlers keep the frame's widget in a QPointer and come here when they fire: the window
// may be gone by then, and a captured frame pointer would not show it.
CFrameWnd* FrameOf(const QPointer<QWidget>& window) {
    return WndOf<CFrameWnd>(window);
}

// A command item at the end of menu, or before `before`.
QAction* AddCommand(CFrameWnd* pFrame, QMenu* menu, const QString& text, UINT id,
                    QAction* before = nullptr) {
    auto* action = new QAction(text, menu);
    // With a null `before`, insertAction appends.
    menu->insertAction(before, action);
    // The id travels with the action, where PromptOf finds it again.
    action->setData(id);
    QPointer<QWidget> window = pFrame->m_hWnd;
    // The action is also the context of the connection, so the handler goes when the action is
    // deleted.
    QObject::connect(action, &QAction::triggered, action, [window, id] {
        if (CFrameWnd* frame = FrameOf(window))
            RunCommand(frame, id);
    });
    return action;
}

// Recurses into nested popups with the same state, so the commands of all levels end up in one
// flat list that UpdateMenuCmdUI can walk.
void FillPopup(CFrameWnd* pFrame, QMenu* menu, const std::vector<CMenuItem>& items,
               MenuState& state) {
    for (const CMenuItem& item : items) {
        switch (item.kind) {
        case CMenuItem::Kind::Separator:
            menu->addSeparator();
            break;
        case CMenuItem::Kind::Popup:
            FillPopup(pFrame, menu->addMenu(ToQ(item.text)), item.items, state);
            break;
        case CMenuItem::Kind::Command: {
            QAction* action = AddCommand(pFrame, menu, ToQ(item.text), item.id);
            action->setEnabled(!item.grayed);
            // The first recent-file command is kept apart from the others: SyncRecentFiles hides
            // and shows it, and inserts the real file entries before it.
            if (item.id == ID_FILE_MRU_FILE1)
                state.recentPlaceholder = action;
            else
                state.commands.push_back(action);
            // The Window menu is known by the commands it holds, not by its title. SyncWindowList
            // later appends the open windows to this menu.
            if (item.id >= ID_WINDOW_NEW && item.id <= ID_WINDOW_SPLIT)
                state.windowMenu = menu;
            break;
        }
        }
    }
}

// What the message pane shows while an item is highlighted: its command's
// prompt; nothing for a separator or a popup. Every window of the Window
// menu's list has the same prompt.
QString PromptOf(const QAction* action) {
    if (!action || action->isSeparator() || action->menu())
        return QString();
    const UINT id = action->data().toUInt();
    // kMoreWindowsId lies one past the last window id, so "More Windows..." gets the shared prompt
    // too.
    const bool isChild = id >= AFX_IDM_FIRST_MDICHILD && id <= kMoreWindowsId;
    return CommandPrompt(isChild ? AFX_IDS_MDICHILD : id);
}

// The menu tells of the items it highlights, but not of disabled items or
// separators under the pointer: without this the pane would keep the prompt
// of the item highlighted before.
class PointerPrompts : public QObject {
public:
    PointerPrompts(QMenu* menu, QPointer<QWidget> window)
        : QObject(menu), m_window(std::move(window)) {
        // The filter is a child of the menu it watches, so the two go together.
        menu->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove)
            if (auto* menu = qobject_cast<QMenu*>(watched)) {
                const QAction* action =
                    menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                // Enabled items are left to the hovered signal. For a separator PromptOf gives an
                // empty text, which clears the pane.
                if (action && (!action->isEnabled() || action->isSeparator()))
                    if (CFrameWnd* frame = FrameOf(m_window))
                        frame->SetMessageText(FromQ(PromptOf(action)).c_str());
            }
        // The event is only looked at and goes on to the menu, which still needs it for its own
        // highlighting.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_window;
};

// The prompt of the highlighted item in the message pane; the idle message
// once the menu closes.
void ConnectPrompts(QMenu* menu, const QPointer<QWidget>& window) {
    QObject::connect(menu, &QMenu::hovered, menu, [window](QAction* action) {
        if (CFrameWnd* frame = FrameOf(window))
            frame->SetMessageText(FromQ(PromptOf(action)).c_str());
    });
    new PointerPrompts(menu, window);
    QObject::connect(menu, &QMenu::aboutToHide, menu, [window] {
        if (CFrameWnd* frame = FrameOf(window))
            frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    });
    // Recent files, window titles and command states may have changed since the last update, so
    // they are refreshed just before the menu appears.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [window] {
        if (CFrameWnd* frame = FrameOf(window))
            UpdateMenuCmdUI(frame);
    });
}

// Items of a list the framework keeps go out of their menu now and are
// deleted later: the one chosen may be delivering its own command.
void Discard(std::vector<QPointer<QAction>>& items) {
    // An entry is null when its action has already been deleted, for instance together with its
    // menu.
    for (QPointer<QAction>& action : items)
        if (action) {
            if (auto* menu = qobject_cast<QMenu*>(action->parent()))
                menu->removeAction(action);
            action->deleteLater();
        }
    items.clear();
}

// Index 0 and "R&D.txt" give "&1 R&&D.txt": the number becomes the mnemonic, and the doubled
// ampersand shows as a plain one. The number is filled in before the text, so a "%1" inside a file
// name is left alone.
QString MenuEntryText(int index, const QString& text) {
    return QStringLiteral("&%1 %2").arg(index + 1).arg(QString(text).replace('&', "&&"));
}

// Whether items show exactly these texts already (separators aside): the
// lists are rebuilt only when they change, not under an open menu's pointer.
bool Shows(const std::vector<QPointer<QAction>>& items, const QStringList& texts) {
    QStringList shown;
    for (const QPointer<QAction>& action : items)
        if (action && !action->isSeparator())
            shown << action->text();
    // Order counts as well as content. Two empty lists are equal, so a menu with nothing to list
    // is left untouched.
    return shown == texts;
}

void SyncRecentFiles(CFrameWnd* pFrame, MenuState& state) {
    QAction* placeholder = state.recentPlaceholder;
    CWinApp* pApp = AfxGetApp();
    // AddCommand makes each action a child of its menu, so the placeholder's parent is the menu to
    // fill. Without a placeholder the menu bar has no place for recent files.
    auto* menu = placeholder ? qobject_cast<QMenu*>(placeholder->parent()) : nullptr;
    if (!menu || !pApp)
        return;
    QStringList texts;
    for (int i = 0; i < pApp->GetRecentFileCount(); ++i)
        texts << MenuEntryText(i, ToQ(pApp->GetRecentFile(i)));
    // The placeholder shows only while there are no recent files. This stands before the early
    // return so that it is set even when the list itself is unchanged.
    placeholder->setVisible(texts.isEmpty());
    if (Shows(state.recentItems, texts))
        return;
    Discard(state.recentItems);
    // Each entry goes in directly before the placeholder, so they keep the order of the list:
    // entry 0 gets ID_FILE_MRU_FILE1, entry 1 the id after it.
    for (int i = 0; i < texts.size(); ++i)
        state.recentItems.push_back(AddCommand(
            pFrame, menu, texts[i], ID_FILE_MRU_FILE1 + static_cast<UINT>(i), placeholder));
}

void SyncWindowList(CFrameWnd* pFrame, MenuState& state) {
    QMdiArea* area = FrameworkSide::State(*pFrame).mdiArea;
    QMenu* menu = state.windowMenu;
    if (!area || !menu)
        return;
    QWidget* active = FrameworkSide::State(*pFrame).activeChild;
    // With twelve child windows nine are listed and bMore is true, which makes ten texts. The
    // tenth, "More Windows...", then has index 9 and so the id kMoreWindowsId.
    const QList<QMdiSubWindow*> listed = ListedWindows(area, active);
    const bool bMore = area->subWindowList().size() > listed.size();
    QStringList texts;
    for (int i = 0; i < listed.size(); ++i)
        texts << MenuEntryText(i, listed[i]->windowTitle());
    if (bMore)
        texts << QStringLiteral("&More Windows...");
    if (!Shows(state.windowItems, texts)) {
        Discard(state.windowItems);
        if (!texts.isEmpty())
            state.windowItems.push_back(menu->addSeparator());
        for (int i = 0; i < texts.size(); ++i) {
            QAction* action =
                AddCommand(pFrame, menu, texts[i], AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i));
            // Window entries can carry a check mark; "More Windows..." stands for no single window
            // and cannot.
            action->setCheckable(i < listed.size());
            state.windowItems.push_back(action);
        }
    }
    // Runs even when the list was not rebuilt, because another window can become active without
    // any title changing. It also puts right the mark Qt toggles when a checkable entry is chosen.
    // index counts windows only, passing over the separator.
    int index = 0;
    for (QPointer<QAction>& action : state.windowItems)
        if (action && !action->isSeparator() && index < listed.size())
            action->setChecked(listed[index++] == active);
}

// Gives -1 when window is null or not in the list.
qsizetype IndexOf(const QList<QMdiSubWindow*>& windows, const QWidget* window) {
    const auto at = std::find(windows.begin(), windows.end(), window);
    return at == windows.end() ? -1 : at - windows.begin();
}

} // namespace

QList<QMdiSubWindow*> ListedWindows(QMdiArea* area, const QWidget* active) {
    QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    if (windows.size() <= kListedWindows)
        return windows;
    const qsizetype nActive = IndexOf(windows, active);
    // With twelve windows and the active one at index 10, it takes index 8 and the window that
    // stood there is left out. An active window among the first nine, or none at all (-1), changes
    // nothing.
    if (nActive >= kListedWindows)
        windows[kListedWindows - 1] = windows[nActive];
    windows.resize(kListedWindows);
    return windows;
}

QMdiSubWindow* ChooseWindow(QWidget* parent, QMdiArea* area, const QWidget* active) {
    // The rows of the list follow this order, so a row number is also an index into windows and
    // guarded.
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Select Window"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("windows"));
    for (QMdiSubWindow* window : windows)
        list->addItem(window->windowTitle());
    list->setCurrentRow(static_cast<int>(IndexOf(windows, active)));
    auto* label = new QLabel(QStringLiteral("&Select Window:"), &dialog);
    label->setBuddy(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    dialog.adjustSize();
    FitToScreen(&dialog);
    ModalInfo info;
    info.kind = ModalKind::WindowList;
    info.text = FromQ(dialog.windowTitle());
    // A window closed while the list was open is no longer in the area.
    const QList<QPointer<QMdiSubWindow>> guarded(windows.begin(), windows.end());
    if (ExecModal(&dialog, info) != QDialog::Accepted)
        return nullptr;
    const int row = list->currentRow();
    // A window closed in the meantime gives null, just as Cancel does.
    return row >= 0 && row < guarded.size() ? guarded[row].data() : nullptr;
}

// The resource is looked up before anything is touched, so a missing one leaves the present menu
// bar in place.
bool BuildMenuBar(CFrameWnd* pFrame, QMainWindow* window, UINT menuId) {
    const CMenuResource* resource = fw::FindMenu(menuId);
    if (!resource)
        return false;
    MenuState& state = FrameworkSide::State(*pFrame).menu;
    QMenuBar* bar = window->menuBar();
    // The old popups may be the ones whose command is running now.
    for (QPointer<QMenu>& popup : state.popups)
        if (popup) {
            // The popup leaves the bar at once but is deleted only when control is back in the
            // event loop.
            bar->removeAction(popup->menuAction());
            popup->deleteLater();
        }
    // The lists must start empty, as FillPopup only appends. The old recent-file and window
    // entries need no Discard: they are children of the old popups and go with them.
    state = MenuState{};
    state.menuId = menuId;
    QPointer<QWidget> handle = pFrame->m_hWnd;
    for (const CMenuItem& item : resource->popups) {
        QMenu* popup = bar->addMenu(ToQ(item.text));
        state.popups.push_back(popup);
        FillPopup(pFrame, popup, item.items, state);
        ConnectPrompts(popup, handle);
    }
    UpdateMenuCmdUI(pFrame);
    return true;
}

// The two lists are synchronised first, because that replaces their actions and decides whether
// the placeholder is visible, which the update below tests. Window entries are not routed:
// SyncWindowList has already set their marks.
void UpdateMenuCmdUI(CFrameWnd* pFrame) {
    MenuState& state = FrameworkSide::State(*pFrame).menu;
    SyncRecentFiles(pFrame, state);
    SyncWindowList(pFrame, state);
    auto update = [pFrame](QAction* action) {
        if (action && action->isVisible()) {
            ActionCmdUI ui(action);
            ui.DoUpdate(pFrame, TRUE);
        }
    };
    for (QPointer<QAction>& action : state.commands)
        update(action);
    for (QPointer<QAction>& action : state.recentItems)
        update(action);
    update(state.recentPlaceholder);
}

// FVIRTKEY | FCONTROL with key 'S' gives Ctrl+S; FVIRTKEY with VK_F5 gives F5.
QKeySequence AccelKey(const CAccelEntry& entry) {
    // An entry without FVIRTKEY names a character.
    const int key = (entry.fVirt & FVIRTKEY) ? QtKey(entry.key) : entry.key;
    // QtKey gives 0 for a key it does not know; the empty sequence makes InstallAccelerators skip
    // that entry.
    if (key == 0)
        return QKeySequence();
    Qt::KeyboardModifiers modifiers;
    if (entry.fVirt & FCONTROL)
        modifiers |= Qt::ControlModifier;
    if (entry.fVirt & FSHIFT)
        modifiers |= Qt::ShiftModifier;
    if (entry.fVirt & FALT)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

void InstallAccelerators(CFrameWnd* pFrame, QWidget* window, const CAcceleratorResource& table) {
    QPointer<QWidget> handle = pFrame->m_hWnd;
    for (const CAccelEntry& entry : table.entries) {
        const QKeySequence keys = AccelKey(entry);
        if (keys.isEmpty())
            continue;
        // These actions appear in no menu and belong to window, which deletes them.
        auto* action = new QAction(window);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const UINT id = entry.cmd;
        QObject::connect(action, &QAction::triggered, action, [handle, id] {
            if (CFrameWnd* frame = FrameOf(handle))
                RunCommand(frame, id);
        });
        // A shortcut works only once its action has been added to a widget; being a child of
        // window is not enough.
        window->addAction(action);
    }
}

} // namespace fw
