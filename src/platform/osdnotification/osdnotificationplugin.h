#pragma once

#include <extensionsystem/iplugin.h>

#include <QList>
#include <QPointer>

class QWidget;

namespace OSDNotification {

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
    };

    OSDNotificationPlugin();
    ~OSDNotificationPlugin() override;
    static OSDNotificationPlugin* instance();

    bool initialize(const QStringList& arguments, QString* errorString) override;

    // Takes the notification (deleted once shown); `show` false only records it.
    void addNotification(QOSDNotification* notification, int type, bool show = true);
    // Every notice so far, oldest first (diagnostics and tests).
    QList<Record> history() const { return m_history; }
    void clearHistory() { m_history.clear(); }
    int visibleCount() const;
    // The widget the notices sit on; the main window by default.
    void setHost(QWidget* host) { m_host = host; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();

    QList<Record> m_history;
    QList<QPointer<NotificationPopup>> m_popups;
    QPointer<QWidget> m_host;
};

} // namespace OSDNotification
