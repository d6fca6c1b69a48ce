/*
 * Turns captured ModbusFrame records into text for the traffic monitor and keeps them in a bounded
 * log. summary() chooses request, exception or reply wording from the direction and function byte.
 * line() joins time, direction, unit, function name, summary, hex bytes and reply time into one
 * tab-separated line. ModbusTrafficLog keeps at most its limit of frames, dropping the oldest, and
 * counts every frame it was given and every one it dropped.
 */
#include "modbustraffic.h"

#include <QDateTime>
#include <QStringList>

namespace ModbusDriver {
namespace ModbusDriverCore {

namespace {

// Returns 0 past the end, so a truncated PDU still gets a summary.
quint16 word(const QByteArray& pdu, int at)
{
    return at + 1 < pdu.size() ? quint16((quint8(pdu.at(at)) << 8) | quint8(pdu.at(at + 1))) : 0;
}

QString requestSummary(const QByteArray& pdu)
{
    // summary() reaches here only with a non-empty PDU.
    const int function = quint8(pdu.at(0));
    const QString name = ModbusFrame::functionName(function);
    switch (function) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 15:
    // The address and count are the two words after the function byte.
    case 16: return ModbusTrafficLog::tr("%1 %2, count %3").arg(name).arg(word(pdu, 1)).arg(word(pdu, 3));
    case 5:
        return ModbusTrafficLog::tr("%1 %2 = %3")
            .arg(name)
            .arg(word(pdu, 1))
            .arg(word(pdu, 3) == 0xFF00 ? QStringLiteral("ON") : QStringLiteral("OFF"));
    case 6: return ModbusTrafficLog::tr("%1 %2 = %3").arg(name).arg(word(pdu, 1)).arg(word(pdu, 3));
    case 20:
    case 21:
        // The first sub-request: byte count, reference type, file, record, length.
        return ModbusTrafficLog::tr("%1 file %2, record %3, length %4")
            .arg(name)
            .arg(word(pdu, 3))
            .arg(word(pdu, 5))
            .arg(word(pdu, 7));
    default: return name;
    }
}

QString replySummary(const QByteArray& pdu)
{
    const int function = quint8(pdu.at(0));
    const int byteCount = pdu.size() > 1 ? quint8(pdu.at(1)) : 0;
    switch (function) {
    case 3:
    case 4: {
        QStringList values;
        // The register count comes from the byte count, not the PDU size; word() yields 0 for
        // missing bytes.
        const int words = byteCount / 2;
        // At most eight values are shown: 10 registers give 8 values and "…".
        for (int i = 0; i < qMin(words, 8); ++i)
            values << QString::number(word(pdu, 2 + 2 * i));
        if (words > 8)
            values << QStringLiteral("…");
        const QString list = values.join(QStringLiteral(", "));
        return words == 1 ? ModbusTrafficLog::tr("1 register: %1").arg(list)
                          : ModbusTrafficLog::tr("%1 registers: %2").arg(words).arg(list);
    }
    case 1:
    // %n picks the translated plural form for byteCount.
    case 2: return ModbusTrafficLog::tr("%n byte(s) of bits", nullptr, byteCount);
    case 17: return ModbusTrafficLog::tr("Slave ID, %n byte(s)", nullptr, byteCount);
    case 20: return ModbusTrafficLog::tr("File record, %n byte(s)", nullptr, byteCount);
    // Write echoes and any other function just read as confirmed.
    default: return ModbusTrafficLog::tr("Confirmed");
    }
}

} // namespace

QString ModbusFrame::functionName(int function)
{
    switch (function) {
    case 1: return ModbusTrafficLog::tr("Read coils");
    case 2: return ModbusTrafficLog::tr("Read discrete inputs");
    case 3: return ModbusTrafficLog::tr("Read holding registers");
    case 4: return ModbusTrafficLog::tr("Read input registers");
    case 5: return ModbusTrafficLog::tr("Write single coil");
    case 6: return ModbusTrafficLog::tr("Write single register");
    case 15: return ModbusTrafficLog::tr("Write multiple coils");
    case 16: return ModbusTrafficLog::tr("Write multiple registers");
    case 17: return ModbusTrafficLog::tr("Report slave ID");
    case 20: return ModbusTrafficLog::tr("Read file record");
    case 21: return ModbusTrafficLog::tr("Write file record");
    default: return ModbusTrafficLog::tr("Function %1").arg(function);
    }
}

QString ModbusFrame::hex() const
{
    if (pdu.isEmpty())
        return QString();
    QByteArray bytes;
    bytes.reserve(pdu.size() + 1);
    // The unit is prepended to match the RTU byte order. The bytes are space-separated and
    // upper-cased.
    bytes.append(char(unit));
    bytes.append(pdu);
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

QString ModbusFrame::summary() const
{
    // An attempt that got no reply shows only its error.
    if (pdu.isEmpty())
        return error;
    if (direction == Request)
        return requestSummary(pdu);
    // The high bit marks an exception reply; a stored error text wins over the bare code.
    if (quint8(pdu.at(0)) & 0x80)
        return error.isEmpty() ? ModbusTrafficLog::tr("Exception %1").arg(exceptionCode) : error;
    return error.isEmpty() ? replySummary(pdu) : error;
}

QString ModbusFrame::line() const
{
    // The time is shown in local time, to the millisecond.
    const QString when = QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("hh:mm:ss.zzz"));
    const QString arrow = direction == Request ? QStringLiteral("->") : QStringLiteral("<-");
    // One decimal place; left empty for requests, whose replyMs is -1.
    const QString reply = replyMs >= 0 ? QStringLiteral("%1 ms").arg(replyMs, 0, 'f', 1) : QString();
    // The first arg fills %1 and %2, the next fills %3 with the unit, and the last fills %4 to %7.
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7")
        .arg(when, arrow)
        .arg(unit)
        .arg(function() ? functionName(function()) : QString(), summary(), hex(), reply);
}

ModbusTrafficLog::ModbusTrafficLog(int limit)
    : m_limit(qMax(1, limit))
{
}

void ModbusTrafficLog::frame(const ModbusFrame& frame)
{
    // Counted even when the frame is dropped again right away.
    ++m_received;
    m_frames.push_back(frame);
    while (int(m_frames.size()) > m_limit) {
        m_frames.pop_front();
        ++m_dropped;
    }
}

void ModbusTrafficLog::setLimit(int limit)
{
    m_limit = qMax(1, limit);
    // Lowering the limit drops the oldest frames at once; raising it keeps what is left.
    while (int(m_frames.size()) > m_limit) {
        m_frames.pop_front();
        ++m_dropped;
    }
}

void ModbusTrafficLog::clear()
{
    // received is kept, so a viewer can still tell which frames are new.
    m_frames.clear();
    m_dropped = 0;
}

QString ModbusTrafficLog::text() const
{
    // The header columns match the seven fields of line().
    QString out = tr("Time\tDirection\tAddress\tFunction\tSummary\tBytes\tReply time") + QLatin1Char('\n');
    for (const ModbusFrame& f : m_frames)
        out += f.line() + QLatin1Char('\n');
    return out;
}

} // namespace ModbusDriverCore
} // namespace ModbusDriver
