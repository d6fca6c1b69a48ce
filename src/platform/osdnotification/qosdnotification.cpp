/*
 * Holds a notice's title, body, reason and duration; both constructors only store values.
 */
#include "qosdnotification.h"

namespace OSDNotification {

QOSDNotification::QOSDNotification(QObject* parent)
    : QObject(parent)
{
}

QOSDNotification::QOSDNotification(const QString& title, const QString& body, int durationMs, QObject* parent)
    : QObject(parent)
    , m_title(title)
    , m_body(body)
    , m_duration(durationMs)
{
}

} // namespace OSDNotification
