#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

namespace ModbusDriver {
namespace ModbusDriverCore {
class ModbusConnection;
}
} // namespace ModbusDriver

namespace FlowMeter {

// Why the link just failed, for a failure notice that came without a reason: the connection's last error
// (timeout, exception, CRC, port lost) while it is fresh, i.e. nothing has succeeded since, it is a few seconds
// old at most and no earlier notice has taken it. A stale or already reported error gives nothing.
class LinkFailureReason : public QObject {
    Q_OBJECT
public:
    // A failure older than this belongs to an earlier transaction, not to the one being reported.
    static constexpr int kFreshMs = 15000;

    explicit LinkFailureReason(ModbusDriver::ModbusDriverCore::ModbusConnection* connection, QObject* parent = nullptr);
    // The reason of the failure that has just happened, once; empty when there is none to give.
    QString take();

private:
    void onCountersChanged();
    void onLost(const QString& reason);

    QPointer<ModbusDriver::ModbusDriverCore::ModbusConnection> m_connection;
    int m_failures = 0;
    QDateTime m_failedAt;
    QElapsedTimer m_age;
    bool m_taken = true;
    QString m_lostReason;
};

} // namespace FlowMeter
