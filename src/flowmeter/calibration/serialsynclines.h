#pragma once

#include "synclines.h"

#include <QCoreApplication>

#include <memory>

namespace FlowMeter {

// Control lines of a real serial port, opened read-only: the rig drives the lines, we never send.
class SerialSyncLines : public SyncLines {
    Q_DECLARE_TR_FUNCTIONS(SerialSyncLines)

public:
    SerialSyncLines();
    ~SerialSyncLines() override;

    bool open(const QString& portName) override;
    void close() override;
    bool isOpen() const override;
    bool readPinoutSignals(QSerialPort::PinoutSignals& pins) override;
    QString errorString() const override;

private:
    std::unique_ptr<QSerialPort> m_port;
    QString m_error;
};

} // namespace FlowMeter
