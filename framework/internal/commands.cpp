// The command path of the user interface: running a command only when its
// update says it is enabled, and the idle-time update of the command UI once
// the event queue has drained after input or a command.
#include "framework/app.h"
#include "framework/frame.h"
#include "framework/internal/fwqt.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace fw {
namespace {

UINT g_nCurrentCommand = 0;

// Runs the idle update from a posted event of the lowest priority, so it comes
// after every event that was waiting, also inside nested modal loops.
class IdleScheduler : public QObject {
public:
    static IdleScheduler& Instance() {
        static QPointer<IdleScheduler> scheduler;
        if (!scheduler)
            scheduler = new IdleScheduler(QCoreApplication::instance());
        return *scheduler;
    }
    void schedule() {
        if (m_pending || !QCoreApplication::instance())
            return;
        m_pending = true;
        QCoreApplication::postEvent(this, new QEvent(kIdleEvent), Qt::LowEventPriority);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::WindowActivate:
        case QEvent::Show:
        case QEvent::Hide:
            schedule();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != kIdleEvent)
            return QObject::event(event);
        m_pending = false;
        if (CWinApp* pApp = AfxGetApp())
            pApp->OnIdle(0);
        return true;
    }

private:
    static constexpr QEvent::Type kIdleEvent = static_cast<QEvent::Type>(QEvent::User + 0x4D0);
    explicit IdleScheduler(QCoreApplication* app) : QObject(app) { app->installEventFilter(this); }
    bool m_pending = false;
};

} // namespace

void ScheduleIdle() {
    if (QCoreApplication::instance())
        IdleScheduler::Instance().schedule();
}

bool IsCommandEnabled(CCmdTarget* pTarget, UINT nID) {
    CCmdUI probe;
    probe.m_nID = nID;
    probe.DoUpdate(pTarget, TRUE);
    return probe.IsEnabled() != FALSE;
}

UINT CurrentCommandId() {
    return g_nCurrentCommand;
}

void RunCommand(CFrameWnd* pFrame, UINT nID) {
    if (!pFrame || !IsCommandEnabled(pFrame, nID))
        return;
    const UINT nOuter = g_nCurrentCommand;
    g_nCurrentCommand = nID;
    pFrame->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    g_nCurrentCommand = nOuter;
    ScheduleIdle();
}

} // namespace fw
