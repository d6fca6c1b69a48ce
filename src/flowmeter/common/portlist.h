#pragma once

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

} // namespace PortList
} // namespace FlowMeter
