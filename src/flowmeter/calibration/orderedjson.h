#pragma once

#include <QJsonValue>
#include <QPair>
#include <QString>
#include <QVector>

namespace FlowMeter {

// Qt's indented JSON text of one object whose members keep the given order (QJsonObject would sort
// them), so stored documents read in the order the columns are meant to be read.
QString indentedJsonObject(const QVector<QPair<QString, QJsonValue>>& members);

} // namespace FlowMeter
