#pragma once

#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QVector>

namespace FlowMeter {

// A serial port as the pages list it: the name to open and the text to show.
struct PortListEntry {
    QString name;
    QString text;
};

namespace PortList {

// "COMn" names sorted by number, then the names that carry no such number (ttyS0, ttyUSB0) in
// natural order ("ttyUSB2" before "ttyUSB10").
QStringList sorted(const QStringList& portNames);

// The system's serial ports in the order of sorted(), each shown with its manufacturer when known.
QVector<PortListEntry> available();

// "The port X could not be opened: <reason>"; when the system denied access, a hint how to get it.
QString openError(const QString& port, QSerialPort::SerialPortError error, const QString& reason);

} // namespace PortList
} // namespace FlowMeter
