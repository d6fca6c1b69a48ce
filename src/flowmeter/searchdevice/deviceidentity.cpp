/*
 * Decodes a Report Slave ID reply into name, serial number, version words and production date,
 * reading multi-byte fields low byte first. It also turns the version words into display text,
 * choosing the hardware format by the firmware's high byte.
 */
#include "deviceidentity.h"

namespace FlowMeter {

namespace {
quint16 word(const QVector<quint8>& bytes, int at) { return quint16(bytes.at(at) | (bytes.at(at + 1) << 8)); }
} // namespace

bool DeviceIdentity::decode(const QVector<quint8>& reply, DeviceIdentity* identity, const QString& flowmeterName)
{
    if (reply.size() < 17)
        return false;
    // A zero in byte 1 takes the caller's flowmeter name; any other value leaves the name empty.
    identity->nameModel = reply.at(1) == 0 ? flowmeterName : QString();
    identity->serialNumber = quint32(reply.at(3)) | (quint32(reply.at(4)) << 8) | (quint32(reply.at(5)) << 16)
        | (quint32(reply.at(6)) << 24);
    identity->hardwareVersion = word(reply, 7);
    identity->softwareVersion = word(reply, 9);
    // QDate takes year, month, day: the words at 15, 13 and 11. A combination that is not a real
    // date gives an invalid QDate.
    identity->productionDate = QDate(word(reply, 15), word(reply, 13), word(reply, 11));
    return true;
}

QString DeviceIdentity::softwareVersionText(quint16 softwareVersion)
{
    return QStringLiteral("%1.%2").arg(softwareVersion >> 8).arg(softwareVersion & 0xFF);
}

QString DeviceIdentity::hardwareVersionText(quint16 hardwareVersion, quint16 softwareVersion)
{
    // Firmware 0x0203 (generation 2) with hardware 0x0105 gives "1.5". Firmware 0x3301 (generation
    // 51) with hardware 0x1200 splits the high byte 0x12 into "1.2-" and appends the suffix for a
    // low byte of 0.
    const int generation = softwareVersion >> 8;
    const int high = hardwareVersion >> 8;
    if (generation < 50)
        return QStringLiteral("%1.%2").arg(high).arg(hardwareVersion & 0xFF);
    if (generation == 50)
        return QString();
    QString text = QStringLiteral("%1.%2-").arg(high >> 4).arg(high & 0x0F);
    switch (hardwareVersion & 0xFF) {
    case 0: text += QStringLiteral("НЧ"); break;
    case 1: text += QStringLiteral("ВЧ"); break;
    default: break;
    }
    return text;
}

} // namespace FlowMeter
