#include "orderedjson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace FlowMeter {

QString indentedJsonObject(const QVector<QPair<QString, QJsonValue>>& members)
{
    QStringList parts;
    for (const auto& member : members) {
        // The single-member object is already formatted as Qt formats it; keep its inner lines.
        QString text = QString::fromUtf8(QJsonDocument(QJsonObject{{member.first, member.second}}).toJson());
        text.remove(0, text.indexOf(QLatin1Char('\n')) + 1);
        text.chop(text.size() - text.lastIndexOf(QLatin1String("\n}")));
        parts << text;
    }
    if (parts.isEmpty())
        return QStringLiteral("{\n}\n");
    return QStringLiteral("{\n") + parts.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n");
}

} // namespace FlowMeter
