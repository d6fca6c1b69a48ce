#include "imodbustransaction.h"

#include <atomic>

namespace ModbusDriver {
namespace ModbusDriverCore {

namespace {
std::atomic<int> lastTransactionId{0};
}

IModbusTransaction::IModbusTransaction(Function function, const QModbusSettings& settings, int priority,
                                       QObject* parent)
    : QObject(parent)
    , m_id(++lastTransactionId)
    , m_priority(priority)
    , m_function(function)
    , m_settings(settings)
{
}

void IModbusTransaction::setStatus(int status)
{
    m_status = status;
    // During delivery the connection deletes it once the last signal is out, which spares a
    // posted event per transaction.
    if (status == Released && !m_delivering)
        deleteLater();
}

} // namespace ModbusDriverCore
} // namespace ModbusDriver
