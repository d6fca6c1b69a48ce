#pragma once

#include <QObject>
#include <QString>

namespace OSDNotification {

// What a pop-up notice says and how long it stays.
class QOSDNotification : public QObject {
    Q_OBJECT
public:
    explicit QOSDNotification(QObject* parent = nullptr);
    QOSDNotification(const QString& title, const QString& body, int durationMs, QObject* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString body() const { return m_body; }
    void setBody(const QString& body) { m_body = body; }
    QString text() const { return m_body; }
    void setText(const QString& body) { m_body = body; }
    // Why a failure happened (timeout, exception, port lost...), for the message log; may stay empty.
    QString reason() const { return m_reason; }
    void setReason(const QString& reason) { m_reason = reason; }
    int duration() const { return m_duration; }
    void setDuration(int milliseconds) { m_duration = milliseconds; }

private:
    QString m_title;
    QString m_body;
    QString m_reason;
    int m_duration = 2000;
};

} // namespace OSDNotification
