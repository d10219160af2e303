// Internal to the framework: the command UI of a menu item or toolbar button
// (a QAction). Its update handler enables, checks or renames the action.
#pragma once

#include "framework/cmdtarget.h"
#include "framework/internal/fwqt.h"

#include <QAction>

namespace fw {

class ActionCmdUI : public CCmdUI {
public:
    explicit ActionCmdUI(QAction* action, UINT nIndex = 0) : m_action(action) {
        m_nID = action->data().toUInt();
        m_nIndex = nIndex;
    }
    void Enable(BOOL bOn) override {
        CCmdUI::Enable(bOn);
        m_action->setEnabled(bOn != FALSE);
    }
    void SetCheck(int nCheck) override {
        CCmdUI::SetCheck(nCheck);
        m_action->setCheckable(true);
        m_action->setChecked(nCheck != 0);
    }
    void SetText(const char* lpszText) override { m_action->setText(ToQ(lpszText)); }

private:
    QAction* m_action;
};

} // namespace fw
