/*
 * Keeps a capped history of notices and shows each one as a pop-up stacked in the bottom-right
 * corner of a host widget. addNotification records the notice, emits historyChanged, then puts a
 * NotificationPopup on the host with a timer that removes it later. relayout stacks the live
 * pop-ups upward from the newest, and an event filter on the host reruns it on resize. initialize
 * adds the message log dock only when a main window exists.
 */
#include "osdnotificationplugin.h"
#include "messagelog.h"
#include "notificationpopup.h"
#include "qosdnotification.h"

#include <core/icore.h>

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace OSDNotification {

namespace {
OSDNotificationPlugin* s_instance = nullptr;
const int kMargin = 12;
} // namespace

OSDNotificationPlugin::OSDNotificationPlugin()
{
    s_instance = this;
}

OSDNotificationPlugin::~OSDNotificationPlugin()
{
    // The dock and pop-ups are children of the main window or host, not of the plug-in, so they
    // are deleted here; QPointer yields null for any already gone.
    delete m_dock.data();
    for (const QPointer<NotificationPopup>& popup : qAsConst(m_popups))
        delete popup.data();
    if (s_instance == this)
        s_instance = nullptr;
}

OSDNotificationPlugin* OSDNotificationPlugin::instance()
{
    return s_instance;
}

bool OSDNotificationPlugin::initialize(const QStringList&, QString*)
{
    QMainWindow* window = Core::ICore::mainWindow();
    // Without a main window, no dock is made, but initialization still succeeds.
    if (!window)
        return true;
    m_dock = new QDockWidget(tr("Messages"), window);
    m_dock->setObjectName(QStringLiteral("messageLogDock"));
    m_dock->setWidget(new MessageLog(this, m_dock));
    window->addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    return true;
}

void OSDNotificationPlugin::clearHistory()
{
    m_history.clear();
    emit historyChanged();
}

void OSDNotificationPlugin::addNotification(QOSDNotification* notification, int type, bool show)
{
    if (!notification)
        return;
    // A failure that has no reason of its own takes the provider's answer.
    if (type == Failure && notification->reason().isEmpty() && m_reasonProvider)
        notification->setReason(m_reasonProvider());
    m_history.append({notification->title(), notification->body(), type, notification->duration(),
                      QDateTime::currentDateTime(), notification->reason()});
    while (m_history.size() > kHistoryLimit)
        m_history.removeFirst();
    emit historyChanged();
    // A set host wins over the main window; the event filter is installed once for each new host.
    QWidget* host = m_host ? m_host.data() : Core::ICore::mainWindow();
    if (show && host) {
        if (host != m_host) {
            m_host = host;
            host->installEventFilter(this);
        }
        auto* popup = new NotificationPopup(notification->title(), notification->body(), type == Failure, host);
        m_popups.append(popup);
        popup->show();
        popup->raise();
        // A notice stays at least 500 ms, even with a zero or negative duration. The popup is the
        // timer's context, so the removal never runs if the popup is deleted first.
        QTimer::singleShot(qMax(500, notification->duration()), popup, [this, popup] {
            m_popups.removeAll(popup);
            popup->deleteLater();
            relayout();
        });
        relayout();
    }
    // The notification is deleted later whether or not it was shown.
    notification->deleteLater();
}

int OSDNotificationPlugin::visibleCount() const
{
    int n = 0;
    for (const QPointer<NotificationPopup>& popup : m_popups)
        n += popup && popup->isVisible();
    return n;
}

void OSDNotificationPlugin::relayout()
{
    if (!m_host)
        return;
    // Newest pop-up at the bottom, each older one above it with a 6-pixel gap. E.g. a host 600
    // high with two pop-ups 60 high: the newest at y=528, the older at y=462.
    int bottom = m_host->height() - kMargin;
    for (int i = m_popups.size() - 1; i >= 0; --i) {
        NotificationPopup* popup = m_popups.at(i);
        if (!popup)
            continue;
        bottom -= popup->height();
        popup->move(m_host->width() - popup->width() - kMargin, bottom);
        bottom -= 6;
    }
}

bool OSDNotificationPlugin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        relayout();
    return IPlugin::eventFilter(watched, event);
}

} // namespace OSDNotification
