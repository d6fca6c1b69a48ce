#include "syncsignal.h"

#include <algorithm>

namespace FlowMeter {

SyncSignal::SyncSignal(int type, bool highLevel)
    : m_type(type)
    , m_highLevel(highLevel)
{
}

QSerialPort::PinoutSignal SyncSignal::pinoutFlag(int type)
{
    switch (type) {
    case Cts: return QSerialPort::ClearToSendSignal;
    case Dsr: return QSerialPort::DataSetReadySignal;
    case Di: return QSerialPort::RingIndicatorSignal;
    default: return QSerialPort::NoSignal;
    }
}

bool SyncSignal::isActive(QSerialPort::PinoutSignals pins) const
{
    const QSerialPort::PinoutSignal flag = pinoutFlag(m_type);
    if (flag == QSerialPort::NoSignal)
        return false;
    return pins.testFlag(flag) == m_highLevel;
}

QStringList SyncSignal::portList(const QStringList& portNames)
{
    QList<int> numbers;
    QStringList others;
    for (const QString& name : portNames) {
        bool ok = false;
        const int number = name.mid(3).toInt(&ok, 10);
        if (ok)
            numbers.append(number);
        else
            others.append(name);
    }
    std::sort(numbers.begin(), numbers.end());
    std::sort(others.begin(), others.end());
    QStringList list;
    for (int number : qAsConst(numbers))
        list.append(QStringLiteral("COM%1").arg(number));
    return list + others;
}

} // namespace FlowMeter
