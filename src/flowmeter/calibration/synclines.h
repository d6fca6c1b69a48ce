#pragma once

#include <QSerialPort>
#include <QString>

namespace FlowMeter {

// The control lines of the port the rig signals on; a seam so that the level logic runs without hardware.
class SyncLines {
public:
    virtual ~SyncLines() = default;
    virtual bool open(const QString& portName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // False when the lines cannot be read (a pseudo-terminal has none).
    virtual bool readPinoutSignals(QSerialPort::PinoutSignals& pins) = 0;
    virtual QString errorString() const = 0;
};

} // namespace FlowMeter
