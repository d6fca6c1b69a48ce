#pragma once

#include <QFrame>

namespace OSDNotification {

// One notice on screen: a small framed panel that never takes focus.
class NotificationPopup : public QFrame {
    Q_OBJECT
public:
    NotificationPopup(const QString& title, const QString& body, bool failure, QWidget* parent);
    bool isFailure() const { return m_failure; }

private:
    bool m_failure;
};

} // namespace OSDNotification
