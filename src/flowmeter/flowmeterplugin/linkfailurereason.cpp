#include "linkfailurereason.h"

#include <modbusdriver/modbusconnection.h>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::ModbusConnection;

namespace {
int failureCount(const ModbusConnection::Counters& n)
{
    return n.timeouts + n.crcErrors + n.exceptions + n.otherErrors;
}
} // namespace

LinkFailureReason::LinkFailureReason(ModbusConnection* connection, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
{
    if (!connection)
        return;
    m_failures = failureCount(connection->counters());
    connect(connection, &ModbusConnection::countersChanged, this, &LinkFailureReason::onCountersChanged);
    connect(connection, &ModbusConnection::lost, this, &LinkFailureReason::onLost);
}

void LinkFailureReason::onCountersChanged()
{
    const int failures = failureCount(m_connection->counters());
    if (failures > m_failures) {
        m_failedAt = QDateTime::currentDateTime();
        m_age.start();
        m_taken = false;
        m_lostReason.clear();
    } else if (failures < m_failures) {
        // The port was opened again: what failed before belongs to the previous session.
        m_taken = true;
        m_lostReason.clear();
    }
    m_failures = failures;
}

void LinkFailureReason::onLost(const QString& reason)
{
    // Already given to a transfer that the lost port ended.
    if (reason == m_lostReason && m_taken && m_age.isValid() && m_age.elapsed() <= kFreshMs)
        return;
    m_lostReason = reason;
    m_failedAt = QDateTime::currentDateTime();
    m_age.start();
    m_taken = false;
}

QString LinkFailureReason::take()
{
    // The transfers a lost port ends are told so before the connection announces the loss.
    if (m_connection && !m_connection->isRun() && !m_connection->lostReason().isEmpty() &&
        m_connection->lostReason() != m_lostReason)
        onLost(m_connection->lostReason());
    if (!m_connection || m_taken || !m_age.isValid() || m_age.elapsed() > kFreshMs)
        return QString();
    const QDateTime answered = m_connection->lastAnswerTime();
    if (m_lostReason.isEmpty() && answered.isValid() && answered > m_failedAt)
        return QString();
    m_taken = true;
    return m_lostReason.isEmpty() ? m_connection->lastError() : m_lostReason;
}

} // namespace FlowMeter
