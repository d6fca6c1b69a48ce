/*
 * Pairs a set of sync lines with a signal choice and a timer: each tick calls poll(), which reads
 * the pins through isLevelActive() and emits only when the level differs from the last one, first
 * levelChanged and then measuringStarted or measuringEnded. open() and close() both reset the last
 * level to inactive, so the first active reading after opening is reported as a start.
 */
#include "syncwatcher.h"

#include "serialsynclines.h"

namespace FlowMeter {

SyncWatcher::SyncWatcher(std::unique_ptr<SyncLines> lines, QObject* parent)
    : QObject(parent)
    , m_lines(lines ? std::move(lines) : std::make_unique<SerialSyncLines>())
{
    m_timer.setInterval(DefaultPollInterval);
    connect(&m_timer, &QTimer::timeout, this, &SyncWatcher::poll);
}

SyncWatcher::~SyncWatcher()
{
    close();
}

bool SyncWatcher::open(const QString& portName)
{
    if (!m_lines->open(portName))
        return false;
    m_level = false;
    return true;
}

void SyncWatcher::close()
{
    // Polling stops before the lines close, so no tick reads a closed port.
    stopPolling();
    m_lines->close();
    m_level = false;
}

bool SyncWatcher::isOpen() const
{
    return m_lines->isOpen();
}

QString SyncWatcher::errorString() const
{
    return m_lines->errorString();
}

bool SyncWatcher::isLevelActive()
{
    QSerialPort::PinoutSignals pins;
    return m_lines->readPinoutSignals(pins) && m_signal.isActive(pins);
}

void SyncWatcher::startPolling()
{
    m_timer.start();
}

void SyncWatcher::stopPolling()
{
    m_timer.stop();
}

void SyncWatcher::poll()
{
    const bool level = isLevelActive();
    if (level == m_level)
        return;
    m_level = level;
    emit levelChanged(level);
    if (level)
        emit measuringStarted();
    else
        emit measuringEnded();
}

} // namespace FlowMeter
