#pragma once

#include <QDate>
#include <QString>
#include <QVector>

namespace FlowMeter {

// What a BIV says about itself in its Report Slave ID reply.
struct DeviceIdentity {
    QString nameModel;
    quint32 serialNumber = 0;
    quint16 hardwareVersion = 0;
    quint16 softwareVersion = 0;
    QDate productionDate;

    // False for a reply too short to hold every field (17 bytes from the byte count on).
    static bool decode(const QVector<quint8>& reply, DeviceIdentity* identity, const QString& flowmeterName);
    // "19.19": high and low byte of the firmware word.
    static QString softwareVersionText(quint16 softwareVersion);
    // Empty when the firmware generation (its high byte) is exactly 50.
    static QString hardwareVersionText(quint16 hardwareVersion, quint16 softwareVersion);
};

} // namespace FlowMeter
