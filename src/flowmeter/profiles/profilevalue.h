#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace TagBaseManager {
class Tag;
}

namespace FlowMeter {

// Text of a parameter value as configuration files keep it, and the register words it stands for.
namespace ProfileValue {

// The production date is kept as "dd.MM.yyyy" and sent as the three registers day, month, year.
QString productionDateId();
bool isProductionDate(const TagBaseManager::Tag* tag);

// Text stored for a value: numbers in plain decimal, arrays as the tag's own text form
// (characters for 8-bit unsigned arrays, elements separated by spaces otherwise); empty when invalid.
QString text(const TagBaseManager::Tag* tag, const QVariant& value);

// Date text of the production date tag's current value; false when it does not hold the three fields.
bool productionDateText(const TagBaseManager::Tag* tag, QString* text);
// Day, month, year of a "dd.MM.yyyy" text; empty when the text is not a date of that form.
QVector<quint16> productionDateRegisters(const QString& text);

// Register words of a value text for the tag (coils: one word per bit). Empty when the text does not
// convert to the tag's type: such a parameter is left as it is in the device rather than zeroed.
QVector<quint16> value16(const TagBaseManager::Tag* tag, const QVariant& value);

} // namespace ProfileValue
} // namespace FlowMeter
