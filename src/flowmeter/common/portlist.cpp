#include "portlist.h"

#include <QCollator>
#include <QHash>
#include <QMap>
#include <QSerialPortInfo>

#include <algorithm>

namespace FlowMeter {
namespace PortList {

QStringList sorted(const QStringList& portNames)
{
    QMap<int, QString> numbered;
    QStringList others;
    for (const QString& name : portNames) {
        bool ok = false;
        const int number = name.mid(3).toInt(&ok, 10);
        if (name.startsWith(QLatin1String("COM")) && ok && number >= 0)
            numbered.insert(number, name);
        else
            others.append(name);
    }
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(others.begin(), others.end(), collator);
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

} // namespace PortList
} // namespace FlowMeter
