/*
 * Orders serial port names and turns the system's port list into entries to show. sorted() splits
 * names into COM names with a numeric suffix, kept in a map by that number, and all others, which
 * naturalLess orders. available() passes the system's names through sorted() and takes each one's
 * manufacturer from a hash filled in the same pass. openError() builds the message for a port that
 * failed to open.
 */
#include "portlist.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

namespace FlowMeter {
namespace PortList {

namespace {

// Runs of digits compare by number, so "ttyUSB2" comes before "ttyUSB10" whatever the locale.
bool naturalLess(const QString& a, const QString& b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int ei = i;
            int ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            // Leading zeros are dropped but a lone zero is kept, so "007" compares as "7" and "0"
            // stays "0". A longer digit run is then the larger number, and runs of equal length
            // compare digit by digit: for "2" against "10", size 1 is less than 2.
            const QString na = a.mid(i, ei - i).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            const QString nb = b.mid(j, ej - j).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    // When every compared character is equal, the name with fewer characters left is less, so
    // "ttyS" precedes "ttyS0". Names equal by number, such as "ttyS01" and "ttyS1", are neither
    // less than the other.
    return a.size() - i < b.size() - j;
}

} // namespace

QStringList sorted(const QStringList& portNames)
{
    QMap<int, QString> numbered;
    QStringList others;
    for (const QString& name : portNames) {
        bool ok = false;
        // "COM12" gives 12. "ttyS0" leaves "S0", which fails to parse, and a negative suffix such
        // as "COM-1" is refused, so both go to the natural sort.
        const int number = name.mid(3).toInt(&ok, 10);
        if (name.startsWith(QLatin1String("COM")) && ok && number >= 0)
            numbered.insert(number, name);
        else
            others.append(name);
    }
    std::sort(others.begin(), others.end(), naturalLess);
    return numbered.values() + others;
}

QVector<PortListEntry> available()
{
    QStringList names;
    QHash<QString, QString> manufacturers;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        names.append(info.portName());
        manufacturers.insert(info.portName(), info.manufacturer());
    }
    QVector<PortListEntry> entries;
    for (const QString& name : sorted(names)) {
        const QString manufacturer = manufacturers.value(name);
        entries.append({name, manufacturer.isEmpty() ? name : name + QStringLiteral(": ") + manufacturer});
    }
    return entries;
}

QString openError(const QString& port, QSerialPort::SerialPortError error, const QString& reason)
{
    QString text =
        QCoreApplication::translate("FlowMeter::PortList", "The port %1 could not be opened: %2").arg(port, reason);
    // On Linux serial devices belong to the group "dialout"; a user outside it is refused until added and logged in
    // again.
    if (error == QSerialPort::PermissionError)
        text += QLatin1Char(' ') +
                QCoreApplication::translate("FlowMeter::PortList",
                                            "The port may be in use by another program, or your user lacks access to "
                                            "serial ports: add it to the group \"dialout\" (sudo usermod -aG dialout "
                                            "$USER), log out and in again; see \"Serial ports\" in the README.");
    return text;
}

} // namespace PortList
} // namespace FlowMeter
