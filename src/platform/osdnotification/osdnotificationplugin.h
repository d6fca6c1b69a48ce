#pragma once

#include <extensionsystem/iplugin.h>

#include <QDateTime>
#include <QDockWidget>
#include <QList>
#include <QPointer>

#include <functional>

namespace OSDNotification {

class MessageLog;
class NotificationPopup;
class QOSDNotification;

// Shows notices stacked at the bottom-right corner of the main window, without focus or modality.
class OSDNotificationPlugin : public ExtensionSystem::IPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "OSDNotification.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    enum Type { Success = 0, Failure = 1 };
    struct Record {
        QString title;
        QString body;
        int type;
        int duration;
        QDateTime time;
        QString reason;
    };
    // The log keeps this many notices; older ones go first.
    static constexpr int kHistoryLimit = 10000;

    OSDNotificationPlugin();
    ~OSDNotificationPlugin() override;
    static OSDNotificationPlugin* instance();

    bool initialize(const QStringList& arguments, QString* errorString) override;

    // Takes the notification (deleted once shown); `show` false only records it.
    void addNotification(QOSDNotification* notification, int type, bool show = true);
    // Every notice so far, oldest first: the message log's rows.
    const QList<Record>& history() const { return m_history; }
    void clearHistory();
    // The dock of the message log; null without a main window.
    QDockWidget* messageLogDock() const { return m_dock; }
    int visibleCount() const;
    // The widget the notices sit on; the main window by default.
    void setHost(QWidget* host) { m_host = host; }
    // Asked for the reason of a failure notice that arrives without one (the plug-in that owns the link knows
    // why its last transaction failed); an empty answer leaves the notice without a reason. Empty to remove.
    using ReasonProvider = std::function<QString()>;
    void setReasonProvider(const ReasonProvider& provider) { m_reasonProvider = provider; }

signals:
    void historyChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();

    QList<Record> m_history;
    QList<QPointer<NotificationPopup>> m_popups;
    QPointer<QWidget> m_host;
    QPointer<QDockWidget> m_dock;
    ReasonProvider m_reasonProvider;
};

} // namespace OSDNotification
