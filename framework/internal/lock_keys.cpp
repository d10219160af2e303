// The lock keys on X11, through the keyboard extension on Qt's own connection:
// the state of the indicators named "Caps Lock", "Num Lock" and "Scroll Lock"
// is read once, and again whenever the server says an indicator changed (or
// the keyboard itself did). Elsewhere (Wayland, where Qt offers no view of the
// seat's locks, and the offscreen platform) nothing is known and all are off.
#include "framework/internal/lock_keys.h"

#include "framework/internal/fwqt.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>
// The extension's C header names a structure field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace fw {
namespace {

constexpr std::array<UINT, 3> kIndicatorIDs = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                               ID_INDICATOR_SCRL};
constexpr std::array<const char*, 3> kIndicatorNames = {"Caps Lock", "Num Lock", "Scroll Lock"};

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> Take(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// Lives as a child of the application, so it goes with the connection it reads.
class LockKeys : public QObject, public QAbstractNativeEventFilter {
public:
    static LockKeys* Instance() {
        static QPointer<LockKeys> instance;
        if (!instance && QCoreApplication::instance())
            instance = new LockKeys(QCoreApplication::instance());
        return instance;
    }

    bool isOn(std::size_t nIndex) const { return m_on[nIndex]; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (!m_connection || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != m_nFirstEvent)
            return false;
        // Every event of the extension has its own kind in the second byte.
        const auto* any = reinterpret_cast<const xcb_xkb_indicator_state_notify_event_t*>(event);
        if (any->xkbType == XCB_XKB_INDICATOR_STATE_NOTIFY ||
            any->xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY) {
            const std::array<bool, 3> before = m_on;
            read();
            if (m_on != before)
                ScheduleIdle();
        }
        // Qt reads the same events for its keyboard.
        return false;
    }

private:
    explicit LockKeys(QCoreApplication* app) : QObject(app) {
        auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection || !start(connection))
            return;
        m_connection = connection;
        read();
        app->installNativeEventFilter(this);
    }

    bool start(xcb_connection_t* connection) {
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(connection, &xcb_xkb_id);
        if (!extension || !extension->present)
            return false;
        const auto version = Take(xcb_xkb_use_extension_reply(
            connection, xcb_xkb_use_extension(connection, 1, 0), nullptr));
        if (!version || !version->supported)
            return false;
        m_nFirstEvent = extension->first_event;

        std::array<xcb_intern_atom_cookie_t, 3> cookies{};
        for (std::size_t i = 0; i < cookies.size(); ++i)
            cookies[i] = xcb_intern_atom(connection, 0,
                                         static_cast<uint16_t>(std::strlen(kIndicatorNames[i])),
                                         kIndicatorNames[i]);
        for (std::size_t i = 0; i < cookies.size(); ++i)
            if (const auto atom = Take(xcb_intern_atom_reply(connection, cookies[i], nullptr)))
                m_atoms[i] = atom->atom;

        // Only this kind's selection changes: Qt's own (a new keyboard
        // among them, which may rename the indicators) stays as it is.
        constexpr uint16_t kKind = XCB_XKB_EVENT_TYPE_INDICATOR_STATE_NOTIFY;
        const xcb_xkb_select_events_details_t details{};
        xcb_xkb_select_events_aux(connection, XCB_XKB_ID_USE_CORE_KBD, kKind, 0, kKind, 0, 0,
                                  &details);
        xcb_flush(connection);
        return true;
    }

    void read() {
        std::array<xcb_xkb_get_named_indicator_cookie_t, 3> cookies{};
        for (std::size_t i = 0; i < cookies.size(); ++i)
            cookies[i] = xcb_xkb_get_named_indicator(m_connection, XCB_XKB_ID_USE_CORE_KBD,
                                                     XCB_XKB_LED_CLASS_DFLT_XI_CLASS,
                                                     XCB_XKB_ID_DFLT_XI_ID, m_atoms[i]);
        for (std::size_t i = 0; i < cookies.size(); ++i) {
            const auto reply =
                Take(xcb_xkb_get_named_indicator_reply(m_connection, cookies[i], nullptr));
            m_on[i] = reply && reply->found && reply->on;
        }
    }

    xcb_connection_t* m_connection = nullptr;
    uint8_t m_nFirstEvent = 0;
    std::array<xcb_atom_t, 3> m_atoms{};
    std::array<bool, 3> m_on{};
};

} // namespace

bool IsLockKeyOn(UINT nIndicatorID) {
    LockKeys* locks = LockKeys::Instance();
    for (std::size_t i = 0; i < kIndicatorIDs.size(); ++i)
        if (kIndicatorIDs[i] == nIndicatorID)
            return locks && locks->isOn(i);
    return false;
}

} // namespace fw
