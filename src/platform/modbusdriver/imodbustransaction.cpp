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
    if (status == Released)
        deleteLater();
}

} // namespace ModbusDriverCore
} // namespace ModbusDriver
