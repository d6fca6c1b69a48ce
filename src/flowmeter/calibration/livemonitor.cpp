/*
 * Polls a Modbus device for a vortex frequency and a signal amplitude while a QTimer owned by the
 * monitor runs. Each timeout calls read(), which finds two holding-register tags in the BaseTag
 * and queues one read. That read starts at the first tag's register and stops just before the
 * second tag's register. onRead() releases the reply, drops it if Stop came in between, and emits
 * measured() or readFailed(). start() needs a running connection; without a tag base, each tick
 * reports readFailed instead.
 */
#include "livemonitor.h"

#include <modbusdriver/imodbustransaction.h>
#include <modbusdriver/modbusconnection.h>
#include <tagbasemanager/basetag.h>
#include <tagbasemanager/tag.h>

#include <QTimer>

#include <cstring>

namespace FlowMeter {

using ModbusDriver::ModbusDriverCore::IModbusTransaction;

namespace {

// Passed to readHoldings as the request priority of every monitor read.
const int Priority = 4;

// Joins two registers into the bit pattern of an IEEE float, high word first. High 0x4120 and low
// 0x0000 give the bits 0x41200000, which memcpy turns into 10.0f without breaking aliasing rules.
float wordsToFloat(quint16 high, quint16 low)
{
    const quint32 bits = (quint32(high) << 16) | low;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

LiveMonitor::LiveMonitor(QObject* parent)
    : QObject(parent)
{
}

void LiveMonitor::setConnection(ModbusDriver::ModbusDriverCore::ModbusConnection* connection)
{
    m_connection = connection;
}

void LiveMonitor::setBaseTag(TagBaseManager::BaseTag* base)
{
    m_base = base;
}

bool LiveMonitor::start()
{
    if (isRunning() || !m_connection || !m_connection->isRun())
        return false;
    m_timer = new QTimer(this);
    m_timer->setInterval(m_interval);
    connect(m_timer, &QTimer::timeout, this, &LiveMonitor::read);
    m_timer->start();
    emit runningChanged(true);
    return true;
}

void LiveMonitor::stop()
{
    if (!isRunning())
        return;
    // The generation is bumped before the timer goes, so every reply still in flight fails the
    // check in onRead.
    ++m_generation;
    m_timer->stop();
    delete m_timer;
    m_timer = nullptr;
    emit runningChanged(false);
}

void LiveMonitor::setInterval(int msec)
{
    m_interval = msec;
    if (m_timer)
        m_timer->setInterval(msec);
}

bool LiveMonitor::read()
{
    // A monitor that cannot read says so every period, so the page never shows old values as live.
    if (!m_connection || !m_base) {
        emit readFailed(tr("No device is read."));
        return false;
    }
    const auto holdings = m_base->tagHash(TagBaseManager::Tag::HR);
    const TagBaseManager::Tag* first =
        holdings.value(QStringLiteral("tavo::IndividualMeasurementVariables::vortex_freq_cap"));
    const TagBaseManager::Tag* end = holdings.value(QStringLiteral("tavo::IndividualMeasurementVariables::dispersion"));
    // The end tag only bounds the block. With the first tag at register 100 and the end tag at
    // 110, the read asks for the 10 registers 100 to 109, which is the least decode accepts.
    if (!first || !end || end->startAddress() <= first->startAddress()) {
        emit readFailed(tr("The tag base of the device has no frequency and amplitude."));
        return false;
    }
    IModbusTransaction* transaction = m_connection->readHoldings(
        first->startAddress(), quint16(end->startAddress() - first->startAddress()), m_settings, Priority);
    if (!transaction) {
        emit readFailed(tr("The request cannot be sent."));
        return false;
    }
    transaction->setProperty("monitorGeneration", m_generation);
    connect(transaction, qOverload<bool, QVector<quint16>>(&IModbusTransaction::transactionExecutionEnded), this,
            &LiveMonitor::onRead);
    m_connection->addTransactionExec(transaction);
    return true;
}

void LiveMonitor::onRead(bool ok, QVector<quint16> words)
{
    auto* transaction = qobject_cast<IModbusTransaction*>(sender());
    if (!transaction)
        return;
    // Released before the generation check, so a dropped reply is given back as well.
    transaction->setStatus(IModbusTransaction::Released);
    // A reply to a read sent before Stop arrives after it: the user stopped the monitor, so it is dropped.
    if (transaction->property("monitorGeneration").toInt() != m_generation)
        return;
    float frequency = 0;
    float amplitude = 0;
    if (ok && decode(words, &frequency, &amplitude))
        emit measured(frequency, amplitude);
    else
        emit readFailed(transaction->errorString());
}

bool LiveMonitor::decode(const QVector<quint16>& words, float* frequency, float* amplitude)
{
    if (words.size() < 10)
        return false;
    *frequency = wordsToFloat(words.at(0), words.at(1));
    *amplitude = wordsToFloat(words.at(8), words.at(9));
    return true;
}

} // namespace FlowMeter
